// The grid at the size of the largest list: 32,768 entries of 21 columns.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "bench_support.h"
#include "platform/grid.h"

namespace {

constexpr int kEntries = 32768;
constexpr int kCols = 21;

// Texts shaped like the entry list's: dates, times, keywords, numbers, remarks.
std::vector<std::vector<QString>> MakeTexts(int entries) {
  std::mt19937 random(7);
  const QStringList keywords = {"設計", "製造", "試験", "会議", "未選択", "教育", "営業"};
  std::vector<std::vector<QString>> rows(entries, std::vector<QString>(kCols));
  for (int i = 0; i < entries; ++i) {
    auto& row = rows[i];
    const int day = int(random() % 3000);
    row[0] = QString::number(i + 1);
    row[1] = "771414";
    row[2] = "SAMPLE太郎";
    row[3] = "購買部購買1課";
    for (int c = 4; c <= 8; ++c) row[c] = keywords[int(random() % keywords.size())];
    row[9] = QString("%1/%2/%3")
                 .arg(2020 + day / 365)
                 .arg(day % 12 + 1, 2, 10, QChar('0'))
                 .arg(day % 28 + 1, 2, 10, QChar('0'));
    row[10] = QString("%1:%2").arg(int(random() % 24), 2, 10, QChar('0')).arg("15");
    row[11] = QString("%1:%2").arg(int(random() % 24), 2, 10, QChar('0')).arg("45");
    row[12] = "在宅";
    row[14] = "01:30";
    row[16] = QString::number(int(random() % 5) * 25);
    row[17] = "完了";
    row[18] = "会社用の備考です";
    row[20] = QString::number(int(random() % 32767) + 1);
  }
  return rows;
}

const std::vector<std::vector<QString>>& Texts() {
  static const auto texts = MakeTexts(kEntries);
  return texts;
}

void Fill(FlexGrid& grid, int entries) {
  grid.SetCols(kCols);
  grid.SetRows(entries + 1);
  const auto& texts = Texts();
  for (int r = 1; r <= entries; ++r) {
    for (int c = 0; c < kCols; ++c) grid.SetTextMatrix(r, c, texts[r - 1][c]);
  }
}

// Lets the grid lay itself out, as the event loop would after the handler ends.
void Settle() {
  QCoreApplication::processEvents();
}

std::unique_ptr<FlexGrid> ShownGrid() {
  auto grid = std::make_unique<FlexGrid>();
  grid->resize(1600, 900);
  grid->show();
  Settle();
  return grid;
}

void BM_Fill(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = std::make_unique<FlexGrid>();
    state.ResumeTiming();
    Fill(*grid, kEntries);
    Settle();
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state, FlexGrid::SortOrder order, int col) {
  auto grid = ShownGrid();
  Fill(*grid, kEntries);
  Settle();
  for (auto _ : state) {
    grid->Sort(order, col);
    Settle();
  }
}
BENCHMARK_CAPTURE(BM_Sort, generic_date, FlexGrid::SortOrder::kGenericDescending, 9)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort, numeric_record, FlexGrid::SortOrder::kNumericDescending, 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort, generic_number, FlexGrid::SortOrder::kGenericAscending, 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Sort, text_nocase, FlexGrid::SortOrder::kTextDescendingNoCase, 6)
    ->Unit(benchmark::kMillisecond);

// The load of the entry list: fill, then the two sorts, on a grid on screen.
void BM_FillAndSortTwice(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto grid = ShownGrid();
    state.ResumeTiming();
    Fill(*grid, kEntries);
    grid->Sort(FlexGrid::SortOrder::kNumericDescending, 20);
    grid->Sort(FlexGrid::SortOrder::kTextDescendingNoCase, 9);
    grid->SetTopRow(1);
    Settle();
    state.PauseTiming();
    grid.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillAndSortTwice)->Unit(benchmark::kMillisecond);

// A search that hides every other row and lays the view out again; must grow linearly.
void BM_HideEveryOtherRow(benchmark::State& state) {
  const int entries = int(state.range(0));
  auto grid = ShownGrid();
  Fill(*grid, entries);
  Settle();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int r = 1; r <= entries; r += 2) grid->SetRowHidden(r, true);
    benchmark::DoNotOptimize(grid->TopRow());  // lays the view out; drawing is not counted
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    grid->ShowAllRows();
    Settle();
  }
  state.SetComplexityN(entries);
}
BENCHMARK(BM_HideEveryOtherRow)
    ->RangeMultiplier(2)
    ->Range(4096, kEntries)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Painting every data cell white and one row light cyan: the entry list's row selection.
void BM_SelectRowColours(benchmark::State& state) {
  auto grid = ShownGrid();
  Fill(*grid, kEntries);
  Settle();
  int row = 1;
  for (auto _ : state) {
    grid->SetCellBackColor(1, 1, kEntries, kCols - 1, Qt::white);
    grid->SetCellBackColor(row, 1, row, kCols - 1, QColor(0, 255, 255));
    row = row % kEntries + 1;
  }
}
BENCHMARK(BM_SelectRowColours)->Unit(benchmark::kMillisecond);

// Code scrolls (each raises AfterScroll), with or without drawing the view afterwards.
void BM_ScrollTopRow(benchmark::State& state) {
  const bool paint = state.range(0) != 0;
  auto grid = ShownGrid();
  Fill(*grid, kEntries);
  grid->SetMergeCells(FlexGrid::MergeMode::kFree);
  for (int c = 4; c <= 8; ++c) grid->SetMergeCol(c, true);
  for (int r = 1; r <= kEntries; r += 3) grid->SetRowHidden(r, true);
  Settle();
  int scrolls = 0;
  QObject::connect(grid.get(), &FlexGrid::AfterScroll, [&](int, int) { ++scrolls; });
  std::mt19937 random(3);
  QImage frame(grid->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    grid->SetTopRow(int(random() % kEntries) + 1);
    if (paint) {
      QPainter painter(&frame);
      grid->render(&painter);
    }
  }
  state.counters["AfterScroll"] = scrolls;
}
BENCHMARK(BM_ScrollTopRow)->Arg(0)->Arg(1)->ArgNames({"paint"})->Unit(benchmark::kMicrosecond);

// The user's scroll: one step of the scroll bar's arrow through the merged list, drawn on screen
// as the event loop draws it.
void BM_ScrollStepDrawn(benchmark::State& state) {
  auto grid = ShownGrid();
  Fill(*grid, kEntries);
  grid->SetMergeCells(FlexGrid::MergeMode::kFree);
  for (int c = 4; c <= 8; ++c) grid->SetMergeCol(c, true);
  Settle();
  QScrollBar* bar = grid->view()->verticalScrollBar();
  for (auto _ : state) {
    bar->triggerAction(bar->value() < bar->maximum() ? QAbstractSlider::SliderSingleStepAdd
                                                     : QAbstractSlider::SliderToMinimum);
    Settle();
  }
}
BENCHMARK(BM_ScrollStepDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::Run(argc, argv);
}
