// Loading the entry list from an entry file of the largest size: 32,767 records.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <random>

#include "bench_support.h"
#include "core/qt_program_services.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "entrylist/entry_list.h"
#include "entrylist/entry_list_screen.h"
#include "platform/grid.h"

namespace {

constexpr int kRecords = bench::kMaxRecords;

// A program folder with an entry file of kRecords records spread over the calendar's days.
class Fixture {
 public:
  Fixture() : state_(dir_.path() + "/", MakeQtServices()) {
    bench::SetUpSampleUser(state_, kRecords);
  }

  SharedState& State() { return state_; }

 private:
  QTemporaryDir dir_;
  SharedState state_;
};

// Made in main() once the application exists, and gone before it goes.
Fixture* fixture = nullptr;

Fixture& TheFixture() {
  return *fixture;
}

// The whole load on a screen that is on display, then the event loop's turn that lays the grid
// out and paints it.
void BM_LoadEntryList(benchmark::State& bench) {
  SharedState& state = TheFixture().State();
  Form2 form(state);
  form.resize(1600, 900);
  form.show();
  QCoreApplication::processEvents();
  for (auto _ : bench) {
    form.LoadEntryList();
    QCoreApplication::processEvents();
  }
  if (state.MainCount != kRecords || form.VSFlexGrid1->Rows() != kRecords + 1) {
    bench.SkipWithError("the list does not hold every record");
  }
}
BENCHMARK(BM_LoadEntryList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same load with nothing on display (as at start-up, before the screens are shown).
void BM_LoadEntryListOffScreen(benchmark::State& bench) {
  SharedState& state = TheFixture().State();
  FlexGrid grid;
  for (auto _ : bench) LoadEntryList(state, grid, nullptr);
}
BENCHMARK(BM_LoadEntryListOffScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Part of the load: turning every record into its texts.
void BM_EntryTexts(benchmark::State& bench) {
  SharedState& state = TheFixture().State();
  Open_MainData(state);
  std::vector<Hdata> records;
  for (int r = 1; r <= state.MainCount; ++r) records.push_back(ReadHdata(state, r));
  state.files.Close(filenum::kMain);
  std::vector<EntryRowTexts> rows(records.size());
  for (auto _ : bench) {
    for (std::size_t i = 0; i < records.size(); ++i) {
      rows[i] = EntryTextsOf(state, records[i], qint64(i) + 1);
    }
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_EntryTexts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithFixture(argc, argv, fixture);
}
