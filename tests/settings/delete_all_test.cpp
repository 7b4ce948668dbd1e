/*
 * Checks the deletion of the program's data in two layers: the plan, a list of paths built from a
 * root folder and the user names, and the run itself on real files in a test folder. The run asks
 * two questions, deletes the planned files, names the users it skipped, then has the sample data
 * written anew and calls start-up. Answers to its message boxes must be queued before the call, in
 * the order the boxes appear.
 */
#include "settings/delete_all.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include "core/current_user.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "keywords/keyword_files.h"
#include "settings/setting_values.h"
#include "settings/settings_screen.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace {

// Paths come out folder by folder, DataCabinet before SAMPLE_Data, with the names in list order
// inside each. Three of the six names give paths, hence six entry files. The blank name is dropped
// silently: it is in neither the entry files nor skippedNames.
TEST(PlanDeleteAll, ListsEveryUsersEntryFilesThenRecordFilesThenSettings) {
  const QString root = "/p/";
  const DeleteAllPlan plan = PlanDeleteAll(root, {"SAMPLE太郎", "山田", "", "../x", "CON", "鈴木"});
  EXPECT_EQ(
      plan.entryFiles,
      QStringList({"/p/DataCabinet/Main_Data/SAMPLE太郎.dat", "/p/DataCabinet/Main_Data/山田.dat",
                   "/p/DataCabinet/Main_Data/鈴木.dat", "/p/SAMPLE_Data/Main_Data/SAMPLE太郎.dat",
                   "/p/SAMPLE_Data/Main_Data/山田.dat", "/p/SAMPLE_Data/Main_Data/鈴木.dat"}));
  EXPECT_EQ(plan.recordFiles,
            QStringList({"/p/DataCabinet/分類_DB.dat", "/p/DataCabinet/プロジェクト_DB.dat",
                         "/p/DataCabinet/提出先_DB.dat", "/p/DataCabinet/勤務形態_DB.dat",
                         "/p/DataCabinet/社員_DB.dat", "/p/SAMPLE_Data/分類_DB.dat",
                         "/p/SAMPLE_Data/プロジェクト_DB.dat", "/p/SAMPLE_Data/提出先_DB.dat",
                         "/p/SAMPLE_Data/勤務形態_DB.dat", "/p/SAMPLE_Data/社員_DB.dat"}));
  EXPECT_EQ(plan.settingsFiles,
            QStringList({"/p/DataCabinet/User.csv", "/p/DataCabinet/各種設定.csv",
                         "/p/DataCabinet/表示設定.csv"}));
  // A name that would lead out of Main_Data or name a device is left alone, and said so.
  EXPECT_EQ(plan.skippedNames, QStringList({"../x", "CON"}));
}

// Sets up files to delete next to files that must survive. 退職者.dat belongs to nobody in the user
// list, 逃げ.dat is where the name ../逃げ would lead from Main_Data, and 休日.csv and the voice file
// are in no planned list.
class DeleteAllTest : public ::testing::Test {
 protected:
  DeleteAllTest() : screen(program.State()) {
    InstallSettingsOperations(state(), screen);
    // A counter stands in for start-up, so tests see how often it was called.
    state().ops.StartupInit = [this] { ++startups; };
    SetupSettingRows(state(), screen);
    // A user list of the sample user, two users and one whose name leads elsewhere.
    const QStringList names = {kSampleUserName, "山田", "佐藤", "../逃げ"};
    Open_社員(state());
    for (int i = 0; i < names.size(); ++i) {
      WriteEmployeeRecord(state(), i + 1, EmployeeRecord{QString::number(i), names[i], "部"});
    }
    state().files.CloseAll();
    for (const char* file :
         {"DataCabinet/Main_Data/山田.dat", "DataCabinet/Main_Data/佐藤.dat",
          "DataCabinet/Main_Data/退職者.dat", "DataCabinet/逃げ.dat",
          "SAMPLE_Data/Main_Data/SAMPLE太郎.dat", "SAMPLE_Data/Main_Data/山田.dat",
          "DataCabinet/分類_DB.dat", "DataCabinet/プロジェクト_DB.dat", "DataCabinet/提出先_DB.dat",
          "DataCabinet/勤務形態_DB.dat", "SAMPLE_Data/分類_DB.dat", "SAMPLE_Data/社員_DB.dat",
          "DataCabinet/User.csv", "DataCabinet/各種設定.csv", "DataCabinet/表示設定.csv",
          "DataCabinet/休日.csv", "VoiceHelp/W01.wav"}) {
      // One byte each, so a sample entry file above 1000 bytes must have been written anew.
      WriteAll(path(file), "x");
    }
  }

  SharedState& state() { return program.State(); }
  QString path(const char* relative) { return program.Folder() + QString::fromUtf8(relative); }
  bool exists(const char* relative) { return QFileInfo::exists(path(relative)); }

  // Declared before screen, which is built from its state and is therefore destroyed first.
  TestProgram program;
  Form4 screen;
  int startups = 0;
};

// Four answers serve five boxes: the last box has a timeout and needs no queued answer.
TEST_F(DeleteAllTest, DeletesTheListedUsersAndFilesAndKeepsTheRest) {
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);  // the skipped name
  program.Messages().Answer(MsgResult::Ok);  // all deleted
  全データ削除(state(), screen);

  for (const char* gone :
       {"DataCabinet/Main_Data/山田.dat", "DataCabinet/Main_Data/佐藤.dat",
        "SAMPLE_Data/Main_Data/山田.dat", "DataCabinet/分類_DB.dat",
        "DataCabinet/プロジェクト_DB.dat", "DataCabinet/提出先_DB.dat", "DataCabinet/User.csv",
        "DataCabinet/各種設定.csv", "DataCabinet/表示設定.csv"}) {
    EXPECT_FALSE(exists(gone)) << gone;
  }
  for (const char* kept : {"DataCabinet/Main_Data/退職者.dat", "DataCabinet/逃げ.dat",
                           "DataCabinet/休日.csv", "VoiceHelp/W01.wav"}) {
    EXPECT_TRUE(exists(kept)) << kept;
  }
  // The sample data are written anew: the employee file holds the sample user only.
  EXPECT_GT(ReadAll(path("SAMPLE_Data/Main_Data/SAMPLE太郎.dat")).size(), 1000);
  // 106 bytes are one employee record. The fixture wrote four, so the old file was removed, not
  // just given a new first record.
  EXPECT_EQ(ReadAll(path("DataCabinet/社員_DB.dat")).size(), 106);
  EXPECT_EQ(startups, 1);

  const auto& boxes = program.Messages().Boxes();
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(boxes[0].icon, MsgIcon::Stop);
  EXPECT_TRUE(boxes[1].text.contains("本当に実行しますか?"));
  EXPECT_TRUE(boxes[2].text.contains("../逃げ"));
  EXPECT_EQ(boxes[2].icon, MsgIcon::Exclamation);
  EXPECT_TRUE(boxes[3].text.contains("データをすべて削除しました。"));
  EXPECT_EQ(boxes[4].timeoutMs, 3000);
}

// Both rounds share one folder: a file lost after the first No would also fail the second round,
// which refuses at the later question.
TEST_F(DeleteAllTest, NoAtEitherQuestionTouchesNothing) {
  for (const std::vector<MsgResult>& answers :
       {std::vector<MsgResult>{MsgResult::No},
        std::vector<MsgResult>{MsgResult::Yes, MsgResult::No}}) {
    for (MsgResult a : answers) program.Messages().Answer(a);
    全データ削除(state(), screen);
    EXPECT_TRUE(exists("DataCabinet/Main_Data/山田.dat"));
    EXPECT_TRUE(exists("DataCabinet/各種設定.csv"));
  }
  EXPECT_EQ(startups, 0);
}

TEST_F(DeleteAllTest, AFailedDeletionIsReportedAndStartUpStillRuns) {
  // The settings file's name is taken by a folder that cannot be removed.
  QFile::remove(path("DataCabinet/各種設定.csv"));
  // The path lies between User.csv and 表示設定.csv in the planned order, so the failure falls between
  // two files whose fate can be checked.
  WriteAll(path("DataCabinet/各種設定.csv/inside"), "x");
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);  // the skipped name
  program.Messages().Answer(MsgResult::Ok);  // the error report
  全データ削除(state(), screen);
  const RecordedBox& report = program.Messages().Last();
  EXPECT_EQ(report.title, QString("エラー発生表示"));
  EXPECT_TRUE(report.text.contains(k全データ削除Location));
  // What came before stays deleted, what comes after stays; start-up reads back what is there.
  EXPECT_FALSE(exists("DataCabinet/User.csv"));
  EXPECT_TRUE(exists("DataCabinet/表示設定.csv"));
  // Deleted before the failure and not written again: no sample data are generated after an error,
  // although start-up is still called.
  EXPECT_FALSE(exists("SAMPLE_Data/Main_Data/SAMPLE太郎.dat"));
  EXPECT_EQ(startups, 1);
}

}  // namespace
