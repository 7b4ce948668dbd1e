// The item analysis and the month comparison at the largest entry file: 32,767 entries, six a
// day of 90 minutes, keywords drawn from lists of the sample sizes. Plain functions over grid
// stores, so no window is part of these figures.
#include <benchmark/benchmark.h>

#include <random>

#include "bench_support.h"
#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/holiday_table.h"
#include "platform/grid_model.h"
#include "reports/item_analysis.h"
#include "reports/month_comparison.h"

namespace {

constexpr int kRecords = bench::kMaxRecords;

// distinctNoctas: 0 draws ノクタ from 55 texts; otherwise every entry has one of its own.
grid_detail::GridStore ReportList(bool distinctNoctas) {
  grid_detail::GridStore list;
  list.SetCols(19);
  list.SetRows(kRecords + 1);
  for (int c = 1; c <= 18; ++c) list.SetText(0, c, EntryItemNames()[std::size_t(c)]);
  std::mt19937 random(7);
  for (int r = 1; r <= kRecords; ++r) {
    const int cls = 1 + int(random() % 55);
    const QDate day = DayZero().addDays(r / 6);
    list.SetText(r, 0, QString::number(r));
    list.SetText(r, item::k大分類, QString("大%1").arg(cls % 7));
    list.SetText(r, item::k中分類, QString("中%1").arg(cls));
    list.SetText(r, item::kノクタ,
                 distinctNoctas ? QString("ノクタ%1").arg(r) : QString("ノクタ%1").arg(cls));
    list.SetText(r, item::kプロジェクト, QString("PJ-%1").arg(random() % 21));
    list.SetText(r, item::k提出先, QString("提出先%1").arg(random() % 21));
    list.SetText(r, item::k勤務日, day.toString("yyyy/MM/dd"));
    list.SetText(r, item::k開始時刻, TimeOfDayText(480 + (r % 6) * 90));
    list.SetText(r, item::k勤務形態, QString("形態%1").arg(1 + random() % 15));
    const int minutes = 15 * int(1 + random() % 12);
    list.SetText(r, item::k予備, QString::number(minutes));
    list.SetText(r, item::k勤務時間, WorkingTimeText(minutes));
    list.SetText(r, item::k提出納期,
                 random() % 4 == 0 ? QString() : day.addDays(10).toString("yyyy/MM/dd"));
  }
  return list;
}

grid_detail::GridStore EntryList() {
  const grid_detail::GridStore report = ReportList(false);
  grid_detail::GridStore list;
  list.SetCols(kEntryItemCount + 1);
  list.SetRows(kRecords + 1);
  for (int c = 1; c <= kEntryItemCount; ++c) list.SetText(0, c, EntryItemNames()[std::size_t(c)]);
  // Newest first, as the entry list holds it.
  for (int r = 1; r <= kRecords; ++r)
    for (int c = 1; c <= 18; ++c) list.SetText(r, c, report.Text(kRecords + 1 - r, c));
  return list;
}

void RunAnalysis(benchmark::State& state, bool distinctNoctas) {
  const grid_detail::GridStore list = ReportList(distinctNoctas);
  HolidayTable holidays;
  AnalysisContext context;
  context.from = DayZero();
  context.to = DayZero().addDays(kRecords / 6);
  context.today = context.to;
  context.dailyWorkingHours = "8:00";
  context.holidays = &holidays;
  for (auto _ : state) {
    ItemAnalysis a = AnalyseItems(list, context);
    benchmark::DoNotOptimize(a);
  }
}

void BM_ItemAnalysis(benchmark::State& state) {
  RunAnalysis(state, false);
}
BENCHMARK(BM_ItemAnalysis)->Unit(benchmark::kMillisecond);

// Every entry a ノクタ of its own: 32,767 values to order in one block.
void BM_ItemAnalysisAllDistinct(benchmark::State& state) {
  RunAnalysis(state, true);
}
BENCHMARK(BM_ItemAnalysisAllDistinct)->Unit(benchmark::kMillisecond);

void BM_MonthComparison(benchmark::State& state) {
  const grid_detail::GridStore list = EntryList();
  const MonthRange base = ClosingMonthRange(QDate(2030, 3, 1), 20);
  const MonthRange compared = ClosingMonthRange(QDate(2030, 4, 1), 20);
  for (auto _ : state) {
    MonthComparison c = BuildMonthComparison(list, base, compared, "2030/03", "2030/04");
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_MonthComparison)->Unit(benchmark::kMillisecond);

// The widest ranges: every entry falls into both months.
void BM_MonthComparisonWholeList(benchmark::State& state) {
  const grid_detail::GridStore list = EntryList();
  const MonthRange all{"2020/01/01", "2035/12/31"};
  for (auto _ : state) {
    MonthComparison c = BuildMonthComparison(list, all, all, "2020/01", "2035/12");
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_MonthComparisonWholeList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
