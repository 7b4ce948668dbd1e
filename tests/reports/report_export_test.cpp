#include "reports/report_export.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include "report_fixture.h"
#include "sheet_reader.h"

namespace {

using reporttest::ReadSheet;
using reporttest::ReportFixture;

class ReportExportTest : public ReportFixture {
 protected:
  // The later day goes in first, so a workbook that starts with 5 March proves that the order
  // comes from the load and not from the entry grid.
  void LoadMarch() {
    AddDay("2024/03/06", "13:00");
    AddDay("2024/03/05", "10:00");
    SetPeriod("2024/03/01", "2024/03/31");
    form->show();
    form->ShowReportPeriod();
  }
};

TEST_F(ReportExportTest, TheReportListIsWrittenWithItsHeadersAndOpened) {
  LoadMarch();
  form->Xls出力1->click();
  const QString path = ReportWorkbookPath(state(), 1);
  EXPECT_EQ(path, program.Folder() + QStringLiteral("表示出力_01.xls"));
  EXPECT_EQ(program.Shell().Opened(), QStringList({path}));
  EXPECT_TRUE(program.Messages().Boxes().empty());
  const std::vector<QStringList> sheet = ReadSheet(path);
  ASSERT_EQ(sheet.size(), 3u);
  ASSERT_EQ(sheet[0].size(), kReportCols);
  EXPECT_EQ(sheet[0][item::k勤務日], QStringLiteral("勤務日"));
  EXPECT_EQ(sheet[1][0], QStringLiteral("1"));
  EXPECT_EQ(sheet[1][item::k勤務日], QStringLiteral("2024/03/05"));
  EXPECT_EQ(sheet[2][item::k開始時刻], QStringLiteral("13:00"));
  // The fixture's default work time of 01:00 is listed in minutes, so this column holds 60.
  EXPECT_EQ(sheet[2][item::k予備], QStringLiteral("60"));
}

TEST_F(ReportExportTest, TheAnalysisGridGoesToItsOwnWorkbookAndASecondExportReplacesTheFirst) {
  LoadMarch();
  // Swapping the grids by hand tests the choice of workbook without running an analysis.
  form->VSFlexGrid1[1]->hide();
  form->VSFlexGrid1[2]->show();
  form->VSFlexGrid1[2]->SetTextMatrix(0, 1, QStringLiteral("分析"));
  form->Xls出力1->click();
  EXPECT_EQ(ReadSheet(ReportWorkbookPath(state(), 2))[0][1], QStringLiteral("分析"));
  form->Command7->click();
  form->Xls出力1->click();
  AddDay("2024/03/07");
  form->ShowReportPeriod();
  form->Xls出力1->click();
  // The header, the two days of LoadMarch and 7 March make four rows. Appending to the earlier
  // three-row file would give seven.
  EXPECT_EQ(ReadSheet(ReportWorkbookPath(state(), 1)).size(), 4u);
  EXPECT_EQ(program.Shell().Opened(),
            QStringList({ReportWorkbookPath(state(), 2), ReportWorkbookPath(state(), 1),
                         ReportWorkbookPath(state(), 1)}));
}

TEST_F(ReportExportTest, AFailedShellOpenIsReportedWithItsCode) {
  LoadMarch();
  program.Shell().SetCode(31);
  program.Messages().Answer(MsgResult::Ok);
  form->Xls出力1->click();
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(
      program.Messages().Last().text,
      ReportWorkbookPath(state(), 1) + QStringLiteral(" にアクセスができませんでした。Res=31"));
}

TEST_F(ReportExportTest, NoVisibleTableIsAnErrorAndNothingIsOpened) {
  program.Messages().Answer(MsgResult::Ok);  // no entries
  form->show();
  form->全データ処理();
  program.Messages().Answer(MsgResult::Ok);
  form->Xls出力1->click();
  ASSERT_EQ(program.Messages().Boxes().size(), 2u);
  EXPECT_TRUE(program.Messages().Last().text.contains(QStringLiteral("Xls出力 :  2137   ")));
  const QStringList lines = program.Messages().Last().lines;
  EXPECT_EQ(lines.value(2), "　エラー番号： 5");
  EXPECT_EQ(lines.value(3), "　エラー内容： プロシージャの呼び出し、または引数が不正です。");
  EXPECT_TRUE(program.Shell().Opened().isEmpty());
}

TEST_F(ReportExportTest, ASaveThatFailsOpensNothing) {
  LoadMarch();
  // A folder where the workbook should be: the save cannot replace it.
  ASSERT_TRUE(QDir().mkpath(ReportWorkbookPath(state(), 1)));
  program.Messages().Answer(MsgResult::Ok);
  form->Xls出力1->click();
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_TRUE(program.Messages().Last().text.contains(QStringLiteral("Xls出力 :  2137   ")));
  EXPECT_TRUE(program.Shell().Opened().isEmpty());
}

}  // namespace
