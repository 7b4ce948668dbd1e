// The report screen at the largest entry file: 32,767 entries. 全データ処理 includes the event
// loop's turn that lays the report list out and paints it; the selection alone is the plain
// function over the entry list's store. The export saves the whole report list as the Excel
// button does (without asking the shell to open it), and the month comparison runs on its screen,
// grid included.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>

#include "bench_support.h"
#include "core/main_window.h"
#include "core/qt_program_services.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "entrylist/entry_list_screen.h"
#include "keywords/keyword_files.h"
#include "platform/grid.h"
#include "reports/comparison_screen.h"
#include "reports/report_export.h"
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
    state_.ops.HideMonthComparison = [] {};
    state_.ops.HideChartScreen = [] {};
    form2_ = std::make_unique<Form2>(state_);
    form2_->LoadEntryList();
    main_ = std::make_unique<MDIForm1>(state_);
    form3_ = new Form3(state_);
    main_->SetScreen(3, form3_);
    form5_ = new Form5(state_);
    main_->AddOtherWindow(form5_);
    state_.ops.HideReportScreen = [this] { main_->HideWindow(form3_); };
    state_.ops.ShowMonthComparison = [this] { main_->ShowMaximised(form5_); };
    main_->resize(1600, 1000);
    main_->show();
    main_->ShowScreen(3);
    QCoreApplication::processEvents();
  }
  ~Fixture() { main_.reset(); }
  Form3& Report() { return *form3_; }
  Form5& Comparison() { return *form5_; }
  SharedState& State() { return state_; }
  FlexGrid& Entries() { return *form2_->VSFlexGrid1; }

 private:
  QTemporaryDir dir_;
  SharedState state_;
  std::unique_ptr<Form2> form2_;
  std::unique_ptr<MDIForm1> main_;
  Form3* form3_ = nullptr;
  Form5* form5_ = nullptr;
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

// The Excel button's save of the whole report list, as 全データ処理 leaves it.
void BM_ExportWholeRange(benchmark::State& bench) {
  Form3& report = fixture->Report();
  report.全データ処理();
  QCoreApplication::processEvents();
  const FlexGrid& list = *report.VSFlexGrid1[1];
  if (list.Rows() != kRecords + 1) bench.SkipWithError("the report list lost rows");
  const QString path = ReportWorkbookPath(fixture->State(), 1);
  const double peak = bench::TimeAndWatch(bench, [&] { list.SaveAsExcel(path, "Sheet1"); });
  bench::ReportSize(bench, double(QFileInfo(path).size()), peak);
}
BENCHMARK(BM_ExportWholeRange)->Unit(benchmark::kMillisecond);

// 比較する on the comparison screen: two closing months of the entry list (about 180 entries
// each) compared and written into its grid, drawn once.
void BM_CompareMonthsOnScreen(benchmark::State& bench) {
  Form5& comparison = fixture->Comparison();
  comparison.比較モード();
  comparison.Combo1->setEditText("2030/03");
  comparison.Combo2->setEditText("2030/04");
  for (auto _ : bench) {
    comparison.Command1_Click();
    QCoreApplication::processEvents();
  }
  if (comparison.VSFlexGrid1->Rows() < 20) bench.SkipWithError("nothing was compared");
}
BENCHMARK(BM_CompareMonthsOnScreen)->Unit(benchmark::kMillisecond);

// The widest comparison: both ranges over every entry, so that all 32,767 are read twice.
void BM_CompareWholeListOnScreen(benchmark::State& bench) {
  Form5& comparison = fixture->Comparison();
  comparison.比較モード();
  comparison.Label1[1]->setText("2020/01/01");
  comparison.Label1[2]->setText("2035/12/31");
  comparison.Label2[1]->setText("2020/01/01");
  comparison.Label2[2]->setText("2035/12/31");
  for (auto _ : bench) {
    comparison.CompareMonths();
    QCoreApplication::processEvents();
  }
  if (comparison.VSFlexGrid1->TextMatrix(2, 2) != comparison.VSFlexGrid1->TextMatrix(2, 3))
    bench.SkipWithError("the two ranges differ");
}
BENCHMARK(BM_CompareWholeListOnScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithFixture(argc, argv, fixture);
}
