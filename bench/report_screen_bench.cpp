// The report screen at the largest entry file: 32,767 entries. 全データ処理 includes the event
// loop's turn that lays the report list out and paints it; the selection alone is the plain
// function over the entry list's store.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "bench_support.h"
#include "core/qt_program_services.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "entrylist/entry_list_screen.h"
#include "keywords/keyword_files.h"
#include "platform/grid.h"
#include "reports/report_period.h"
#include "reports/report_screen.h"

namespace {

constexpr int kRecords = bench::kMaxRecords;

class Fixture {
 public:
  Fixture() : state_(dir_.path() + "/", MakeQtServices()) {
    bench::SetUpSampleUser(state_, kRecords);
    Open_社員(state_);
    WriteEmployeeRecord(state_, 1, {"771414", "SAMPLE太郎", "購買部購買1課"});
    state_.files.Close(filenum::kEmployee);
    state_.ops.SettingValue = [](int row) -> QString { return row == 14 ? "20" : "0"; };
    form2_ = std::make_unique<Form2>(state_);
    form2_->LoadEntryList();
    form3_ = std::make_unique<Form3>(state_);
    form3_->resize(1600, 900);
    form3_->show();
    QCoreApplication::processEvents();
  }
  Form3& Report() { return *form3_; }
  FlexGrid& Entries() { return *form2_->VSFlexGrid1; }

 private:
  QTemporaryDir dir_;
  SharedState state_;
  std::unique_ptr<Form2> form2_;
  std::unique_ptr<Form3> form3_;
};

Fixture* fixture = nullptr;

void BM_WholeRange(benchmark::State& bench) {
  for (auto _ : bench) {
    fixture->Report().全データ処理();
    QCoreApplication::processEvents();
  }
  if (fixture->Report().VSFlexGrid1[1]->Rows() != kRecords + 1)
    bench.SkipWithError("the report list lost rows");
}
BENCHMARK(BM_WholeRange)->Unit(benchmark::kMillisecond);

void BM_SelectAndOrder(benchmark::State& bench) {
  for (auto _ : bench) {
    std::vector<ReportRow> rows =
        SelectReportRows(fixture->Entries().Store(), "771414", "2000/01/01", "2035/12/31");
    SortByDayAndStart(rows);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_SelectAndOrder)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithFixture(argc, argv, fixture);
}
