// The start that start-up presets on the registration screen, as setting 16 (起動時の開始時刻)
// asks: 1 the current quarter hour today, 2 where the newest entry ends. What follows from the
// preset (the calendar month, the day clock, the picker lists) follows its day and start.

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "app/program.h"
#include "core/current_user.h"
#include "core/date_time.h"
#include "core/record_files.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "registration/calendar_panel.h"
#include "registration/day_clock.h"
#include "registration/registration_screen.h"
#include "registration/time_picker_panel.h"
#include "settings/setting_values.h"
#include "settings/setting_values_panel.h"
#include "settings/settings_screen.h"
#include "support/test_program.h"

namespace {

Hdata Entry(const QDate& day, int start, int end) {
  Hdata h;
  h.employeeNo = "1001";
  h.workFormRec = 1;
  h.A7 = int16_t(DayNumberOf(day));
  h.startMin = int16_t(start);
  h.endMin = int16_t(end);
  h.workMinutes = end - start;
  h.dueDay = Hdata::kNoDueDate;
  return h;
}

class StartPresetTest : public ::testing::Test {
 protected:
  StartPresetTest() {
    program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 7)));
    app = std::make_unique<Program>(state());
    EXPECT_TRUE(app->StartupInit());  // the first start makes the sample world
  }
  SharedState& state() { return program.State(); }
  Form1& form() { return app->RegistrationScreen(); }
  QLineEdit& startModeBox() {
    return *app->SettingsScreen().Frame3->Text1[setting::kStartTimeMode];
  }

  // Starts over as a user whose entry file holds `entries`, with setting 16 stored as `mode`, as
  // a hand-edited settings file may hold it.
  void StartWith(const QString& mode, const std::vector<Hdata>& entries) {
    state().CurrentUserName = "山田";
    state().CurrentEmployeeNo = "1001";
    state().CurrentDepartment = "総務部";
    SaveCurrentUser(state());
    state().DataFolder = state().DataCabinet();
    QFile::remove(MainDataPath(state()));
    Open_MainData(state());
    for (std::size_t i = 0; i < entries.size(); ++i) WriteHdata(state(), qint64(i) + 1, entries[i]);
    state().files.Close(filenum::kMain);
    startModeBox().setText(mode);
    ASSERT_TRUE(Save各種設定(state(), app->SettingsScreen()));
    program.Messages().ClearBoxes();
    ASSERT_TRUE(app->StartupInit());
    ASSERT_EQ(state().MainCount, int(entries.size()));
  }

  // The header shows `day` and `start` with no end, and what follows from them agrees.
  void ExpectPreset(const QString& day, const QString& start) {
    EXPECT_EQ(form().Label8[1]->text(), day);
    EXPECT_EQ(form().Label8[2]->text(), start);
    EXPECT_EQ(form().Label8[3]->text(), "");
    EXPECT_EQ(form().Label8[4]->text(), "");
    // The calendar shows the month of that day.
    const QDate date = QDate::fromString(day, "yyyy/MM/dd");
    EXPECT_EQ(form().Frame5->Label6[1]->text(), QString::number(date.year()));
    EXPECT_EQ(form().Frame5->Label6[2]->text(), TwoDigits(date.month()));
    EXPECT_EQ(state().CalendarYearMonth.year, date.year());
    EXPECT_EQ(state().CalendarYearMonth.month, date.month());
    // The end list offers the hours from the start hour; the start list stands at it.
    const int hour = start.left(2).toInt();
    const FlexGrid& endList = *form().Frame6->VSFlexGrid6[2];
    EXPECT_EQ(endList.TextMatrix(1, 1), HourBoxText(hour));
    EXPECT_EQ(endList.TextMatrix(24 - hour, 1), HourBoxText(23));
    if (hour >= 1) {
      const FlexGrid& startList = *form().Frame6->VSFlexGrid6[1];
      EXPECT_EQ(startList.TextMatrix(startList.TopRow(), 0), HourBoxText(hour));
    }
  }
  // The quarter hours the day clock shows taken.
  int TakenClockRows() {
    int taken = 0;
    for (int r = 1; r <= kClockLastRow; ++r) {
      taken += form().VSFlexGrid3->TextMatrix(r, clockcol::kRecord).toInt() > 0;
    }
    return taken;
  }

  TestProgram program;
  std::unique_ptr<Program> app;
};

TEST_F(StartPresetTest, SettingSixteenChoosesTheStartAtStartUp) {
  const QDate lastMonth(2026, 11, 30);
  const std::vector<Hdata> dayInNovember = {Entry(lastMonth.addDays(-1), 8 * 60, 12 * 60),
                                            Entry(lastMonth, 9 * 60, 17 * 60 + 30),
                                            Entry(lastMonth.addDays(-2), 13 * 60, 15 * 60)};
  const std::vector<Hdata> untilMidnight = {Entry(lastMonth, 22 * 60, 24 * 60)};
  const std::vector<Hdata> lastCalendarDay = {Entry(QDate(2036, 1, 1), 22 * 60, 24 * 60)};
  struct Case {
    const char* name;
    const char* mode;
    std::vector<Hdata> entries;
    const char* day;
    const char* start;
    int takenClockRows;  // the preset day's quarter hours held by entries
  };
  const Case cases[] = {
      {"mode 1: today, the current quarter hour", "1", dayInNovember, "2026/12/16", "09:00", 0},
      {"mode 2: the newest entry's day and end", "2", dayInNovember, "2026/11/30", "17:30", 34},
      {"mode 2: an end at midnight continues at 00:00 of the next day", "2", untilMidnight,
       "2026/12/01", "00:00", 0},
      {"mode 2: no day after the calendar's last day, so today and now", "2", lastCalendarDay,
       "2026/12/16", "09:00", 0},
      {"mode 2 without entries: today and now", "2", {}, "2026/12/16", "09:00", 0},
      {"a hand-edited 3 is 1", "3", dayInNovember, "2026/12/16", "09:00", 0},
      {"a hand-edited text is 1", "x", dayInNovember, "2026/12/16", "09:00", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWith(QString::fromUtf8(c.mode), c.entries);
    ExpectPreset(c.day, c.start);
    EXPECT_EQ(TakenClockRows(), c.takenClockRows);
  }
}

// The settings save runs start-up again: the new value of setting 16 takes effect at once.
TEST_F(StartPresetTest, TheSaveOfSettingSixteenPresetsTheStartAnew) {
  StartWith("1", {Entry(QDate(2026, 12, 14), 9 * 60, 18 * 60 + 45)});
  ExpectPreset("2026/12/16", "09:00");

  app->SettingsScreen().Command15[2]->click();
  startModeBox().setText("2");
  program.Messages().Answer(MsgResult::Yes);
  app->SettingsScreen().Frame3->Command25->click();
  EXPECT_EQ(state().StartTimeMode, "2");
  ExpectPreset("2026/12/14", "18:45");

  startModeBox().setText("1");
  program.Messages().Answer(MsgResult::Yes);
  app->SettingsScreen().Frame3->Command25->click();
  ExpectPreset("2026/12/16", "09:00");
}

}  // namespace
