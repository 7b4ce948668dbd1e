// Saving the largest report list as an Excel workbook: 32,767 entries of 21 columns and a header.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>
#include <random>
#include <vector>

#include "bench_support.h"
#include "platform/grid.h"
#include "platform/xls_writer.h"

namespace {

constexpr int kCols = 21;

// Texts shaped like the report list's: number, employee, keywords, date, times, work form,
// hours, due date, progress, completion, remarks (some of them personal, hence unique), record.
std::vector<std::vector<QString>> ReportTexts(int entries) {
  static const char* const kHeaders[kCols] = {
      "",         "社員番号", "氏名",   "所属部門", "大分類",     "中分類",     "小分類",
      "PJ",       "提出先",   "勤務日", "開始",     "終了",       "勤務形態",   "曜日",
      "勤務時間", "納期",     "進捗",   "完了",     "会社用備考", "個人用備考", "Rec8"};
  std::mt19937 random(7);
  std::vector<std::vector<QString>> rows(size_t(entries) + 1, std::vector<QString>(kCols));
  for (int c = 0; c < kCols; ++c) rows[0][size_t(c)] = QString::fromUtf8(kHeaders[c]);
  for (int i = 1; i <= entries; ++i) {
    auto& row = rows[size_t(i)];
    const int day = i / 6;
    const int k = int(random() % 56);
    row[0] = QString::number(i);
    row[1] = "771414";
    row[2] = "SAMPLE太郎";
    row[3] = "購買部購買1課";
    row[4] = QString("大%1").arg(k);
    row[5] = QString("中%1").arg(k);
    row[6] = QString("ノクタ%1").arg(k);
    row[7] = QString("PJ-%1").arg(random() % 21);
    row[8] = QString("提出先%1").arg(random() % 21);
    row[9] = QString("%1/%2/%3")
                 .arg(2020 + day / 365)
                 .arg(day % 12 + 1, 2, 10, QChar('0'))
                 .arg(day % 28 + 1, 2, 10, QChar('0'));
    const int start = 480 + (i % 6) * 90;
    row[10] =
        QString("%1:%2").arg(start / 60, 2, 10, QChar('0')).arg(start % 60, 2, 10, QChar('0'));
    row[11] = QString("%1:%2")
                  .arg((start + 90) / 60, 2, 10, QChar('0'))
                  .arg((start + 90) % 60, 2, 10, QChar('0'));
    row[12] = QString("形態%1").arg(1 + random() % 15);
    row[13] = QString("月火水木金土日").mid(day % 7, 1);
    row[14] = "01:30";
    row[15] = random() % 4 == 0 ? QString() : QString("%1/%2").arg(day % 12 + 1).arg(day % 28 + 1);
    row[16] = QString::number(random() % 5 * 25);
    row[17] = QString("完了%1").arg(2 + random() % 5);
    row[18] = "会社用の備考です";
    row[19] = i % 3 == 0 ? QString("個人用メモ %1").arg(i) : QString();
    row[20] = QString::number(i);
  }
  return rows;
}

class Fixture {
 public:
  Fixture() : texts_(ReportTexts(bench::kMaxRecords)), table_(texts_) {
    grid_.SetCols(kCols);
    grid_.SetRows(int(texts_.size()));
    for (int r = 0; r < grid_.Rows(); ++r) {
      for (int c = 0; c < kCols; ++c) grid_.SetTextMatrix(r, c, texts_[size_t(r)][size_t(c)]);
    }
    // As the report list shows them: some columns hidden, the header bold.
    for (int c : {1, 2, 3, 20}) grid_.SetColHidden(c, true);
    grid_.SetCellFontBold(0, 0, 0, kCols - 1, true);
  }

  const FlexGrid& Grid() const { return grid_; }
  const xls::TextTable& Table() const { return table_; }
  QString Path() const { return dir_.filePath("表示出力_01.xls"); }

 private:
  QTemporaryDir dir_;
  std::vector<std::vector<QString>> texts_;
  xls::TextTable table_;
  FlexGrid grid_;
};

Fixture* fixture = nullptr;

// The grid's own save: workbook built from the grid's store and written through a temp file.
void BM_GridSaveAsExcel(benchmark::State& state) {
  const QString path = fixture->Path();
  const double peak =
      bench::TimeAndWatch(state, [&] { fixture->Grid().SaveAsExcel(path, "報告"); });
  bench::ReportSize(state, double(QFileInfo(path).size()), peak);
}
BENCHMARK(BM_GridSaveAsExcel)->Unit(benchmark::kMillisecond);

// The workbook's bytes alone, without the disk.
void BM_BuildWorkbook(benchmark::State& state) {
  qsizetype size = 0;
  const double peak = bench::TimeAndWatch(state, [&] {
    const QByteArray bytes = xls::BuildWorkbook(fixture->Table(), "報告");
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.constData());
  });
  bench::ReportSize(state, double(size), peak);
}
BENCHMARK(BM_BuildWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithFixture(argc, argv, fixture);
}
