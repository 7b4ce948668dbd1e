// The day tools of the assembled program: the running clock, the hourly reminder, the whole-day
// list and the day copy, driven through the real controls after a real start-up.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "app/program.h"
#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "entrylist/entry_list_screen.h"
#include "platform/clock_timer.h"
#include "platform/grid.h"
#include "registration/day_clock.h"
#include "registration/day_copy_window.h"
#include "registration/registration_screen.h"
#include "registration/whole_day_window.h"
#include "settings/settings_screen.h"
#include "support/test_program.h"

namespace {

// Drives a real Program through its own widgets against the test doubles of TestProgram: a
// settable clock, queued message answers and recorded sounds. The constructor runs the whole
// start-up, so a test begins with the sample entries loaded and the timer running, and first
// asserts `started`. Time moves on through the clock double, and an answer is queued before the
// click that asks for it. Results are read back from labels, grids and the shared state, with
// ListDays giving the dates of the entry list from top to bottom.
class DayToolsTest : public ::testing::Test {
 protected:
  // The clock is set before start-up, which already puts the date and time on the screen. The
  // result goes into `started` because a constructor cannot hold a fatal assertion. Start-up's own
  // boxes are dropped so that a test sees just the messages it causes.
  DayToolsTest() {
    program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 7)));
    app = std::make_unique<Program>(program.State());
    started = app->StartupInit();
    program.Messages().ClearBoxes();
  }
  SharedState& state() { return program.State(); }
  Form1& form() { return app->RegistrationScreen(); }
  // Row 0 is the heading. Each entry gives one element, so a day with three entries appears three
  // times and count(day) is its number of entries.
  QStringList ListDays() {
    FlexGrid& list = *app->EntryListScreen().VSFlexGrid1;
    QStringList days;
    for (int r = 1; r < list.Rows(); ++r) days << list.TextMatrix(r, item::k勤務日);
    return days;
  }

  // Declared before `app`, so it is destroyed after it: the Program is built on the state that
  // this object holds.
  TestProgram program;
  std::unique_ptr<Program> app;
  bool started = false;
};

TEST_F(DayToolsTest, TheClockRunsFromStartUpOn) {
  ASSERT_TRUE(started);
  EXPECT_EQ(form().Timer1->interval(), 500);
  // Start-up's closing waits have let the timer tick already: the date line lost its time.
  EXPECT_EQ(app->Main().Label8->text(), "2026年12月16日  水曜日");
  // The seconds are left open, since the waits of start-up may have moved the clock on.
  EXPECT_TRUE(app->Main().Label1->text().startsWith("09時07分"));
  // Half a second on is one timer interval, giving 09:07:10.5, shown as 10; three more seconds
  // give 13.5, shown as 13.
  program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 7, 10)));
  program.Clock().AdvanceMs(500);
  EXPECT_EQ(app->Main().Label1->text(), "09時07分10秒");
  program.Clock().AdvanceMs(3000);
  EXPECT_EQ(app->Main().Label1->text(), "09時07分13秒");
  // One second before midnight on the 19th: the tick must change the date line as well as the
  // time.
  program.Clock().Set(QDateTime(QDate(2026, 12, 19), QTime(23, 59, 59)));
  program.Clock().AdvanceMs(1000);
  EXPECT_EQ(app->Main().Label8->text(), "2026年12月20日  日曜日");
  EXPECT_EQ(app->Main().Label1->text(), "00時00分00秒");
}

TEST_F(DayToolsTest, TheReminderAtTheSetMinuteBringsTheRegistrationScreenBack) {
  ASSERT_TRUE(started);
  // An edit of the box counts before it is saved.
  app->SettingsScreen().Frame3->Text1[setting::kPopupMinute]->setText("10");
  // Another screen in front and a minimized window give the reminder both things to undo.
  app->Main().Picture3_Click(kSettingsScreen);
  app->Main().showMinimized();
  program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 10, 0, 700)));
  program.Clock().AdvanceMs(2000);

  // Two seconds hold several ticks of 500 ms, all within minute 10, yet the sound may play just
  // once.
  ASSERT_EQ(program.Sound().Played().size(), 1);
  EXPECT_TRUE(program.Sound().Played().front().endsWith("VoiceHelp/ポップアップ1.wav"));
  EXPECT_FALSE(app->Main().isMinimized());
  QMdiSubWindow* sub = app->Main().SubWindowOf(&form());
  EXPECT_EQ(app->Main().Area()->activeSubWindow(), sub);
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_EQ(state().CurrentScreen, kSettingsScreen) << "the toolbar is not touched";
}

TEST_F(DayToolsTest, TheWholeDayListShowsTheDayOfTheShownEntry) {
  ASSERT_TRUE(started);
  state().CurrentEntryNo = state().MainCount;
  form().Command16[1]->click();  // shows the newest record again
  const QString day = form().Label8[1]->text();
  form().Command8->click();
  Form82& window = app->WholeDayWindow();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.Text1->text(), day);
  EXPECT_EQ(window.parentWidget(), &app->Main());
  // Every quarter hour the day clock shows taken is taken in the list by the same record.
  int taken = 0;
  // 96 rows are the quarter hours of a day (24 × 4), below the heading row.
  for (int r = 1; r <= 96; ++r) {
    const QString record = form().VSFlexGrid3->TextMatrix(r, clockcol::kRecord);
    EXPECT_EQ(window.VSFlexGrid1->TextMatrix(r, daylistcol::kRecord), record) << r;
    taken += record != "0";
  }
  // Without this, a day with no entries would pass, as "0" would equal "0" in every row.
  EXPECT_GT(taken, 0);
}

TEST_F(DayToolsTest, ADayCopyAppearsInTheListAndOnTheDayClockOfItsTarget) {
  ASSERT_TRUE(started);
  const int countBefore = state().MainCount;
  state().CurrentEntryNo = countBefore;
  form().Command16[1]->click();
  const QString source = form().Label8[1]->text();

  // Answers the question that the opening asks; it has to be queued before the click.
  program.Messages().Answer(MsgResult::Yes);
  form().Command20->click();
  Form81& window = app->DayCopyWindow();
  ASSERT_TRUE(window.isVisible());
  const QString target = window.Label2->text();
  // The proposed target is the day after the newest date, which the list holds in its first row.
  EXPECT_EQ(QDate::fromString(target, "yyyy/MM/dd"),
            QDate::fromString(ListDays().front(), "yyyy/MM/dd").addDays(1));
  const int sourceEntries = int(ListDays().count(source));
  ASSERT_GT(sourceEntries, 0);

  // Yes starts the copy, Ok closes the notice at its end.
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);
  window.Command1->click();

  EXPECT_EQ(state().MainCount, countBefore + sourceEntries);
  EXPECT_EQ(ListDays().count(target), sourceEntries);
  EXPECT_EQ(ListDays().front(), target);
  EXPECT_EQ(form().Label8[1]->text(), target);
  QStringList clockRecords;
  // An entry fills one slot for each quarter hour it lasts, so repeats are skipped and the size
  // becomes the number of entries.
  for (int r = 1; r <= 96; ++r) {
    const QString record = form().VSFlexGrid3->TextMatrix(r, clockcol::kRecord);
    if (record != "0" && !clockRecords.contains(record)) clockRecords << record;
  }
  EXPECT_EQ(clockRecords.size(), sourceEntries);
  // Copies are appended, so their record numbers lie above the old count; a lower one would mean
  // that the clock still shows the source day.
  for (const QString& record : clockRecords) EXPECT_GT(record.toInt(), countBefore);

  // The next opening proposes the day after the copies.
  program.Messages().Answer(MsgResult::Yes);
  form().Command20->click();
  EXPECT_EQ(window.Label2->text(),
            QDate::fromString(target, "yyyy/MM/dd").addDays(1).toString("yyyy/MM/dd"));
  EXPECT_TRUE(window.Command1->isEnabled());
}

// The calendar and the save take 2036/01/01, the day after the copy's last target. With the
// newest entry there, the opening proposes 2036/01/02: told as outside the range, and ▼ brings
// the last date inside, to which the day is copied.
TEST_F(DayToolsTest, ANewestEntryOnTheCalendarsLastDayLeavesTheDayCopyUsable) {
  ASSERT_TRUE(started);
  const int countBefore = state().MainCount;
  // The source day is chosen and counted before the 2036 entry is added, so it stays a day of the
  // sample data.
  state().CurrentEntryNo = countBefore;
  form().Command16[1]->click();  // the newest sample entry is the source
  const QString source = form().Label8[1]->text();
  const int sourceEntries = int(ListDays().count(source));
  ASSERT_GT(sourceEntries, 0);

  Open_MainData(state());
  Hdata last = ReadHdata(state(), countBefore);
  last.A7 = int16_t(DayNumberOf(QDate(2036, 1, 1)));
  // The newest record is written again under the next number with just its date changed.
  WriteHdata(state(), countBefore + 1, last);
  state().files.Close(filenum::kMain);
  // The record went straight to the file, so the slot table and the list are brought up to date
  // here; the proposal below depends on the new entry being known.
  BuildDaySlotTable(state());
  state().ops.LoadEntryList();
  ASSERT_EQ(ListDays().front(), "2036/01/01");

  program.Messages().Answer(MsgResult::Yes);
  form().Command20->click();
  Form81& window = app->DayCopyWindow();
  ASSERT_TRUE(window.isVisible());
  EXPECT_EQ(window.Label2->text(), "2036/01/02");
  EXPECT_EQ(window.Label4->text(), "2020/01/01～2035/12/31 の範囲外です。");
  EXPECT_FALSE(window.Command1->isEnabled());

  // One click passes over 2036/01/01 as well, which is past the end of the range and already has
  // an entry.
  window.Command16[2]->click();
  EXPECT_EQ(window.Label2->text(), "2035/12/31");
  // This text is shown while the copy is allowed, so the button's state, not the presence of a
  // text, tells whether the target is accepted.
  EXPECT_EQ(window.Label4->text(), "登録されている日付には転送できません。");
  ASSERT_TRUE(window.Command1->isEnabled());

  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);
  window.Command1->click();
  EXPECT_EQ(program.Messages().Last().lines, QStringList{"データの転送が完了しました。"});
  // The extra 1 is the entry written by hand above.
  EXPECT_EQ(state().MainCount, countBefore + 1 + sourceEntries);
  EXPECT_EQ(ListDays().count("2035/12/31"), sourceEntries);
}

}  // namespace
