// Searching, sorting, showing all and handing over on the entry list at its largest: 32,767
// entries. Each benchmark includes the event loop's turn that lays the grid out and paints it.
// The counter rss_growth_MB is the resident memory beyond what the loaded list took.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "bench_support.h"
#include "core/qt_program_services.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "entrylist/entry_list_screen.h"
#include "entrylist/entry_search.h"
#include "platform/grid.h"
#include "registration/day_clock.h"
#include "registration/registration_screen.h"

namespace {

constexpr int kRecords = bench::kMaxRecords;

long ResidentKb() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
  }
  return 0;
}

// Both screens on display, the list loaded; the whole-day window is not part of this.
class Fixture {
 public:
  Fixture() : state_(dir_.path() + "/", MakeQtServices()) {
    bench::SetUpSampleUser(state_, kRecords);
    BuildDaySlotTable(state_);
    state_.ops.RefreshWholeDay = [] {};
    state_.ops.SettingValue = [](int row) -> QString {
      switch (row) {
        case 1:
          return "09:00";
        case 2:
          return "18:00";
        case 9:
          return "12:00";
        case 10:
          return "13:00";
        case 11:
          return "10:00";
        case 12:
          return "15:00";
        default:
          return "0";
      }
    };
    form1_ = std::make_unique<Form1>(state_);
    InstallRegistrationOperations(state_, *form1_);
    SetupEntryDetailGrid(state_, *form1_);
    RefreshTimeGrid(state_, *form1_);
    form2_ = std::make_unique<Form2>(state_);
    form2_->resize(1600, 900);
    form2_->show();
    form2_->LoadEntryList();
    QCoreApplication::processEvents();
    loadedKb_ = ResidentKb();
  }

  Form2& List() { return *form2_; }
  FlexGrid& Grid() { return *form2_->VSFlexGrid1; }
  SharedState& State() { return state_; }
  double GrowthMb() const { return double(ResidentKb() - loadedKb_) / 1024.0; }

 private:
  QTemporaryDir dir_;
  SharedState state_;
  std::unique_ptr<Form1> form1_;
  std::unique_ptr<Form2> form2_;
  long loadedKb_ = 0;
};

Fixture* fixture = nullptr;

void Settle(benchmark::State& bench) {
  bench.counters["rss_growth_MB"] = fixture->GrowthMb();
  if (fixture->Grid().Rows() != kRecords + 1) bench.SkipWithError("the list lost rows");
}

int ShownRows() {
  int shown = 0;
  for (int r = 1; r < fixture->Grid().Rows(); ++r) shown += !fixture->Grid().RowHidden(r);
  return shown;
}

// A full search: "PJ-1" is in about half of the rows (PJ-1 and PJ-10..19); "0" is in almost
// every row, many times over.
void BM_FullSearch(benchmark::State& bench, const char* keyword) {
  Form2& form = fixture->List();
  form.検索箱->setText(QString::fromUtf8(keyword));
  for (auto _ : bench) {
    form.全検索->click();
    QCoreApplication::processEvents();
  }
  bench.counters["shown"] = ShownRows();
  Settle(bench);
}
BENCHMARK_CAPTURE(BM_FullSearch, half, "PJ-1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullSearch, most_cells, "0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullSearch, full_width, "メモ")->Unit(benchmark::kMillisecond);

// Part of a search: the one pass over the texts.
void BM_SearchPass(benchmark::State& bench) {
  const QString keyword = NormalizeKeyword("PJ-1");
  for (auto _ : bench) {
    benchmark::DoNotOptimize(FindSearchHits(fixture->Grid().Store(), keyword));
  }
}
BENCHMARK(BM_SearchPass)->Unit(benchmark::kMillisecond);

// A narrowing search after a full one.
void BM_NarrowSearch(benchmark::State& bench) {
  Form2& form = fixture->List();
  for (auto _ : bench) {
    bench.PauseTiming();
    form.検索箱->setText("PJ-1");
    form.全検索->click();
    QCoreApplication::processEvents();
    form.検索箱->setText("大1");
    bench.ResumeTiming();
    form.絞込検索->click();
    QCoreApplication::processEvents();
  }
  bench.counters["shown"] = ShownRows();
  Settle(bench);
}
BENCHMARK(BM_NarrowSearch)->Unit(benchmark::kMillisecond);

// A header click, alternately on 勤務日 and プロジェクト, with a search's hidden rows and marks
// travelling along.
void BM_HeaderSort(benchmark::State& bench) {
  Form2& form = fixture->List();
  form.検索箱->setText("PJ-1");
  form.全検索->click();
  int k = 0;
  for (auto _ : bench) {
    form.SortByColumn(++k % 2 ? 9 : 7);
    QCoreApplication::processEvents();
  }
  Settle(bench);
}
BENCHMARK(BM_HeaderSort)->Unit(benchmark::kMillisecond);

// 再表示 after a full search.
void BM_ShowAll(benchmark::State& bench) {
  Form2& form = fixture->List();
  for (auto _ : bench) {
    bench.PauseTiming();
    form.検索箱->setText("PJ-1");
    form.全検索->click();
    QCoreApplication::processEvents();
    bench.ResumeTiming();
    form.再表示2->click();
    QCoreApplication::processEvents();
  }
  bench.counters["shown"] = ShownRows();
  Settle(bench);
}
BENCHMARK(BM_ShowAll)->Unit(benchmark::kMillisecond);

// 勤務時間登録画面 with the oldest entry chosen, after a sort moved it: the list finds it, the
// registration screen reads and shows it.
void BM_HandOver(benchmark::State& bench) {
  Form2& form = fixture->List();
  FlexGrid& grid = fixture->Grid();
  grid.Sort(FlexGrid::SortOrder::kGenericAscending, 0);
  form.Label5->setText(QString::number(kRecords));
  for (auto _ : bench) {
    form.Command2->click();
    QCoreApplication::processEvents();
  }
  if (fixture->State().CurrentEntryNo < 1) bench.SkipWithError("nothing was handed over");
  Settle(bench);
}
BENCHMARK(BM_HandOver)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithFixture(argc, argv, fixture);
}
