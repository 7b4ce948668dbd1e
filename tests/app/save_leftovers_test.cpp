// Temp files that saves cut short by a kill left behind are removed at the next start, by their
// names and in the folders the saves write; nothing else is touched.

#include <gtest/gtest.h>

#include <QFileInfo>

#include "app/program.h"
#include "core/shared_state.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace {

TEST(SaveLeftovers, StartUpRemovesTheTempFilesOfItsOwnSavesAndNothingElse) {
  TestProgram program;
  program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 7)));
  SharedState& state = program.State();
  {
    Program first(state);
    ASSERT_TRUE(first.StartupInit());
  }
  const char* const leftovers[] = {
      "DataCabinet/各種設定.csv.aBcDeF",  "DataCabinet/表示設定.csv.Qw12Er",
      "DataCabinet/User.csv.ZZZZZZ",      "DataCabinet/休日.csv.abc123",
      "DataCabinet/社員_DB.dat.XyZxYz",   "DataCabinet/社員_DB_Temp.dat",
      "DataCabinet/分類_DB.dat.AAAAAA",   "DataCabinet/提出先_DB.dat.b1b1b1",
      "SAMPLE_Data/分類_DB.dat.x9X9x9",   "SAMPLE_Data/プロジェクト_DB.dat.bbbbbb",
      "SAMPLE_Data/提出先_DB.dat.CcCcCc", "表示出力_01.xls.DdDdDd",
      "表示出力_02.xls.QQQQQQ",           "比較表示出力.xls.eeeeee",
  };
  const char* const others[] = {
      "DataCabinet/各種設定.csv.bak",
      "DataCabinet/各種設定.csv.ABCDEFG",
      "DataCabinet/メモ.txt.ABCDEF",
      "DataCabinet/勤務形態_DB.dat.ABCDEF",
      "SAMPLE_Data/各種設定.csv.ABCDEF",
      "SAMPLE_Data/Main_Data/SAMPLE太郎.dat.ABCDEF",
      "VoiceHelp/各種設定.csv.ABCDEF",
      "表示出力_03.xls.ABCDEF",
      "DataCabinet/Main_Data/社員_DB_Temp.dat",
  };
  const QString settingsFile = program.Folder() + "DataCabinet/各種設定.csv";
  const QByteArray settings = ReadAll(settingsFile);
  for (const char* name : leftovers) WriteAll(program.Folder() + QString::fromUtf8(name), "x");
  for (const char* name : others) WriteAll(program.Folder() + QString::fromUtf8(name), "x");

  // While another copy runs, its saves may be under way: nothing is removed.
  program.InstanceLock().SetHeldElsewhere(true);
  program.Messages().Answer(MsgResult::Ok);
  {
    Program refused(state);
    EXPECT_FALSE(refused.StartupInit());
  }
  for (const char* name : leftovers) {
    EXPECT_TRUE(QFileInfo::exists(program.Folder() + QString::fromUtf8(name))) << name;
  }

  program.InstanceLock().SetHeldElsewhere(false);
  Program app(state);
  ASSERT_TRUE(app.StartupInit());
  for (const char* name : leftovers) {
    EXPECT_FALSE(QFileInfo::exists(program.Folder() + QString::fromUtf8(name))) << name;
  }
  for (const char* name : others) {
    EXPECT_TRUE(QFileInfo::exists(program.Folder() + QString::fromUtf8(name))) << name;
  }
  EXPECT_EQ(ReadAll(settingsFile), settings);
}

}  // namespace
