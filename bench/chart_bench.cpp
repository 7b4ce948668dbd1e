// The chart screen with 55 items a key (the sample lists' 55 classifications): drawing each
// chart, and switching keys (the chart data table rebuilt from the analysis grid, then its chart
// drawn). Each includes the event loop's turn that paints the screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

#include "bench_support.h"
#include "core/qt_program_services.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "reports/chart_screen.h"
#include "reports/item_analysis.h"

namespace {

constexpr int kItems = 55;

class Fixture {
 public:
  Fixture() : state_(dir_.path() + "/", MakeQtServices()) {
    FillAnalysis();
    state_.ops.HideReportScreen = [] {};
    state_.ops.ShowChartScreen = [] {};
    form_ = std::make_unique<Form7>(state_, analysis_);
    form_->resize(1400, 800);
    form_->show();
    form_->グラフ表示();
    QCoreApplication::processEvents();
  }
  Form7& Charts() { return *form_; }

 private:
  // The analysis grid as the item analysis writes it: 8 keys of 55 values each.
  void FillAnalysis() {
    const std::array<QString, 8>& keys = AnalysisKeyNames();
    analysis_.SetFixedRows(0);
    analysis_.SetFixedCols(0);
    analysis_.SetCols(6);
    analysis_.SetRows(13 + 8 * (kItems + 3));
    analysis_.SetTextMatrix(12, 1, "集計結果");
    int row = 13;
    int64_t total = 0;
    for (int i = 1; i <= kItems; ++i) total += 1000 - 15 * i;
    for (const QString& key : keys) {
      analysis_.SetTextMatrix(row, 1, "項目1");
      ++row;
      for (int i = 1; i <= kItems; ++i, ++row) {
        if (i == 1) analysis_.SetTextMatrix(row, 1, key);
        analysis_.SetTextMatrix(row, 2, key + QString::number(i));
        analysis_.SetTextMatrix(row, 3, FormatThousands(1000 - 15 * i));
        analysis_.SetTextMatrix(row, 4, FormatPercent(1000 - 15 * i, total));
      }
      analysis_.SetTextMatrix(row, 2, "合計");
      analysis_.SetTextMatrix(row, 3, FormatThousands(total));
      row += 2;
    }
  }

  QTemporaryDir dir_;
  SharedState state_;
  FlexGrid analysis_;
  std::unique_ptr<Form7> form_;
};

Fixture* fixture = nullptr;

void BM_ParetoChart55(benchmark::State& bench) {
  Form7& charts = fixture->Charts();
  for (auto _ : bench) {
    charts.パレート図(1);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_ParetoChart55)->Unit(benchmark::kMillisecond);

void BM_RingChart55(benchmark::State& bench) {
  Form7& charts = fixture->Charts();
  for (auto _ : bench) {
    charts.円グラフ(1);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_RingChart55)->Unit(benchmark::kMillisecond);

// One key switch an iteration, through all seven keys, in the kind given.
void SwitchKeys(benchmark::State& bench, int kind) {
  Form7& charts = fixture->Charts();
  charts.Option1[kind]->setChecked(true);
  int key = 0;
  for (auto _ : bench) {
    charts.ShowChartTable(key % 7 + 1);
    QCoreApplication::processEvents();
    ++key;
  }
  if (charts.VSFlexGrid1->Rows() != kItems + 1) bench.SkipWithError("the table lost rows");
}
void BM_SwitchKeysPareto(benchmark::State& bench) {
  SwitchKeys(bench, 2);
}
void BM_SwitchKeysRing(benchmark::State& bench) {
  SwitchKeys(bench, 1);
}
BENCHMARK(BM_SwitchKeysPareto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchKeysRing)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithFixture(argc, argv, fixture);
}
