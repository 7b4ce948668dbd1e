#include "core/messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>

#include "core/guard.h"
#include "core/shared_state.h"
#include "platform/runtime_error.h"
#include "support/test_program.h"

namespace {

TEST(BuildMessage, JoinsLinesUpToTheEndMark) {
  TestProgram program;
  SharedState& s = program.State();
  SetMsgLines(s, {"A", "B"});
  EXPECT_EQ(BuildMessage(s), QString("A\r  \rB\r  \r"));
}

TEST(BuildMessage, EndMarkFirstGivesEmptyTextAndNearMarksAreLines) {
  TestProgram program;
  SharedState& s = program.State();
  SetMsgLines(s, {});
  EXPECT_EQ(BuildMessage(s), QString());
  // The end mark is a slot holding exactly "*". Slots 1 and 2 hold " *" and "**", which count as
  // text, and slot 3 ends the message.
  s.MsgLines[1] = " *";
  s.MsgLines[2] = "**";
  s.MsgLines[3] = "*";
  EXPECT_EQ(BuildMessage(s), QString(" *\r  \r**\r  \r"));
}

TEST(BuildMessage, ShorterMessageHidesOlderLines) {
  TestProgram program;
  SharedState& s = program.State();
  SetMsgLines(s, {"1", "2", "3", "4", "5"});
  SetMsgLines(s, {"x", "y"});
  EXPECT_EQ(BuildMessage(s), QString("x\r  \ry\r  \r"));
}

TEST(BuildMessage, WithoutEndMarkAllTwentySlotsAreUsed) {
  TestProgram program;
  SharedState& s = program.State();
  // Filling slots 1 to 20 leaves no end mark, so the slot count has to stop the reading. Each line
  // adds one separator, hence 20 of them.
  for (int k = 1; k <= 20; ++k) s.MsgLines[k] = QString::number(k);
  EXPECT_EQ(BuildMessage(s).count(QStringLiteral("\r  \r")), 20);
}

struct ReportCase {
  int number;
  QString detail;
  QString text;
  QString remedy;
};

class ErrorReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ErrorReportTest, ShowsTheSevenLines) {
  const ReportCase& c = GetParam();
  TestProgram program;
  program.Messages().Answer(MsgResult::Ok);
  program.State().MsgAnswer = MsgResult::Yes;
  ShowErrorReport(program.State(), " Save各種設定 :  8106", RunTimeError(c.number, c.detail));
  const RecordedBox& box = program.Messages().Last();
  EXPECT_EQ(box.title, QString("エラー発生表示"));
  EXPECT_EQ(box.icon, MsgIcon::Information);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
  const QStringList expected = {
      "===== Subroutine　Error ====",
      "エラーの場所：  Save各種設定 :  8106",
      "　エラー番号： " + QString::number(c.number),
      "　エラー内容： " + c.text,
      "　エラー処置： " + c.remedy,
      "操作で復旧出来ない場合は プログラムの再起動をお願いします。",
      "",
  };
  EXPECT_EQ(box.lines, expected);
  EXPECT_EQ(program.State().MsgAnswer, MsgResult::Yes) << "the report keeps no answer";
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ErrorReportTest,
    ::testing::Values(
        ReportCase{53, "x", "指定のファイルが見つかりません。", ""},
        ReportCase{68, "x", "指定のドライブは存在しないようです。", ""},
        ReportCase{70, "x", "ファイルが使われています。",
                   "ファイルを終了させて　再度プログラムを実行してください。"},
        ReportCase{75, "x", "パス名が無効です。",
                   "ファイルを開いている場合は閉じてから実行して下さい。"},
        ReportCase{76, "x", "指定のディレクトリは見当たりません。", ""},
        // Any other number: its own text, and what a developer needs after it.
        ReportCase{9, "", "インデックスが有効範囲にありません。", ""},
        ReportCase{13, "設定値 14 「x」", "型が一致しません。 設定値 14 「x」", ""},
        ReportCase{
            69, "書き込みが許可されていません: /data",
            "フォルダまたはファイルにアクセス出来ません。 書き込みが許可されていません: /data",
            ""}));

// A file error outside the five numbers with texts of their own is shown by its own
// description, not as an invalid path.
TEST(ErrorReport, FileErrorsShowTheirOwnDescription) {
  const struct {
    int err;
    QString number;
    QString text;
  } cases[] = {{ENOSPC, "61", "ディスクの空き容量が不足しています。"},
               {EMFILE, "67", "ファイルが多すぎます。"},
               {EIO, "57", "デバイス I/O エラーです。"}};
  for (const auto& c : cases) {
    TestProgram program;
    program.Messages().Answer(MsgResult::Ok);
    ShowErrorReport(program.State(), "Save表示設定 :  3041",
                    FileError(c.err, program.Folder() + "DataCabinet/表示設定.csv"));
    const QStringList lines = program.Messages().Last().lines;
    EXPECT_EQ(lines.value(2), "　エラー番号： " + c.number);
    EXPECT_EQ(lines.value(3), "　エラー内容： " + c.text);
    EXPECT_EQ(lines.value(4), QString("　エラー処置： ")) << c.number.toStdString();
  }
}

TEST(Guard, WithLocationReportsAndStopsTheProcedure) {
  TestProgram program;
  program.Messages().Answer(MsgResult::Ok);
  int steps = 0;
  // The step after the throw must not run: steps stays at 1, and the caller learns of the stop
  // from the false result.
  const bool ok = WithLocation(program.State(), "  Save_分類 :  4082", [&] {
    ++steps;
    throw RunTimeError(70, "busy");
    ++steps;
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(program.Messages().Last().lines.at(1), QString("エラーの場所：   Save_分類 :  4082"));
}

// Whatever is thrown is reported in Japanese, a library's own English words after the text.
TEST(Guard, HandleEventTurnsAnyExceptionIntoAReport) {
  const struct {
    std::function<void()> thrower;
    QString number;
    QString text;
  } cases[] = {
      {[] { throw std::logic_error("boom"); }, "51", "内部エラーです。 boom"},
      {[] { throw std::bad_alloc(); }, "7", "メモリが不足しています。"},
      {[] { throw 42; }, "51", "内部エラーです。"},
  };
  for (const auto& c : cases) {
    TestProgram program;
    program.Messages().Answer(MsgResult::Ok);
    HandleEvent(program.State(), c.thrower);
    ASSERT_EQ(program.Messages().Boxes().size(), 1u);
    EXPECT_EQ(program.Messages().Last().lines.at(2), "　エラー番号： " + c.number);
    EXPECT_EQ(program.Messages().Last().lines.at(3), "　エラー内容： " + c.text);
  }
}

TEST(WaitSeconds, ZeroAndNegativeReturnAtOnce) {
  TestProgram program;
  WaitSeconds(program.State(), 0);
  WaitSeconds(program.State(), -1);
  // Neither call may reach the recorded wait; the 0.5 that follows does, and unchanged.
  EXPECT_TRUE(program.Waits().Waits().empty());
  WaitSeconds(program.State(), 0.5);
  EXPECT_EQ(program.Waits().Waits(), std::vector<double>{0.5});
}

}  // namespace
