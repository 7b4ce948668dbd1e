// The settings screen inside the assembled program: its saves, the sample-data reset and the
// deletion of all data run the real start-up sequence again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "app/program.h"
#include "core/current_user.h"
#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "entrylist/entry_list_screen.h"
#include "keywords/keyword_files.h"
#include "platform/grid.h"
#include "registration/day_clock.h"
#include "registration/registration_screen.h"
#include "registration/time_picker_panel.h"
#include "reports/report_screen.h"
#include "settings/settings_screen.h"
#include "settings/user_list.h"
#include "settings/users_panel.h"
#include "support/grid_clicks.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace {

class SettingsProgramTest : public ::testing::Test {
 protected:
  SettingsProgramTest() {
    program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 7)));
    app = std::make_unique<Program>(state());
    EXPECT_TRUE(app->StartupInit());
    program.Messages().ClearBoxes();
  }
  SharedState& state() { return program.State(); }
  Form4& settings() { return app->SettingsScreen(); }
  Form1& registration() { return app->RegistrationScreen(); }
  // Counts the complete start-up runs by their closing pauses, 1.5 s and then 0.5 s.
  int startupEndings() {
    int endings = 0;
    const std::vector<double>& waits = program.Waits().Waits();
    for (std::size_t i = 0; i + 1 < waits.size(); ++i)
      endings += waits[i] == 1.5 && waits[i + 1] == 0.5;
    return endings;
  }
  // Makes 山田 a registered user and the current one, and starts over with them.
  void SwitchToYamada() {
    Open_社員(state());
    WriteEmployeeRecord(state(), 2, EmployeeRecord{"1001", "山田", "総務部"});
    state().files.CloseAll();
    state().CurrentUserName = "山田";
    state().CurrentEmployeeNo = "1001";
    state().CurrentDepartment = "総務部";
    SaveCurrentUser(state());
    ASSERT_TRUE(app->StartupInit());
    ASSERT_EQ(state().DataFolder, program.Folder() + "DataCabinet/");
  }

  // The child window the user sees: the topmost one on display.
  QMdiSubWindow* FrontWindow() {
    const QList<QMdiSubWindow*> stack = app->Main().Area()->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      if ((*it)->isVisible()) return *it;
    }
    return nullptr;
  }

  TestProgram program;
  std::unique_ptr<Program> app;
};

TEST_F(SettingsProgramTest, AnEarlierStartOfWorkMovesTheDayClocksBandAfterTheSave) {
  FlexGrid& clock = *registration().VSFlexGrid3;
  const int row0815 = 33;  // the quarter hour from 08:00
  ASSERT_NE(clock.CellBackColor(row0815, clockcol::kBand).rgb(), kWorkHoursBand.rgb());
  settings().Command15[2]->click();
  settings().Frame3->Text1[setting::kWorkStart]->setText("8:00");
  program.Messages().Answer(MsgResult::Yes);
  const int before = startupEndings();
  settings().Frame3->Command25->click();
  EXPECT_EQ(startupEndings(), before + 1);
  EXPECT_EQ(clock.CellBackColor(row0815, clockcol::kBand).rgb(), kWorkHoursBand.rgb());
  EXPECT_EQ(registration().VSFlexGrid7->TextMatrix(1, 1), QString("8:00"));
  EXPECT_EQ(settings().Frame3->Text1[setting::kWorkStart]->text(), QString("8:00"));
}

// The end list offers the hours from the start that start-up preset at the first opening of the
// time picker, also after a user switch. The sample settings (起動時の開始時刻 2) start where
// the newest entry ends; a user without entries starts at the current quarter hour.
TEST_F(SettingsProgramTest, TheFirstOpeningOfTheTimePickerListsTheEndsFromTheStart) {
  Form1& form = registration();
  FlexGrid& endList = *form.Frame6->VSFlexGrid6[2];
  const char* const runs[] = {"start-up", "after a user switch"};
  for (const char* run : runs) {
    SCOPED_TRACE(run);
    const QString newestEnd = app->EntryListScreen().VSFlexGrid1->TextMatrix(1, item::k終了時刻);
    ASSERT_FALSE(newestEnd.isEmpty());
    if (run == runs[1]) SwitchToYamada();
    const QString start = run == runs[0] ? newestEnd : QString("09:00");
    ASSERT_EQ(form.Label8[2]->text(), start);
    ASSERT_EQ(form.Label8[3]->text(), "");
    form.Command12[3]->click();
    QApplication::processEvents();
    ASSERT_FALSE(form.Frame6->isHidden());
    const int hour = start.left(2).toInt();
    ASSERT_LT(hour, 23);
    EXPECT_EQ(endList.TextMatrix(1, 0), QString("00時間後"));
    EXPECT_EQ(endList.TextMatrix(1, 1), HourBoxText(hour));
    clicks::PressCell(endList, 2, 1);  // the next hour
    clicks::PressCell(endList, 4, 2);  // 30分
    QString startText = start;
    const int end = (hour + 1) * 60 + 30;
    EXPECT_EQ(form.Label8[2]->text(), start);
    EXPECT_EQ(form.Label8[3]->text(), TimeOfDayText(end));
    EXPECT_EQ(form.Label8[4]->text(), WorkingTimeText(end - TimeTextToMinutes(startText)));
  }
}

// A user switch ends on the registration screen, in front of whatever screen was visited
// earlier in the run: to a user without entries (once the report's notice is answered) and back.
TEST_F(SettingsProgramTest, AUserSwitchShowsTheRegistrationScreenInFront) {
  Open_社員(state());
  WriteEmployeeRecord(state(), 2, EmployeeRecord{"1001", "山田", "総務部"});
  state().files.CloseAll();
  MDIForm1& main = app->Main();
  main.Picture3_Click(kReportScreen);
  ASSERT_EQ(FrontWindow(), main.SubWindowOf(&app->ReportScreen()));
  UsersPanel& panel = *settings().Frame31;
  for (const QString& user : {QString("山田"), kSampleUserName}) {
    SCOPED_TRACE(user.toStdString());
    main.Picture3_Click(kSettingsScreen);
    // The panel's opening refreshes the report for the current user.
    if (state().CurrentUserName != kSampleUserName) program.Messages().Answer(MsgResult::Ok);
    settings().Command15[5]->click();
    FlexGrid& users = *panel.VSFlexGrid31;
    for (int r = 1; r < users.Rows(); ++r) {
      if (users.TextMatrix(r, userlist::kName) == user) users.SetRow(r);
    }
    program.Messages().Answer(MsgResult::Yes);
    if (user != kSampleUserName) program.Messages().Answer(MsgResult::Ok);  // nothing to analyse
    panel.Command32->click();
    ASSERT_EQ(state().CurrentUserName, user);
    EXPECT_EQ(program.Messages().PendingAnswers(), 0);
    QMdiSubWindow* registrationWindow = main.SubWindowOf(&registration());
    EXPECT_EQ(FrontWindow(), registrationWindow);
    EXPECT_EQ(main.Area()->activeSubWindow(), registrationWindow);
    EXPECT_TRUE(registrationWindow->isMaximized());
    EXPECT_EQ(main.PictureOf(kRegistrationScreen), ButtonPicture::Selected);
    EXPECT_EQ(main.PictureOf(kSettingsScreen), ButtonPicture::Normal);
  }
}

TEST_F(SettingsProgramTest, AnItemHiddenFromTheStartUpSetIsHiddenAfterTheSave) {
  // The default set at start-up is 表示1 (setting 15 = 2), which shows 大分類 (item 4).
  FlexGrid& entry = *registration().VSFlexGrid2;
  ASSERT_FALSE(entry.RowHidden(4));
  settings().Command15[6]->click();
  FlexGrid& items = *settings().Frame4->VSFlexGrid3;
  items.SetRowCol(4, 2);
  settings().Frame4->VSFlexGrid3_KeyDown(Qt::Key_Space);
  program.Messages().Answer(MsgResult::Yes);
  settings().Frame4->Command14->click();
  EXPECT_TRUE(entry.RowHidden(4));
  EXPECT_EQ(items.TextMatrix(4, 2), QString());
  EXPECT_FALSE(items.Editable());
}

TEST_F(SettingsProgramTest, TheSampleResetKeepsTheCurrentUser) {
  SwitchToYamada();
  const QString sampleFile = program.Folder() + "SAMPLE_Data/Main_Data/SAMPLE太郎.dat";
  const QByteArray firstGeneration = ReadAll(sampleFile);
  program.Messages().Answer(MsgResult::Yes);
  const int before = startupEndings();
  settings().Command15[3]->click();
  EXPECT_EQ(startupEndings(), before + 1);
  EXPECT_EQ(state().CurrentUserName, QString("山田"));
  EXPECT_EQ(state().DataFolder, program.Folder() + "DataCabinet/");
  EXPECT_EQ(settings().Frame31->Label32->text(), QString("山田"));
  // A second generation in the same run continues the random sequence.
  EXPECT_NE(ReadAll(sampleFile), firstGeneration);
  EXPECT_TRUE(settings().Label1->isHidden());
}

TEST_F(SettingsProgramTest, AFailedGenerationStillRunsStartUpWithTheCurrentUser) {
  SwitchToYamada();
  // The sample classification file cannot be deleted: a folder with something in it has its name.
  const QString blocked = program.Folder() + "SAMPLE_Data/分類_DB.dat";
  ASSERT_TRUE(QFile::remove(blocked));
  WriteAll(blocked + "/inside", "x");
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);  // the error report
  const int before = startupEndings();
  settings().Command15[3]->click();
  EXPECT_EQ(program.Messages().Last().title, QString("エラー発生表示"));
  EXPECT_EQ(startupEndings(), before + 1);
  // The generation had made the sample user current in memory; start-up reads User.csv again.
  EXPECT_EQ(state().CurrentUserName, QString("山田"));
  EXPECT_EQ(state().DataFolder, program.Folder() + "DataCabinet/");
  EXPECT_TRUE(settings().Label1->isHidden());
}

TEST_F(SettingsProgramTest, DeletingAllDataStartsOverAsOnAFirstStart) {
  SwitchToYamada();
  WriteAll(program.Folder() + "DataCabinet/Main_Data/山田.dat", QByteArray(176, '\0'));
  settings().Frame3->Text1[setting::kDeleteAllSwitch]->setText("1");
  settings().Command15[7]->setEnabled(true);
  for (int i = 0; i < 2; ++i) program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);
  settings().Command15[7]->click();
  EXPECT_FALSE(QFileInfo::exists(program.Folder() + "DataCabinet/Main_Data/山田.dat"));
  EXPECT_EQ(state().CurrentUserName, kSampleUserName);
  EXPECT_EQ(ReadAll(program.Folder() + "DataCabinet/社員_DB.dat").size(), 106);
  EXPECT_TRUE(QFileInfo::exists(program.Folder() + "DataCabinet/各種設定.csv"));
  EXPECT_FALSE(settings().Command15[7]->isEnabled());
  EXPECT_EQ(settings().Frame3->Text1[setting::kDeleteAllSwitch]->text(), QString("0"));
  // The generation's notice comes twice: once after the deletion, once from the first start.
  int notices = 0;
  for (const RecordedBox& box : program.Messages().Boxes()) notices += box.timeoutMs == 3000;
  EXPECT_GE(notices, 2);
}

}  // namespace
