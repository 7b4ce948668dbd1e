// What the program makes on the disk lasts before it says it is done: the first start, a switch
// to a user who has no files yet, the sample-data reset and the deletion of all data leave no
// file and no folder that a power cut right afterwards could take back (DurabilityWatch).
#include "support/durability.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>
#include <functional>

#include "app/program.h"
#include "core/record_files.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "keywords/keyword_files.h"
#include "platform/grid.h"
#include "settings/setting_values_panel.h"
#include "settings/settings_screen.h"
#include "settings/user_list.h"
#include "settings/users_panel.h"
#include "support/file_faults.h"
#include "support/test_program.h"

namespace {

// The lock of the running copy is no data: after a power cut it is stale whatever it holds.
const QStringList kNotData{QStringLiteral("instance.lock")};

class DurabilityTest : public ::testing::Test {
 protected:
  DurabilityTest() {
    program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 7)));
    app = std::make_unique<Program>(state());
  }
  SharedState& state() { return program.State(); }
  Form4& settings() { return app->SettingsScreen(); }
  UsersPanel& users() { return *settings().Frame31; }
  void Answer(MsgResult answer, int times = 1) {
    for (int i = 0; i < times; ++i) program.Messages().Answer(answer);
  }
  void Start() {
    ASSERT_TRUE(app->StartupInit());
    program.Messages().ClearBoxes();
  }
  // 山田, registered but never selected: no file of theirs exists yet.
  void RegisterYamada() {
    Open_社員(state());
    WriteEmployeeRecord(state(), state().EmployeeCount + 1, {"1001", "山田", "総務部"});
    state().files.Close(filenum::kEmployee);
    users().LoadUserList();
  }
  void SelectYamada() {
    settings().Command15[5]->click();
    FlexGrid& list = *users().VSFlexGrid31;
    for (int r = 1; r < list.Rows(); ++r) {
      if (list.TextMatrix(r, userlist::kName) == "山田") list.SetRow(r);
    }
    Answer(MsgResult::Yes);
    Answer(MsgResult::Ok);  // a user without entries has nothing to analyse
    users().Command32->click();
  }

  // Runs `step` under the watch and answers what it left that a power cut could take back.
  QStringList NotDurableAfter(const std::function<void()>& step) {
    DurabilityWatch watch(program.Folder());
    step();
    EXPECT_GT(watch.Syncs().size(), 0) << "nothing was synced at all";
    return watch.NotDurable(kNotData);
  }

  TestProgram program;
  std::unique_ptr<Program> app;
};

TEST_F(DurabilityTest, TheFirstStartLeavesEverythingItMadeOnTheDisk) {
  const QStringList left = NotDurableAfter([&] { Start(); });
  EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
  // What it made: the folders, the holiday, user and settings files, the sample data.
  for (const char* made :
       {"DataCabinet/休日.csv", "DataCabinet/User.csv", "DataCabinet/各種設定.csv",
        "DataCabinet/表示設定.csv", "DataCabinet/勤務形態_DB.dat", "DataCabinet/社員_DB.dat",
        "SAMPLE_Data/分類_DB.dat", "SAMPLE_Data/Main_Data/SAMPLE太郎.dat"}) {
    EXPECT_TRUE(QFileInfo(program.Folder() + QString::fromUtf8(made)).isFile()) << made;
  }
  EXPECT_EQ(QFileInfo(program.Folder() + "DataCabinet/勤務形態_DB.dat").size(), 15 * 22);
}

// A file system that cannot sync a folder (fsync answers EINVAL there, as on VirtualBox shared
// folders) keeps no such promise: the first start makes everything as anywhere else and reports
// nothing.
TEST_F(DurabilityTest, TheFirstStartGoesOnWhereFoldersCannotBeSynced) {
  {
    SyncFault sync(EINVAL, [](int fd) { return IsFolderDescriptor(fd); });
    program.Messages().SetTolerant(true);
    EXPECT_TRUE(app->StartupInit());
    program.Messages().SetTolerant(false);
  }
  for (const RecordedBox& box : program.Messages().Boxes()) {
    EXPECT_NE(box.title, "エラー発生表示") << box.lines.join(" / ").toStdString();
  }
  for (const char* made : {"DataCabinet/各種設定.csv", "DataCabinet/社員_DB.dat",
                           "SAMPLE_Data/Main_Data/SAMPLE太郎.dat", "VoiceHelp"}) {
    EXPECT_TRUE(QFileInfo::exists(program.Folder() + QString::fromUtf8(made))) << made;
  }
}

TEST_F(DurabilityTest, ASwitchToANewUserLeavesTheirFilesOnTheDisk) {
  Start();
  RegisterYamada();
  const QStringList left = NotDurableAfter([&] { SelectYamada(); });
  EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
  EXPECT_EQ(state().CurrentUserName, "山田");
  for (const char* made : {"DataCabinet/Main_Data/山田.dat", "DataCabinet/分類_DB.dat",
                           "DataCabinet/プロジェクト_DB.dat", "DataCabinet/提出先_DB.dat"}) {
    EXPECT_TRUE(QFileInfo(program.Folder() + QString::fromUtf8(made)).isFile()) << made;
  }
}

TEST_F(DurabilityTest, TheSampleResetLeavesTheNewSampleDataOnTheDisk) {
  Start();
  Answer(MsgResult::Yes);
  const QStringList left = NotDurableAfter([&] { settings().Command15[3]->click(); });
  EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
}

TEST_F(DurabilityTest, DeletingAllDataLeavesTheDeletionsAndTheNewSampleDataOnTheDisk) {
  Start();
  RegisterYamada();
  SelectYamada();
  settings().Frame3->Text1[setting::kDeleteAllSwitch]->setText("1");
  settings().Command15[7]->setEnabled(true);
  Answer(MsgResult::Yes, 2);
  Answer(MsgResult::Ok);
  const QStringList left = NotDurableAfter([&] { settings().Command15[7]->click(); });
  EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
  EXPECT_FALSE(QFileInfo::exists(program.Folder() + "DataCabinet/Main_Data/山田.dat"));
}

}  // namespace
