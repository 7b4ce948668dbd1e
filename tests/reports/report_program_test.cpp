#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/program.h"
#include "calendar/closing_day.h"
#include "core/main_window.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "reports/report_screen.h"
#include "support/test_program.h"

namespace {

class ReportProgramTest : public ::testing::Test {
 protected:
  ReportProgramTest() { program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 7))); }
  SharedState& state() { return program.State(); }
  TestProgram program;
};

TEST_F(ReportProgramTest, StartUpPutsTheClosingPeriodOfTodayIntoTheBoxes) {
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  const std::optional<int> closingDay = ReadClosingDay(state().SettingValue(setting::kClosingDay));
  ASSERT_TRUE(closingDay);
  const ClosingPeriod period = ClosingPeriodOf(QDate(2026, 12, 16), *closingDay);
  Form3& report = app.ReportScreen();
  EXPECT_EQ(report.Text1[1]->text(), ClosingPeriodText(period.start));
  EXPECT_EQ(report.Text1[2]->text(), ClosingPeriodText(period.end));
  EXPECT_TRUE(state().ops.Missing().isEmpty());
}

TEST_F(ReportProgramTest, TheFirstVisitShowsEveryStoredEntryAndTheNextKeepsTheList) {
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  Form3& report = app.ReportScreen();
  FlexGrid& list = *report.VSFlexGrid1[1];
  EXPECT_TRUE(list.TextMatrix(0, 1).isEmpty());
  app.Main().Picture3_Click(kReportScreen);
  EXPECT_EQ(list.Rows(), state().MainCount + 1);
  EXPECT_EQ(report.Label1->text(), state().CurrentUserName);
  EXPECT_TRUE(report.Command7->isEnabled());
  EXPECT_TRUE(report.Command3->isEnabled()) << "the whole range enables the charts";
  // The boxes hold a period the next load can read.
  for (int i = 1; i <= 2; ++i)
    EXPECT_TRUE(QDate::fromString(report.Text1[i]->text(), "yyyy/MM/dd").isValid());

  report.Text1[1]->setText(QStringLiteral("2026/12/01"));
  report.Text1[2]->setText(QStringLiteral("2026/12/01"));
  app.Main().Picture3_Click(kRegistrationScreen);
  app.Main().Picture3_Click(kReportScreen);
  EXPECT_EQ(list.Rows(), state().MainCount + 1) << "a later visit shows the screen as it was";
}

TEST_F(ReportProgramTest, OtherScreensReachThePeriodAndWholeRangeDisplays) {
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  Form3& report = app.ReportScreen();
  state().ops.全データ処理();
  EXPECT_EQ(report.VSFlexGrid1[1]->Rows(), state().MainCount + 1);
  report.Text1[1]->setText(QStringLiteral("2099/01/02"));
  report.Text1[2]->setText(QStringLiteral("2099/01/01"));
  state().ops.ShowReportPeriod();
  EXPECT_EQ(report.VSFlexGrid1[1]->Rows(), 1);
  EXPECT_EQ(report.Text1[1]->text(), QStringLiteral("2099/01/01"));
}

TEST_F(ReportProgramTest, TheAnalysisTakesTheListsPlaceAndTheListComesBack) {
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  Form3& report = app.ReportScreen();
  app.Main().Picture3_Click(kReportScreen);
  ASSERT_TRUE(report.Command2->isEnabled());
  report.Command2->click();
  FlexGrid& analysis = *report.VSFlexGrid1[2];
  EXPECT_TRUE(analysis.isVisibleTo(&report));
  EXPECT_FALSE(report.VSFlexGrid1[1]->isVisibleTo(&report));
  ASSERT_GT(analysis.Rows(), 13);
  EXPECT_EQ(analysis.TextMatrix(12, 1), QStringLiteral("集計結果"));
  EXPECT_TRUE(analysis.CellFontBold(12, 1));
  EXPECT_TRUE(report.Command3->isEnabled()) << "the analysis enables the charts";
  report.Command7->click();
  EXPECT_TRUE(report.VSFlexGrid1[1]->isVisibleTo(&report));
  EXPECT_FALSE(analysis.isVisibleTo(&report));
}

TEST_F(ReportProgramTest, AnAnalysisOfAPeriodWithoutEntriesSaysSo) {
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  Form3& report = app.ReportScreen();
  report.Text1[1]->setText(QStringLiteral("2030/01/01"));
  report.Text1[2]->setText(QStringLiteral("2030/01/31"));
  program.Messages().Answer(MsgResult::Ok);
  report.Command2->click();
  ASSERT_FALSE(program.Messages().Boxes().empty());
  EXPECT_EQ(program.Messages().Last().text,
            QStringLiteral("就業時間合計が0のため集計出来ません。処理を中止します。"));
}

}  // namespace
