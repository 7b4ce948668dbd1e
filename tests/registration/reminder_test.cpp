// The registration screen's timer: the main window's date line and clock, and the hourly
// reminder at the minute of setting 13.

#include "registration/reminder.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <array>

#include "core/main_window.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "platform/clock_timer.h"
#include "registration/registration_screen.h"
#include "support/test_program.h"

namespace {

class ReminderTest : public ::testing::Test {
 protected:
  ReminderTest() : main(program.State()) {
    settings[setting::kPopupMinute] = "45";
    // The lambda reads the array at the moment it is called, so a test can change a setting after
    // the reminder has been built. Rows outside 1 to 17 answer with an empty string, which keeps
    // the array index in range.
    state().ops.SettingValue = [this](int row) {
      return row >= 1 && row <= 17 ? settings[std::size_t(row)] : QString();
    };
    form = new Form1(state());
    report = new QWidget;
    main.SetScreen(kRegistrationScreen, form);
    main.SetScreen(kReportScreen, report);
    reminder = new HourlyReminder(state(), main, *form);
  }

  SharedState& state() { return program.State(); }
  void At(const QTime& time, const QDate& date = QDate(2024, 5, 1)) {
    program.Clock().Set(QDateTime(date, time));
  }
  // Keeps only the text after the last slash of each played path, so the result lists bare file
  // names in playing order. It covers every sound since the recorder was last replaced.
  QStringList Chimes() {
    QStringList names;
    for (const QString& path : program.Sound().Played()) names << path.section(u'/', -1);
    return names;
  }
  // The report is brought forward before minimising, so a test that later finds the registration
  // screen in front knows that the reminder put it there.
  void Minimised() {
    main.show();
    main.ShowScreen(kReportScreen);
    main.showMinimized();
  }
  void OpenOnReport() {
    main.showNormal();
    main.ShowScreen(kReportScreen);
  }
  // A screen counts as in front only if it has a subwindow and that subwindow is both active and
  // maximised. A screen without a subwindow gives false, because the null check stops the rest
  // from being evaluated.
  bool InFront(QWidget* screen) {
    QMdiSubWindow* sub = main.SubWindowOf(screen);
    return sub && main.Area()->activeSubWindow() == sub && sub->isMaximized() &&
           screen->isVisible();
  }

  TestProgram program;
  MDIForm1 main;
  // Eighteen slots let the setting rows 1 to 17 index the array directly; slot 0 stays unused.
  std::array<QString, 18> settings;
  Form1* form = nullptr;
  QWidget* report = nullptr;
  HourlyReminder* reminder = nullptr;
};

// Both times lie outside minute 45, so a tick must write the labels without sounding. Hour,
// minute, second, month and day are padded to two digits, as 9:05:07 becoming 09時05分07秒 shows.
TEST_F(ReminderTest, EveryTickWritesTheDateLineAndTheClock) {
  At(QTime(9, 5, 7));
  reminder->Timer1_Timer();
  EXPECT_EQ(main.Label8->text(), "2024年05月01日  水曜日");
  EXPECT_EQ(main.Label1->text(), "09時05分07秒");
  At(QTime(23, 59, 59), QDate(2026, 12, 20));
  reminder->Timer1_Timer();
  EXPECT_EQ(main.Label8->text(), "2026年12月20日  日曜日");
  EXPECT_EQ(main.Label1->text(), "23時59分59秒");
  EXPECT_TRUE(program.Sound().Played().isEmpty());
}

TEST_F(ReminderTest, SoundsOnlyInSecondOneOfTheSetMinute) {
  struct Case {
    const char* setting;
    QTime time;
    bool sounds;
  };
  // The text is read by its leading number. Empty text and あ count as 0 and sound at 13:00:01, and
  // 30分 counts as 30. 45.5 is not whole and gives no minute. 60 does not wrap round to minute 0,
  // nor does -1 wrap to 59.
  const Case cases[] = {
      {"45", QTime(10, 45, 1), true},    {"45", QTime(10, 45, 0), false},
      {"45", QTime(10, 45, 2), false},   {"45", QTime(10, 44, 1), false},
      {"0", QTime(11, 0, 1), true},      {"0", QTime(11, 1, 1), false},
      {"59", QTime(10, 59, 1), true},    {"60", QTime(10, 0, 1), false},
      {"-1", QTime(10, 59, 1), false},   {"", QTime(13, 0, 1), true},
      {"あ", QTime(13, 0, 1), true},     {"30分", QTime(10, 30, 1), true},
      {"45.5", QTime(10, 45, 1), false}, {"1e99999", QTime(10, 0, 1), false},
  };
  int day = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " " + c.time.toString().toStdString());
    settings[setting::kPopupMinute] = QString::fromUtf8(c.setting);
    OpenOnReport();
    // The recorder keeps the sounds of all earlier cases, so each case compares the growth of the
    // list and not its size.
    const qsizetype before = program.Sound().Played().size();
    // Each case on a day of its own: the once-a-minute rule must not hide a case.
    At(c.time, QDate(2024, 5, day++));
    reminder->Timer1_Timer();
    EXPECT_EQ(program.Sound().Played().size() - before, c.sounds ? 1 : 0);
  }
  // Checked once after all cases: even the settings that give no minute must not raise a message.
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

// The state of the main window selects the chime and the screen. A minimised window is restored
// with the registration screen in front and plays file 1; an open window keeps its report in front
// and plays file 2.
TEST_F(ReminderTest, MinimisedMainWindowComesBackWithTheRegistrationScreenInFront) {
  struct Case {
    const char* name;
    bool minimised;
    const char* chime;
  };
  const Case cases[] = {
      {"minimised", true, "ポップアップ1.wav"},
      {"open on the report", false, "ポップアップ2.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.minimised) {
      Minimised();
      ASSERT_TRUE(main.isMinimized());
    } else {
      OpenOnReport();
    }
    // Both values are set to the report, so a reminder that switched them while bringing the other
    // screen forward would fail the checks below.
    state().ToolbarSelected = kReportScreen;
    state().CurrentScreen = kReportScreen;
    const std::size_t waitsBefore = program.Waits().Waits().size();
    // The two cases run on different days because they share one reminder, which would otherwise
    // treat the second as the same minute and stay silent.
    At(QTime(10, 45, 1), c.minimised ? QDate(2024, 5, 1) : QDate(2024, 5, 2));
    reminder->Timer1_Timer();

    EXPECT_EQ(Chimes(), QStringList{QString::fromUtf8(c.chime)});
    EXPECT_EQ(program.Sound().Played().last(),
              state().ProgramFolder() + "VoiceHelp/" + QString::fromUtf8(c.chime));
    EXPECT_EQ(state().mouseHelp.CurrentVoiceFile, program.Sound().Played().last());
    EXPECT_FALSE(main.isMinimized());
    EXPECT_TRUE(InFront(c.minimised ? static_cast<QWidget*>(form) : report));
    // The toolbar and the screen chosen on it are left alone.
    EXPECT_EQ(state().CurrentScreen, kReportScreen);
    EXPECT_EQ(state().ToolbarSelected, kReportScreen);
    // The size is asserted first, since reading the last element of an empty list would be
    // undefined.
    ASSERT_EQ(program.Waits().Waits().size(), waitsBefore + 1);
    EXPECT_DOUBLE_EQ(program.Waits().Waits().back(), 0.5);

    // The same minute never sounds again.
    reminder->Timer1_Timer();
    EXPECT_EQ(program.Sound().Played().size(), 1);
    // A new recorder drops the sound of this case, so that the next one again expects exactly one
    // chime.
    program.Sound() = RecordingSound();
  }
}

// No handler is called by hand here; the form's own timer drives the reminder. The minute has to
// be marked as done before the wait begins, or the tick inside the wait would sound a second time.
TEST_F(ReminderTest, SoundsOnceAlsoWhenTheTimerTicksInsideItsOwnWait) {
  form->Timer1->setInterval(500);
  ASSERT_TRUE(form->Timer1->isActive());
  OpenOnReport();
  // Starting at 10:45:00.600, ticks of 500 ms fall at 01.100, 01.600 and so on. An advance of 4500
  // ms holds nine of them, the last at 05.100.
  program.Clock().Set(QDateTime(QDate(2024, 5, 1), QTime(10, 45, 0, 600)));
  int ticks = 0;
  QObject::connect(form->Timer1, &ClockTimer::Timer, [&] { ++ticks; });
  // Ticks at :01.100 (the reminder, whose 0.5 s wait lets the tick at :01.600 run inside it),
  // then on every half second up to :05.
  program.Clock().AdvanceMs(4500);
  EXPECT_GE(ticks, 9);
  EXPECT_EQ(Chimes(), QStringList{"ポップアップ2.wav"});
  // A single wait shows that the tick inside it did not start another reminder, while the clock
  // text below shows that later ticks still did their normal work.
  EXPECT_EQ(program.Waits().Waits(), std::vector<double>{0.5});
  EXPECT_EQ(main.Label1->text(), "10時45分05秒");

  // An hour later it sounds again.
  program.Clock().Set(QDateTime(QDate(2024, 5, 1), QTime(11, 45, 0, 900)));
  // This ends at 11:45:01.400, within second one of the set minute, so the reminder is due again
  // although the minute number is the same as before.
  program.Clock().AdvanceMs(500);
  EXPECT_EQ(Chimes(), (QStringList{"ポップアップ2.wav", "ポップアップ2.wav"}));
}

TEST_F(ReminderTest, AnEditedMinuteTakesEffectAtTheNextTick) {
  OpenOnReport();
  // The change comes after the reminder was built with 45. Silence at 14:45:01 and a chime at
  // 15:30:01 together show that the setting is read afresh and not kept from the start.
  settings[setting::kPopupMinute] = "30";
  At(QTime(14, 45, 1));
  reminder->Timer1_Timer();
  EXPECT_TRUE(program.Sound().Played().isEmpty());
  At(QTime(15, 30, 1));
  reminder->Timer1_Timer();
  EXPECT_EQ(Chimes(), QStringList{"ポップアップ2.wav"});
}

TEST_F(ReminderTest, ASettingThatCannotBeReadSoundsNothingAndReportsNothing) {
  // With no operation installed the setting cannot be asked for. The tick must still write the
  // clock, so this failure may only suppress the chime.
  state().ops.SettingValue = nullptr;
  OpenOnReport();
  At(QTime(10, 45, 1));
  reminder->Timer1_Timer();
  EXPECT_EQ(main.Label1->text(), "10時45分01秒");
  EXPECT_TRUE(program.Sound().Played().isEmpty());
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST(ReminderMinute, ReadsTheLeadingWholeNumberFrom0To59) {
  struct Case {
    const char* text;
    std::optional<int> minute;
  };
  // A missing value means that no minute matches. Text without a number gives 0, which is a real
  // minute, while 12.5 gives none. 12.0 is accepted as 12 because its fraction is zero, and blanks
  // around 7 are ignored.
  const Case cases[] = {{"45", 45},
                        {" 7 ", 7},
                        {"", 0},
                        {"abc", 0},
                        {"59", 59},
                        {"60", std::nullopt},
                        {"-1", std::nullopt},
                        {"12.5", std::nullopt},
                        {"12.0", 12}};
  for (const Case& c : cases)
    EXPECT_EQ(ReminderMinute(QString::fromUtf8(c.text)), c.minute) << c.text;
}

}  // namespace
