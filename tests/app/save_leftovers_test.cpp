// Temp files that saves cut short by a kill left behind are removed at the next start, by the
// program's own marker in their names and in every folder the saves write; nothing else is
// touched, least of all the user's own copies beside the data.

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
      "DataCabinet/.各種設定.csv.ponoro-tmp-aBcDeF",
      "DataCabinet/.表示設定.csv.ponoro-tmp-Qw12Er",
      "DataCabinet/.User.csv.ponoro-tmp-ZZZZZZ",
      "DataCabinet/.休日.csv.ponoro-tmp-abc123",
      "DataCabinet/.社員_DB.dat.ponoro-tmp-XyZxYz",
      "DataCabinet/社員_DB_Temp.dat",
      "DataCabinet/.分類_DB.dat.ponoro-tmp-AAAAAA",
      "DataCabinet/.提出先_DB.dat.ponoro-tmp-b1b1b1",
      "SAMPLE_Data/.分類_DB.dat.ponoro-tmp-x9X9x9",
      "SAMPLE_Data/.プロジェクト_DB.dat.ponoro-tmp-bbbbbb",
      "SAMPLE_Data/.社員_DB.dat.ponoro-tmp-CcCcCc",
      ".表示出力_01.xls.ponoro-tmp-DdDdDd",
      ".表示出力_02.xls.ponoro-tmp-QQQQQQ",
      ".比較表示出力.xls.ponoro-tmp-eeeeee",
      // The entry files' folders: the sample entry file is written whole through a temp file.
      "SAMPLE_Data/Main_Data/.SAMPLE太郎.dat.ponoro-tmp-ABCDEF",
      "DataCabinet/Main_Data/.山田.dat.ponoro-tmp-a1B2c3",
  };
  const char* const others[] = {
      // The user's own copies beside the data.
      "DataCabinet/社員_DB.dat.backup",
      "DataCabinet/各種設定.csv.before",
      "DataCabinet/休日.csv.mynote",
      "DataCabinet/各種設定.csv.bak",
      "DataCabinet/表示設定.csv~",
      "DataCabinet/社員_DB.dat.2026-12-01",
      "DataCabinet/User.csv.ABCDEF",
      "DataCabinet/.各種設定.csv.swp",
      "SAMPLE_Data/分類_DB.dat.aBcDeF",
      "表示出力_01.xls.before",
      ".比較表示出力.xls",
      "SAMPLE_Data/Main_Data/SAMPLE太郎.dat.backup",
      "DataCabinet/Main_Data/山田.dat.2026-12-01",
      // Marked names where no save writes.
      "VoiceHelp/.各種設定.csv.ponoro-tmp-ABCDEF",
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
