/*
 * Checks that the current user survives a save and a load through a CP932 file, and that the
 * user's name decides which data folder is used. State comes from a new TestProgram;
 * LoadCurrentUser or a direct assignment fills the user fields, and ChooseDataFolder then takes
 * the name from there, so it has to run after them. The name check at the end needs no state.
 */
#include "core/current_user.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/shared_state.h"
#include "core/user_name_check.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace {

TEST(CurrentUser, FirstStartWritesTheSampleUser) {
  TestProgram program;
  SharedState& s = program.State();
  LoadCurrentUser(s);
  EXPECT_EQ(s.CurrentUserName, QString::fromUtf8("SAMPLE太郎"));
  EXPECT_EQ(s.CurrentEmployeeNo, "771414");
  EXPECT_EQ(s.CurrentDepartment, QString::fromUtf8("購買部購買1課"));
  // CP932 bytes of "SAMPLE太郎","771414","購買部購買1課" and CR LF.
  EXPECT_EQ(ReadAll(CurrentUserFilePath(s)),
            QByteArray("\"SAMPLE\x91\xBE\x98\x59\",\"771414\",\"\x8D\x77\x94\x83\x95\x94\x8D\x77"
                       "\x94\x83\x31\x89\xDB\"\r\n"));
  ChooseDataFolder(s);
  EXPECT_EQ(s.DataFolder, program.Folder() + "SAMPLE_Data/");
}

TEST(CurrentUser, ReadsTheStoredUserAndChoosesTheSharedFolder) {
  TestProgram program;
  SharedState& s = program.State();
  s.CurrentUserName = QString::fromUtf8("山田花子");
  // The number is text, so its leading zeros have to survive the file.
  s.CurrentEmployeeNo = "0042";
  s.CurrentDepartment = QString::fromUtf8("総務部");
  SaveCurrentUser(s);
  // Cleared so that the name found after the load can only come from the file.
  s.CurrentUserName.clear();
  LoadCurrentUser(s);
  EXPECT_EQ(s.CurrentUserName, QString::fromUtf8("山田花子"));
  EXPECT_EQ(s.CurrentEmployeeNo, "0042");
  ChooseDataFolder(s);
  EXPECT_EQ(s.DataFolder, program.Folder() + "DataCabinet/");
}

TEST(CurrentUser, OnlyTheExactSampleNameSelectsSampleData) {
  TestProgram program;
  SharedState& s = program.State();
  // Differences in case, width or a trailing blank count: the comparison folds and trims nothing.
  for (const char* name : {"sample太郎", "ＳＡＭＰＬＥ太郎", "SAMPLE太郎 "}) {
    s.CurrentUserName = QString::fromUtf8(name);
    ChooseDataFolder(s);
    EXPECT_EQ(s.DataFolder, program.Folder() + "DataCabinet/") << name;
  }
}

TEST(CurrentUser, GarbledFileIsReportedKeptAndTheSampleUserServes) {
  const QByteArray cases[] = {
      QByteArray("\"broken,\"1\"\r\n"),             // text after a quote
      QByteArray("\"only\",\"two\"\r\n"),           // too few fields
      QByteArray("\r\n"),                           // no user
      QByteArray("\"../../etc\",\"1\",\"x\"\r\n"),  // a name that would leave Main_Data
  };
  for (const QByteArray& bytes : cases) {
    TestProgram program;
    SharedState& s = program.State();
    WriteAll(CurrentUserFilePath(s), bytes);
    // Queued before the load, because the message box opens inside that call.
    program.Messages().Answer(MsgResult::Ok);
    LoadCurrentUser(s);
    EXPECT_EQ(s.CurrentUserName, QString::fromUtf8("SAMPLE太郎")) << bytes.toStdString();
    ASSERT_EQ(program.Messages().Boxes().size(), 1u) << bytes.toStdString();
    EXPECT_EQ(program.Messages().Last().title, QString::fromUtf8("エラー発生表示"));
    EXPECT_EQ(ReadAll(CurrentUserFilePath(s)), bytes) << "the user's file is not overwritten";
  }
}

TEST(UserName, RefusesNamesThatCannotNameAFile) {
  const struct {
    const char* name;
    bool ok;
  } cases[] = {
      {"山田花子", true},
      {"SAMPLE太郎", true},
      {"", false},
      {"a/b", false},
      {"a\\b", false},
      {"..", false},
      {"con", false},
      {"LPT1.txt", false},
      {"tab\there", false},
      {"한국", false},
      {"１２３４５６７８９０１", true},     // 22 bytes
      {"１２３４５６７８９０１２", false},  // 24 bytes
  };
  // CheckUserName gives an empty text for a usable name and a non-empty one otherwise. Length
  // counts in bytes, two per full-width digit: 11 digits make 22 and pass, 12 make 24 and fail.
  for (const auto& c : cases) {
    EXPECT_EQ(CheckUserName(QString::fromUtf8(c.name)).isEmpty(), c.ok) << c.name;
  }
}

}  // namespace
