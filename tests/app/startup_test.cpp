/*
 * Runs the start-up sequence of the assembled program in a test folder, with the clock, the
 * instance lock, the message boxes and the pauses under the test's control, and checks what it
 * returns, shows and leaves on disk. The folder and the shared state belong to TestProgram and
 * outlive a Program, so a test can let one Program create the files and a second one read them.
 * Locks and answers to boxes are set before StartupInit is called, since it runs through its boxes
 * and pauses before it returns. What has to happen in the middle of the sequence is hooked into a
 * pause, by a timer or by OnWait.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "app/program.h"
#include "core/about_window.h"
#include "core/current_user.h"
#include "core/main_window.h"
#include "core/shared_state.h"
#include "entrylist/entry_list_screen.h"
#include "platform/grid.h"
#include "registration/registration_screen.h"
#include "settings/settings_screen.h"
#include "settings/users_panel.h"
#include "support/test_program.h"

namespace {

// Holds the test world but no Program: each test builds its own, so it can first prepare the lock,
// the stored user or the files that start-up will meet.
class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    // Today is a Wednesday; the sample data cover the 180 days before it.
    program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 7)));
  }
  SharedState& state() { return program.State(); }
  bool exists(const QString& relative) { return QFileInfo::exists(program.Folder() + relative); }

  TestProgram program;
};

TEST_F(StartupTest, FirstStartFromAnEmptyFolderLeavesTheSampleWorld) {
  Program app(state());
  ASSERT_TRUE(app.StartupInit());

  for (const char* file :
       {"DataCabinet/休日.csv", "DataCabinet/User.csv", "DataCabinet/各種設定.csv",
        "DataCabinet/表示設定.csv", "DataCabinet/勤務形態_DB.dat", "DataCabinet/社員_DB.dat",
        "SAMPLE_Data/分類_DB.dat", "SAMPLE_Data/プロジェクト_DB.dat", "SAMPLE_Data/提出先_DB.dat",
        "SAMPLE_Data/Main_Data/SAMPLE太郎.dat", "VoiceHelp"}) {
    EXPECT_TRUE(exists(QString::fromUtf8(file))) << file;
  }
  EXPECT_EQ(state().CurrentUserName, kSampleUserName);
  // The sample user's entries live in SAMPLE_Data; another user's are looked for in DataCabinet,
  // as UserWithoutEntriesGetsTwentyEmptyRows shows.
  EXPECT_EQ(state().DataFolder, program.Folder() + "SAMPLE_Data/");
  EXPECT_GT(state().MainCount, 100);
  // One row per entry and one more for the headings.
  EXPECT_EQ(app.EntryListScreen().VSFlexGrid1->Rows(), state().MainCount + 1);
  EXPECT_EQ(app.Main().Label3->text(), kSampleUserName);
  EXPECT_EQ(app.SettingsScreen().Frame31->Label32->text(), kSampleUserName);
  EXPECT_EQ(app.EntryListScreen().Label5->text(), QString("1"));
  EXPECT_EQ(state().CurrentScreen, 1);
  EXPECT_FALSE(app.Main().AboutWindow()->isVisible());

  // The splash texts and waits of the sequence, in order.
  EXPECT_EQ(program.Waits().Waits().back(), 0.5);
  // Two self-closing notices: the holiday file and the sample data.
  int timed = 0;
  // A box with a timeout closes by itself, which is why this test queues no answers.
  for (const RecordedBox& box : program.Messages().Boxes()) timed += box.timeoutMs > 0;
  EXPECT_EQ(timed, 2);
}

TEST_F(StartupTest, SecondStartReadsWhatIsStoredAndShowsNothing) {
  {
    // The inner scope ends the first Program before the second is built on the same state; the
    // files it wrote stay in the folder.
    Program first(state());
    ASSERT_TRUE(first.StartupInit());
  }
  // The first start shows its own notices, which must not count against the second.
  program.Messages().ClearBoxes();
  Program second(state());
  ASSERT_TRUE(second.StartupInit());
  EXPECT_TRUE(program.Messages().Boxes().empty());
  EXPECT_EQ(state().HolidayLineCount, 9131);
}

TEST_F(StartupTest, ASecondInstanceIsRefusedBeforeAnythingIsWritten) {
  program.InstanceLock().SetHeldElsewhere(true);
  program.Messages().Answer(MsgResult::Ok);
  Program app(state());
  EXPECT_FALSE(app.StartupInit());
  EXPECT_EQ(program.Messages().Last().text,
            QString::fromUtf8("このアプリケーションは　すでに起動されています。"));
  EXPECT_EQ(program.Messages().Last().icon, MsgIcon::None);
  // The folder is still absent, so the refusal came before start-up created anything in it.
  EXPECT_FALSE(exists("DataCabinet"));
}

TEST_F(StartupTest, TheLockIsTakenInTheDataCabinet) {
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  EXPECT_EQ(program.InstanceLock().Folder(), state().DataCabinet());
}

// Without the lock another copy could write the same files: the folder is named and the program
// ends before anything is written.
TEST_F(StartupTest, ADataFolderThatCannotHoldTheLockIsReportedAndTheProgramEnds) {
  // Differs from a lock held elsewhere: here no lock can be had at all, and the box carries the
  // Stop icon and names the folder, where the refusal of a second instance has no icon.
  program.InstanceLock().SetUnavailable();
  program.Messages().Answer(MsgResult::Ok);
  Program app(state());
  EXPECT_FALSE(app.StartupInit());
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(program.Messages().Last().lines,
            QStringList({QString::fromUtf8("データフォルダに書き込めないため起動出来ません。"),
                         QDir::toNativeSeparators(state().DataCabinet()),
                         QString::fromUtf8("フォルダの書き込み権限を確認してください。")}));
  EXPECT_EQ(program.Messages().Last().icon, MsgIcon::Stop);
  EXPECT_FALSE(exists("DataCabinet"));
}

TEST_F(StartupTest, UserWithoutEntriesGetsTwentyEmptyRows) {
  {
    Program first(state());
    ASSERT_TRUE(first.StartupInit());
  }
  state().CurrentUserName = QString::fromUtf8("山田");
  state().CurrentEmployeeNo = "1";
  state().CurrentDepartment = "x";
  // Start-up takes the current user from the stored file, so setting the three fields in the state
  // is not enough without this save.
  SaveCurrentUser(state());
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  EXPECT_EQ(state().DataFolder, program.Folder() + "DataCabinet/");
  EXPECT_EQ(state().MainCount, 0);
  // With no entries the count plus one would give a single row; the grid stands at 20 rows
  // instead.
  EXPECT_EQ(app.EntryListScreen().VSFlexGrid1->Rows(), 20);
}

TEST_F(StartupTest, ReinitialisationAskedDuringAWaitRunsAfterTheRunningOne) {
  Program app(state());
  int asked = 0;
  // A handler that runs inside one of start-up's pauses asks for a re-initialisation.
  QTimer::singleShot(0, [&] {
    // The timer is due at once but fires only when events are processed, which first happens in a
    // pause of the StartupInit called below. The request therefore arrives while that run is still
    // under way.
    ++asked;
    app.StartupInit();
  });
  ASSERT_TRUE(app.StartupInit());
  EXPECT_EQ(asked, 1);
  // Each run ends with the 1.5 s and 0.5 s waits; two runs one after the other, never nested.
  int endings = 0;
  // Looks for the neighbouring pair 1.5 and 0.5 in the list of waits. A request that was dropped
  // would leave one such pair instead of two. Writing the bound as i + 1 < size also keeps an
  // empty list from wrapping round.
  const std::vector<double>& waits = program.Waits().Waits();
  for (std::size_t i = 0; i + 1 < waits.size(); ++i)
    endings += waits[i] == 1.5 && waits[i + 1] == 0.5;
  EXPECT_EQ(endings, 2);
  EXPECT_FALSE(app.Main().AboutWindow()->isVisible());
}

TEST_F(StartupTest, EntryFileThatCannotBeOpenedIsReportedAndStartUpCompletes) {
  {
    Program first(state());
    ASSERT_TRUE(first.StartupInit());
  }
  // The entry file's name is taken by a folder.
  const QString entryFile =
      program.Folder() + QString::fromUtf8("SAMPLE_Data/Main_Data/SAMPLE太郎.dat");
  // The file has to go first, as a folder cannot be made under a name that is in use. Opening the
  // folder as an entry file then fails without any change to permissions.
  ASSERT_TRUE(QFile::remove(entryFile));
  ASSERT_TRUE(QDir().mkpath(entryFile));
  program.Messages().ClearBoxes();
  program.Messages().Answer(MsgResult::Ok);  // the day-slot build reports it
  Program app(state());
  ASSERT_TRUE(app.StartupInit());
  EXPECT_EQ(state().MainCount, 0);
  // One box for the whole run: later steps that need the entries must not report the same failure
  // again, and a single answer is queued.
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(program.Messages().Last().title, QString::fromUtf8("エラー発生表示"));
  EXPECT_EQ(app.EntryListScreen().VSFlexGrid1->Rows(), 20);
  EXPECT_FALSE(app.Main().AboutWindow()->isVisible());
}

// The operations checked are those the program declares, taken from their declarations: one that
// is added is checked here without being named.
TEST_F(StartupTest, TheAssembledProgramLeavesNoOperationUnset) {
  // Without this check two empty lists would compare equal below and the test would pass with
  // nothing declared.
  ASSERT_FALSE(state().ops.Names().isEmpty());
  // Before a Program exists every operation is missing; building one must set them all, without
  // StartupInit being run.
  ASSERT_EQ(state().ops.Missing(), state().ops.Names());
  Program app(state());
  EXPECT_EQ(state().ops.Missing(), QStringList());
  EXPECT_TRUE(app.RegistrationScreen().Command20->isEnabled());
  EXPECT_TRUE(app.RegistrationScreen().Command8->isEnabled());
}

TEST(StartupClose, ACloseInAnyPauseEndsStartUpAndNothingShowsAgain) {
  const QDateTime now(QDate(2026, 12, 16), QTime(9, 7));
  std::size_t pauses = 0;
  {
    // A full run first, only to learn how many pauses there are to close in.
    TestProgram whole;
    whole.Clock().Set(now);
    Program app(whole.State());
    ASSERT_TRUE(app.StartupInit());
    pauses = whole.Waits().Waits().size();
  }
  // Guards the loop below, which would check little or nothing if start-up stopped pausing.
  ASSERT_GE(pauses, 3u);
  for (std::size_t k = 0; k < pauses; ++k) {
    SCOPED_TRACE(k);
    // Each round starts from a new folder, so it goes through the same first start, with the same
    // pauses, as the run that was counted.
    TestProgram program;
    program.Clock().Set(now);
    Program app(program.State());
    program.Waits().OnWait([&](int index) {
      if (std::size_t(index) == k) app.Main().close();
    });
    EXPECT_FALSE(app.StartupInit()) << "main() must not enter the event loop";
    // Pauses are numbered from 0: a close in pause 2 leaves three recorded waits, and a fourth
    // would mean that start-up went on.
    EXPECT_EQ(program.Waits().Waits().size(), k + 1) << "no pause after the close";
    EXPECT_FALSE(app.Main().isVisible());
    EXPECT_FALSE(app.Main().AboutWindow()->isVisible());
    EXPECT_FALSE(app.RegistrationScreen().isVisible());
    EXPECT_FALSE(app.EntryListScreen().isVisible());
  }
}

TEST(StartupClose, TheToolbarsEndButtonEndsStartUpToo) {
  TestProgram program;
  program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 7)));
  Program app(program.State());
  bool pressed = false;
  program.Waits().OnWait([&](int) {
    if (pressed) return;
    // Set before the click, so that a pause reached while the click is being handled cannot press
    // the button again.
    pressed = true;
    app.Main().Picture3_Click(6);
  });
  EXPECT_FALSE(app.StartupInit());
  // The button was pressed in the first pause, so that one must also be the last.
  EXPECT_EQ(program.Waits().Waits().size(), 1u);
  EXPECT_FALSE(app.Main().isVisible());
}

}  // namespace
