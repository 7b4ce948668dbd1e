/*
 * Drives the check that stands between the registration screen and a save: four labels with day,
 * start, end and working time go in, and a result, at most one message box, and changed labels and
 * grid cells come out. The fixture builds the labels and the grid without a real screen. The tests
 * follow the stages of the check: missing values first, then unreadable ones, then rounding to
 * quarter hours, then the comparison of the working time with end minus start. Grid cells are
 * written only when the last stage passes, which the marker text in them makes visible. The reader
 * of dates and times is tested on its own at the end.
 */
#include "registration/entry_check.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "core/shared_state.h"
#include "platform/grid.h"
#include "support/qstring_print.h"
#include "support/test_program.h"

namespace {

using namespace Qt::StringLiterals;

// Closing line of the messages for missing and unreadable values; the message about inconsistent
// times does without it.
const QString kStop = u"処理を中止します。"_s;

// The four header labels and the entry grid, as the registration screen lays them out.
class EntryCheckTest : public ::testing::Test {
 protected:
  EntryCheckTest() {
    // Indices 1 to 4 are day, start, end and working time; element 0 stays empty.
    for (int i = 1; i <= 4; ++i) {
      labels[std::size_t(i)] = std::make_unique<QLabel>();
      controls.Label8[std::size_t(i)] = labels[std::size_t(i)].get();
    }
    // Row numbers up to 20 must exist. Rows 9, 10, 11 and 14 of column 2 receive the four values,
    // and the marker text in them shows whether the check has written there.
    grid.SetRows(21);
    grid.SetCols(3);
    for (int row : {9, 10, 11, 14}) grid.SetTextMatrix(row, 2, u"前の値"_s);
    controls.VSFlexGrid2 = &grid;
  }

  void SetLabels(const QString& day, const QString& start, const QString& end,
                 const QString& work) {
    controls.Label8[1]->setText(day);
    controls.Label8[2]->setText(start);
    controls.Label8[3]->setText(end);
    controls.Label8[4]->setText(work);
  }
  QStringList Labels() const {
    return {controls.Label8[1]->text(), controls.Label8[2]->text(), controls.Label8[3]->text(),
            controls.Label8[4]->text()};
  }
  QStringList GridRows() const {
    return {grid.TextMatrix(9, 2), grid.TextMatrix(10, 2), grid.TextMatrix(11, 2),
            grid.TextMatrix(14, 2)};
  }

  TestProgram program;
  std::array<std::unique_ptr<QLabel>, 5> labels;
  FlexGrid grid;
  // Holds plain pointers to the labels and the grid. Being declared last it is destroyed first, so
  // the pointers do not outlive what they point to.
  EntryControls controls;
};

// One set of labels that the check must refuse, with the expected result and the lines of the box.
struct RefusalCase {
  const char* name;
  QStringList input;  // work day, start, end, working time
  EntryCheckResult result;
  QStringList lines;
};

// When several values are wrong, one box names the last of them in the order day, start, end,
// working time. With all four empty that is the working time; with start 25:00 and end abc it is
// abc.
TEST_F(EntryCheckTest, RefusesMissingAndUnreadableValuesNamingTheLastOne) {
  // An empty value outranks an unreadable one wherever it stands: in the last case the day is abc,
  // but the empty start is reported. An end of 24:01 or 24:15 is refused, while 24:00 itself is
  // accepted further down.
  const RefusalCase cases[] = {
      {"all empty",
       {"", "", "", ""},
       EntryCheckResult::kMissing,
       {u"勤務時間の入力がありません。"_s, kStop}},
      {"day empty",
       {"", "09:00", "10:00", "01:00"},
       EntryCheckResult::kMissing,
       {u"日付の入力がありません。"_s, kStop}},
      {"start empty",
       {"2024/05/10", "", "10:00", "01:00"},
       EntryCheckResult::kMissing,
       {u"開始時刻の入力がありません。"_s, kStop}},
      {"start and end empty",
       {"2024/05/10", "", "", "01:00"},
       EntryCheckResult::kMissing,
       {u"終了時刻の入力がありません。"_s, kStop}},
      {"day abc",
       {"abc", "09:00", "10:00", "01:00"},
       EntryCheckResult::kUnreadable,
       {u"abc は不適切な日付です。"_s, kStop}},
      {"month 13",
       {"2024/13/01", "09:00", "10:00", "01:00"},
       EntryCheckResult::kUnreadable,
       {u"2024/13/01 は不適切な日付です。"_s, kStop}},
      {"february 30",
       {"2024/02/30", "09:00", "10:00", "01:00"},
       EntryCheckResult::kUnreadable,
       {u"2024/02/30 は不適切な日付です。"_s, kStop}},
      {"start 25:00",
       {"2024/05/10", "25:00", "10:00", "01:00"},
       EntryCheckResult::kUnreadable,
       {u"25:00 は不適切な時刻です。"_s, kStop}},
      {"end 24:15",
       {"2024/05/10", "09:00", "24:15", "01:00"},
       EntryCheckResult::kUnreadable,
       {u"24:15 は不適切な時刻です。"_s, kStop}},
      {"end 24:01",
       {"2024/05/10", "09:00", "24:01", "15:00"},
       EntryCheckResult::kUnreadable,
       {u"24:01 は不適切な時刻です。"_s, kStop}},
      {"start and end bad",
       {"2024/05/10", "25:00", "abc", "01:00"},
       EntryCheckResult::kUnreadable,
       {u"abc は不適切な時刻です。"_s, kStop}},
      {"work 24:15",
       {"2024/05/10", "09:00", "10:00", "24:15"},
       EntryCheckResult::kUnreadable,
       {u"24:15 は不適切な時間です。"_s, kStop}},
      {"work abc",
       {"2024/05/10", "09:00", "10:00", "abc"},
       EntryCheckResult::kUnreadable,
       {u"abc は不適切な時間です。"_s, kStop}},
      {"empty wins over unreadable",
       {"abc", "", "10:00", "01:00"},
       EntryCheckResult::kMissing,
       {u"開始時刻の入力がありません。"_s, kStop}},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder keeps its boxes from case to case; cleared here, the count of one below belongs
    // to this case.
    program.Messages().ClearBoxes();
    SetLabels(c.input[0], c.input[1], c.input[2], c.input[3]);
    program.Messages().Answer(MsgResult::Ok);
    EXPECT_EQ(ValidateEntryTimes(program.State(), controls), c.result);
    ASSERT_EQ(program.Messages().Boxes().size(), 1u);
    const RecordedBox& box = program.Messages().Last();
    EXPECT_EQ(box.lines, c.lines);
    EXPECT_EQ(box.icon, MsgIcon::Stop);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.title, u"ぽのろノクタ管理"_s);
    EXPECT_EQ(program.State().MsgAnswer, MsgResult::Ok);
    // Values that did read are not rounded or reformatted either when another one is refused.
    EXPECT_EQ(Labels(), c.input) << "nothing on the screen changes";
    EXPECT_EQ(GridRows(), QStringList({"前の値", "前の値", "前の値", "前の値"}));
  }
}

// Also used for inconsistent times. There `shown` describes the labels alone, because the grid
// keeps its former values.
struct AcceptCase {
  const char* name;
  QStringList input;
  QStringList shown;  // labels afterwards, also copied into rows 9, 10, 11, 14
};

// The start is rounded down and the end up, and the working time is compared after that: 09:07 to
// 17:52 becomes 09:00 to 18:00, which agrees with 9:00 although the typed times are 8:45 apart.
TEST_F(EntryCheckTest, RoundsToQuarterHoursAndCopiesTheValuesIntoTheGrid) {
  // At the end of the day 23:59 gives a start of 23:45 and an end of 24:00, not 00:00 of the next
  // day. Seconds are dropped from the start: 09:00:30 is 09:00.
  const AcceptCase cases[] = {
      {"rounded both ways",
       {"2024/05/10", "09:07", "17:52", "9:00"},
       {"2024/05/10", "09:00", "18:00", "09:00"}},
      {"rounding makes them agree",
       {"2024/05/10", "09:10", "10:50", "2:00"},
       {"2024/05/10", "09:00", "11:00", "02:00"}},
      {"end rounds up to 24:00",
       {"2024/05/10", "00:00", "23:50", "24:00"},
       {"2024/05/10", "00:00", "24:00", "24:00"}},
      {"short forms",
       {"2024/5/1", "9:45", "10:0", "0:15"},
       {"2024/05/01", "09:45", "10:00", "00:15"}},
      {"full-width date",
       {"２０２４／０５／１０", "09:00", "09:15", "00:15"},
       {"2024/05/10", "09:00", "09:15", "00:15"}},
      {"seconds",
       {"2024/05/10", "09:00:30", "09:15:00", "00:15"},
       {"2024/05/10", "09:00", "09:15", "00:15"}},
      {"ends at midnight, as a stored end of 1440 shows",
       {"2024/05/10", "09:00", "24:00", "15:00"},
       {"2024/05/10", "09:00", "24:00", "15:00"}},
      {"last quarter hour",
       {"2024/05/10", "23:59", "23:59", "00:15"},
       {"2024/05/10", "23:45", "24:00", "00:15"}},
  };
  for (const AcceptCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetLabels(c.input[0], c.input[1], c.input[2], c.input[3]);
    EXPECT_EQ(ValidateEntryTimes(program.State(), controls), EntryCheckResult::kAccepted);
    EXPECT_EQ(Labels(), c.shown);
    // Labels and grid must hold the same normalised texts, with leading zeros and half-width
    // digits.
    EXPECT_EQ(GridRows(), c.shown);
  }
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(EntryCheckTest, RefusesAWorkingTimeThatIsNotEndMinusStart) {
  // The end is not moved to the next day: 23:00 to 01:00 is a negative span and never equals
  // 02:00. The working time itself is not rounded, so 00:10 stays and disagrees with the 15
  // minutes between 09:00 and the rounded 09:15.
  const AcceptCase cases[] = {
      {"too long",
       {"2024/05/10", "09:00", "10:00", "02:00"},
       {"2024/05/10", "09:00", "10:00", "02:00"}},
      {"across midnight",
       {"2024/05/10", "23:00", "01:00", "02:00"},
       {"2024/05/10", "23:00", "01:00", "02:00"}},
      {"reformatted first",
       {"2024/5/10", "9:05", "9:50", "2:0"},
       {"2024/05/10", "09:00", "10:00", "02:00"}},
      {"not in quarter hours",
       {"2024/05/10", "09:00", "09:10", "00:10"},
       {"2024/05/10", "09:00", "09:15", "00:10"}},
  };
  for (const AcceptCase& c : cases) {
    SCOPED_TRACE(c.name);
    program.Messages().ClearBoxes();
    SetLabels(c.input[0], c.input[1], c.input[2], c.input[3]);
    program.Messages().Answer(MsgResult::Ok);
    EXPECT_EQ(ValidateEntryTimes(program.State(), controls), EntryCheckResult::kInconsistent);
    ASSERT_EQ(program.Messages().Boxes().size(), 1u);
    const RecordedBox& box = program.Messages().Last();
    EXPECT_EQ(box.lines, QStringList({u"開始と終了の時刻および勤務時間の関係が"_s,
                                      u"不整合です。お手数ですが見直しをお願いいたします。"_s,
                                      u"次の日にまたがる登録は出来ません。分は15分単位です。"_s}));
    EXPECT_EQ(box.icon, MsgIcon::Stop);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    // The labels are rewritten before the times are compared, so they show the rounded values even
    // on refusal, whereas the grid is filled afterwards.
    EXPECT_EQ(Labels(), c.shown) << "the labels show the rounded values";
    EXPECT_EQ(GridRows(), QStringList({"前の値", "前の値", "前の値", "前の値"}));
  }
}

TEST(ReadDateTimeValueTest, ReadsDatesTimesAndBoth) {
  // A date alone gets the time 00:00. A time alone gets 1899/12/30, day zero of the Visual Basic
  // date count, so a caller can tell it from a real day. 24:00 does not read here, and a caller
  // that accepts it has to treat it separately.
  struct Case {
    QString text;
    bool reads;
    QDate date;
    QTime time;
  } cases[] = {
      {"2024/05/10", true, QDate(2024, 5, 10), QTime(0, 0)},
      {"2024-5-1", true, QDate(2024, 5, 1), QTime(0, 0)},
      {"2024年5月1日", true, QDate(2024, 5, 1), QTime(0, 0)},
      {"10:30", true, QDate(1899, 12, 30), QTime(10, 30)},
      {"2024/05/10 10:30", true, QDate(2024, 5, 10), QTime(10, 30)},
      {" 2024/05/10 ", true, QDate(2024, 5, 10), QTime(0, 0)},
      {"24:00", false, {}, {}},
      {"23:60", false, {}, {}},
      {"2024/05-10", false, {}, {}},
      {"任意入力", false, {}, {}},
      {"", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const auto value = ReadDateTimeValue(c.text);
    // Asserted rather than expected, so that the test stops here and does not read a value that is
    // absent.
    ASSERT_EQ(value.has_value(), c.reads);
    if (!value) continue;
    EXPECT_EQ(value->date, c.date);
    EXPECT_EQ(value->time, c.time);
  }
}

}  // namespace
