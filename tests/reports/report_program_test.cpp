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
  EXPECT_FALSE(report.Command3->isEnabled());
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

}  // namespace
