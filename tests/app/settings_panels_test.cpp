// The users panel and the company-holiday panel in the assembled program: a second user is
// registered, made current and left again; a company day off reaches the registration calendar.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/program.h"
#include "calendar/company_holiday_panel.h"
#include "calendar/holiday_list.h"
#include "calendar/month_calendar.h"
#include "core/csv_file.h"
#include "core/current_user.h"
#include "core/holiday_table.h"
#include "core/main_window.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "registration/calendar_panel.h"
#include "registration/registration_screen.h"
#include "settings/settings_screen.h"
#include "settings/user_list.h"
#include "settings/users_panel.h"
#include "support/test_program.h"

namespace {

// The constructor cannot use ASSERT_TRUE, which returns from the function around it, so the
// outcome of start-up is kept in `started` and each test asserts it first. The program is then up
// as after a first start on Wednesday, 16 December 2026, with the sample user current.
class SettingsPanelsTest : public ::testing::Test {
 protected:
  SettingsPanelsTest() {
    program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 7)));
    app = std::make_unique<Program>(program.State());
    started = app->StartupInit();
    // Drops the notices of the first start, because SwitchTo counts the boxes from zero.
    program.Messages().ClearBoxes();
  }
  SharedState& state() { return program.State(); }
  Form4& settings() { return app->SettingsScreen(); }
  UsersPanel& users() { return *settings().Frame31; }
  FlexGrid& userList() { return *users().VSFlexGrid31; }
  // The search begins at row 1, which leaves 0 free to mean that the name is not in the list.
  int UserRowOf(const QString& name) {
    for (int r = 1; r < userList().Rows(); ++r) {
      if (userList().TextMatrix(r, userlist::kName) == name) return r;
    }
    return 0;
  }
  // The text colour of a day in the registration calendar as drawn.
  QColor CalendarDayColour(const QDate& date) {
    // Nothing here turns the calendar to another month: each cell is matched as a cell of the
    // date's own month, so that month has to be the one on display.
    FlexGrid& calendar = *app->RegistrationScreen().Frame5->VSFlexGrid4;
    for (int r = 1; r < calendar.Rows(); ++r) {
      for (int c = 0; c < calendar.Cols(); ++c) {
        if (CalendarCellDate(calendar, r, c, date.year(), date.month()) == date) {
          return calendar.CellForeColor(r, c);
        }
      }
    }
    // The invalid colour returned below differs from red and would satisfy an ASSERT_NE on its
    // own; the failure recorded here is what makes the test fail.
    ADD_FAILURE() << "day not drawn";
    return {};
  }
  // Opens the panel in select mode and switches to `name`. The opening and the switch refresh
  // the report: for a user without entries it tells that there is nothing to analyse.
  void SwitchTo(const QString& name, bool fromUserWithoutEntries, bool withoutEntries) {
    // The first flag speaks of the user being left, the second of the one switched to. Answers are
    // queued before the click that raises their box. For a switch from the sample user to 田中一郎
    // (false, true), the opening shows no box, and the switch takes Yes for its question and Ok
    // for the notice.
    const QString nothing = "解析するデータが登録されていません。";
    if (fromUserWithoutEntries) program.Messages().Answer(MsgResult::Ok);
    settings().Command15[5]->click();
    if (fromUserWithoutEntries) {
      EXPECT_EQ(program.Messages().Last().text, nothing);
    }
    EXPECT_EQ(program.Messages().Boxes().size(), fromUserWithoutEntries ? 1u : 0u);
    program.Messages().ClearBoxes();
    userList().SetRow(UserRowOf(name));
    program.Messages().Answer(MsgResult::Yes);
    if (withoutEntries) program.Messages().Answer(MsgResult::Ok);
    users().Command32->click();
    // No answer left over means that each box expected from the switch really came up.
    EXPECT_EQ(program.Messages().PendingAnswers(), 0);
    if (withoutEntries) {
      EXPECT_EQ(program.Messages().Last().text, nothing);
    }
    program.Messages().ClearBoxes();
  }

  // Declared before `app` and so destroyed after it: the Program works on the state held in here.
  TestProgram program;
  std::unique_ptr<Program> app;
  bool started = false;
};

TEST_F(SettingsPanelsTest, ASecondUserIsRegisteredMadeCurrentAndLeftAgain) {
  ASSERT_TRUE(started);
  program.Messages().Answer(MsgResult::Yes);
  settings().Command15[4]->click();
  ASSERT_TRUE(users().isVisibleTo(&settings()));
  userList().SetTextMatrix(1, userlist::kEmployeeNo, "1001");
  // Entered with a space, but looked up as 田中一郎 further down: the save has to take the space out.
  userList().SetTextMatrix(1, userlist::kName, "田中 一郎");
  userList().SetTextMatrix(1, userlist::kDepartment, "総務部");
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);
  users().Command34->click();
  // The record number is not the row: the user in row 1 of the list is stored as record 2.
  EXPECT_EQ(userList().TextMatrix(1, userlist::kRecord), "2");

  // SwitchTo expects no box at all when it opens the panel from a user with entries, so those of
  // the registration must go first.
  program.Messages().ClearBoxes();
  SwitchTo("田中一郎", false, true);
  EXPECT_EQ(state().CurrentUserName, "田中一郎");
  EXPECT_EQ(state().DataFolder, program.Folder() + "DataCabinet/");
  EXPECT_EQ(state().MainCount, 0);
  const std::vector<CsvLine> lines = ReadCsvFile(CurrentUserFilePath(state()));
  // Stops the test here on an empty file, as lines[0] would be read out of range.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].fields, QStringList({"田中一郎", "1001", "総務部"}));
  EXPECT_EQ(users().Label32->text(), "田中一郎");
  EXPECT_EQ(app->Main().Label3->text(), "田中一郎");
  EXPECT_EQ(state().CurrentScreen, 1);
  EXPECT_EQ(app->Main().PictureOf(1), ButtonPicture::Selected);
  EXPECT_EQ(app->Main().PictureOf(4), ButtonPicture::Normal);
  EXPECT_TRUE(app->RegistrationScreen().isVisible());
  EXPECT_TRUE(QFileInfo::exists(program.Folder() + "DataCabinet/Main_Data/田中一郎.dat"));
  // The registration screen is in front now, so the question is whether the panel would show if
  // its parent did, not whether it is on screen.
  EXPECT_TRUE(users().isVisibleTo(&settings())) << "the panel on display stays";

  // The flags swap: the user being left has no entries, so the notice comes at the opening, and
  // the switch itself needs just the Yes.
  SwitchTo(kSampleUserName, true, false);
  EXPECT_EQ(state().CurrentUserName, kSampleUserName);
  EXPECT_EQ(state().DataFolder, program.Folder() + "SAMPLE_Data/");
  EXPECT_GT(state().MainCount, 100);
  EXPECT_EQ(ReadCsvFile(CurrentUserFilePath(state()))[0].fields[0], kSampleUserName);
}

TEST_F(SettingsPanelsTest, ACompanyDayOffShowsOnTheRegistrationCalendar) {
  ASSERT_TRUE(started);
  const QDate friday(2026, 12, 18);
  const QColor red = PaletteColor(kPaletteLightRed);
  // The day off is entered in the company layer, so its colour can only be expected while that
  // layer is selected.
  ASSERT_TRUE(app->RegistrationScreen().Frame5->Option1[2]->isChecked()) << "company layer drawn";
  // The day must not be red beforehand, or the check after the save would prove nothing.
  ASSERT_NE(CalendarDayColour(friday), red);

  settings().Command15[1]->click();
  CompanyHolidayPanel& panel = *settings().Frame2;
  ASSERT_TRUE(panel.isVisibleTo(&settings()));
  FlexGrid& list = *panel.VSFlexGrid1;
  int row = 0;
  for (int r = 1; r < list.Rows() && !row; ++r) {
    if (list.TextMatrix(r, holidaylist::kYear) == "2026" &&
        list.TextMatrix(r, holidaylist::kMonth) == "12" &&
        list.TextMatrix(r, holidaylist::kDay) == "18") {
      row = r;
    }
  }
  ASSERT_GT(row, 0);
  // The key acts on the list's current cell, so the mark column of the 18th is selected first.
  list.SetRowCol(row, holidaylist::kMark);
  panel.ToggleHolidayKey(Qt::Key_Space);
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);
  panel.Command8->click();

  // The save has to reach the table in memory as well as the drawn calendar; the start-up run
  // below then checks the stored copy.
  EXPECT_EQ(state().holidays.Get(2026, 12, 18, HolidayTable::kCompany), "◇");
  EXPECT_EQ(CalendarDayColour(friday), red);
  // And after a re-initialisation, read back from the file.
  ASSERT_TRUE(app->StartupInit());
  EXPECT_EQ(CalendarDayColour(friday), red);
}

}  // namespace
