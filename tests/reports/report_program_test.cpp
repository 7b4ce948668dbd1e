/*
 * Runs the whole Program over the test state, so the screens reach each other through the real
 * main window and the callbacks in state().ops. Each test constructs the Program and runs
 * StartupInit before it touches a screen, then moves between screens with Picture3_Click or the
 * report's own buttons. The entries are the stored sample data, so expected list lengths are taken
 * from MainCount and not written as numbers.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include "app/program.h"
#include "calendar/closing_day.h"
#include "core/main_window.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "reports/chart_screen.h"
#include "reports/comparison_screen.h"
#include "reports/month_comparison.h"
#include "reports/report_screen.h"
#include "support/test_program.h"

namespace {

class ReportProgramTest : public ::testing::Test {
 protected:
  // The clock is set before a test constructs its Program, because start-up derives the period in
  // the boxes from today's date.
  ReportProgramTest() { program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 7))); }
  SharedState& state() { return program.State(); }
  TestProgram program;
};

TEST_F(ReportProgramTest, StartUpPutsTheClosingPeriodOfTodayIntoTheBoxes) {
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  // The closing day is read from the stored settings, so the expected period follows them. A
  // closing day of 20, for example, would give 2026/11/21 to 2026/12/20 for this date.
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
  // Start-up fills the period boxes but leaves the list unloaded, so even its header is still
  // empty. The first visit does the loading.
  EXPECT_TRUE(list.TextMatrix(0, 1).isEmpty());
  app.Main().Picture3_Click(kReportScreen);
  // Row 0 is the header, hence one row more than there are entries.
  EXPECT_EQ(list.Rows(), state().MainCount + 1);
  EXPECT_EQ(report.Label1->text(), state().CurrentUserName);
  EXPECT_TRUE(report.Command7->isEnabled());
  EXPECT_TRUE(report.Command3->isEnabled()) << "the whole range enables the charts";
  // The boxes hold a period the next load can read.
  for (int i = 1; i <= 2; ++i)
    EXPECT_TRUE(QDate::fromString(report.Text1[i]->text(), "yyyy/MM/dd").isValid());

  // A one-day period makes an unwanted reload visible: loading by these boxes would list the
  // entries of that day alone.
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
  // The full list is loaded first, so the drop to a single row further down can only come from the
  // period display.
  state().ops.全データ処理();
  EXPECT_EQ(report.VSFlexGrid1[1]->Rows(), state().MainCount + 1);
  // The dates are reversed and lie far ahead. The load swaps them, which puts 2099/01/01 into the
  // first box, and finds no entry, which leaves only the header row.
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
  // isVisibleTo asks whether the widget would show if the report did, so the answer does not
  // depend on whether the report itself is on screen.
  EXPECT_TRUE(analysis.isVisibleTo(&report));
  EXPECT_FALSE(report.VSFlexGrid1[1]->isVisibleTo(&report));
  // Row 12 is read next, so a grid that is too short has to stop the test here.
  ASSERT_GT(analysis.Rows(), 13);
  EXPECT_EQ(analysis.TextMatrix(12, 1), QStringLiteral("集計結果"));
  EXPECT_TRUE(analysis.CellFontBold(12, 1));
  EXPECT_TRUE(report.Command3->isEnabled()) << "the analysis enables the charts";
  report.Command7->click();
  EXPECT_TRUE(report.VSFlexGrid1[1]->isVisibleTo(&report));
  EXPECT_FALSE(analysis.isVisibleTo(&report));
}

TEST_F(ReportProgramTest, TheWholeRangeHidesTheChartScreenAndMaximisesTheReport) {
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  Form3& report = app.ReportScreen();
  app.Main().Picture3_Click(kReportScreen);
  report.Command2->click();
  report.Command3->click();
  QWidget* chart = &app.ChartScreen();
  ASSERT_TRUE(chart->isVisibleTo(&app.Main()));
  QMdiSubWindow* reportWindow = app.Main().SubWindowOf(&report);
  // The pointer is used right below, so the test must end here if the report has no sub-window.
  ASSERT_NE(reportWindow, nullptr);

  // In front but not maximised: 全データ表示 maximises it.
  reportWindow->showNormal();
  report.Command6->click();
  EXPECT_FALSE(chart->isVisibleTo(&app.Main()));
  // The window state is a set of flags, so the maximised bit is tested by itself and not by
  // equality.
  EXPECT_TRUE(reportWindow->windowState() & Qt::WindowMaximized);

  // Behind the settings screen, as when the users panel switches users: it stays hidden.
  app.Main().Picture3_Click(kSettingsScreen);
  state().ops.全データ処理();
  EXPECT_FALSE(reportWindow->isVisibleTo(&app.Main()));
}

TEST_F(ReportProgramTest, AnAnalysisOfAPeriodWithoutEntriesSaysSo) {
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  Form3& report = app.ReportScreen();
  report.Text1[1]->setText(QStringLiteral("2030/01/01"));
  report.Text1[2]->setText(QStringLiteral("2030/01/31"));
  // The message box needs its answer in place before the click that raises it.
  program.Messages().Answer(MsgResult::Ok);
  report.Command2->click();
  // Start-up may have left boxes of its own, so the test looks at the last one and does not count
  // them.
  ASSERT_FALSE(program.Messages().Boxes().empty());
  EXPECT_EQ(program.Messages().Last().text,
            QStringLiteral("就業時間合計が0のため集計出来ません。処理を中止します。"));
}

TEST_F(ReportProgramTest, AnAnalysisOfAPeriodTheHolidayTableDoesNotHoldIsRefusedPlainly) {
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  Form3& report = app.ReportScreen();
  app.Main().Picture3_Click(kReportScreen);
  const QString outside = QStringLiteral(
      " は休日データの範囲（2010/01/01～2036/12/31）外の日付です。処理を中止します。");
  const struct {
    const char* start;
    const char* end;
    const char* named;  // empty: the period is analysed
  } cases[] = {
      {"2009/12/25", "2010/01/05", "2009/12/25"},
      {"2036/12/20", "2037/1/5", "2037/01/05"},
      {"2037/01/05", "2036/12/20", "2037/01/05"},  // swapped first, as every period is
      {"2010/01/01", "2036/12/31", ""},
  };
  // Both ends of the table's range are still accepted, as the last case shows by analysing exactly
  // 2010/01/01 to 2036/12/31. A refusal names the date that falls outside in padded form, so
  // 2037/1/5 is reported as 2037/01/05.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    // The boxes are cleared for each case so that the count below covers this case alone. Command7
    // brings the list back, so an analysis grid left visible by an earlier case cannot disturb the
    // check for a hidden one.
    program.Messages().ClearBoxes();
    report.Command7->click();
    report.Text1[1]->setText(QString::fromUtf8(c.start));
    report.Text1[2]->setText(QString::fromUtf8(c.end));
    // Taken before the analysis is asked for, so that a refusal can be shown to leave the list
    // untouched.
    const int listedRows = report.VSFlexGrid1[1]->Rows();
    if (!*c.named) {
      report.Command2->click();
      EXPECT_TRUE(program.Messages().Boxes().empty());
      EXPECT_TRUE(report.VSFlexGrid1[2]->isVisibleTo(&report));
      continue;
    }
    program.Messages().Answer(MsgResult::Ok);
    report.Command2->click();
    ASSERT_EQ(program.Messages().Boxes().size(), 1u);
    EXPECT_EQ(program.Messages().Last().text, QString::fromUtf8(c.named) + outside);
    EXPECT_EQ(report.VSFlexGrid1[1]->Rows(), listedRows) << "nothing is loaded";
    EXPECT_FALSE(report.VSFlexGrid1[2]->isVisibleTo(&report));
  }
}

TEST_F(ReportProgramTest, TheComparisonOpensFromTheReportScreenAndLeavesWithTheToolbar) {
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  Form3& report = app.ReportScreen();
  Form5& comparison = app.ComparisonScreen();
  MDIForm1& main = app.Main();
  // A screen counts as shown only if it has a sub-window and both are visible. A screen without a
  // sub-window counts as not shown, so the helper can be asked at any point.
  const auto shown = [&](QWidget* screen) {
    QMdiSubWindow* sub = main.SubWindowOf(screen);
    return sub && sub->isVisible() && screen->isVisible();
  };
  main.Picture3_Click(kReportScreen);
  ASSERT_TRUE(report.Command4->isEnabled());
  program.Messages().ClearBoxes();  // the start-up's notices
  report.Command4->click();
  // No box is expected. Each one that did appear becomes a failure carrying its text, which says
  // more than a wrong count.
  for (const RecordedBox& box : program.Messages().Boxes()) ADD_FAILURE() << box.text.toStdString();
  EXPECT_TRUE(shown(&comparison));
  EXPECT_FALSE(shown(&report));
  // The sample data span more than four months: the last two listed are compared at once.
  ASSERT_GE(comparison.Combo1->count(), 4);
  // With four months listed, last is 3: the first box must stand on item 2 and the second on item
  // 3.
  const int last = comparison.Combo1->count() - 1;
  EXPECT_EQ(comparison.Combo1->currentText(), comparison.Combo1->itemText(last - 1));
  EXPECT_EQ(comparison.Combo2->currentText(), comparison.Combo2->itemText(last));
  FlexGrid& grid = *comparison.VSFlexGrid1;
  EXPECT_EQ(grid.TextMatrix(1, 2), MonthCaption(comparison.Combo1->currentText()));
  EXPECT_EQ(grid.TextMatrix(1, 3), MonthCaption(comparison.Combo2->currentText()));
  EXPECT_GT(grid.Rows(), 17);

  comparison.Command2->click();
  EXPECT_TRUE(shown(&report));
  report.Command4->click();
  // The comparison is left by the toolbar this time and not by its own button. It must then stay
  // hidden when the report is visited again.
  main.Picture3_Click(kRegistrationScreen);
  EXPECT_FALSE(shown(&comparison));
  main.Picture3_Click(kReportScreen);
  EXPECT_FALSE(shown(&comparison));
  EXPECT_TRUE(shown(&report));
  // The whole-range display, as the users panel runs it, hides the comparison as well.
  report.Command4->click();
  state().ops.全データ処理();
  EXPECT_FALSE(shown(&comparison));
}

}  // namespace
