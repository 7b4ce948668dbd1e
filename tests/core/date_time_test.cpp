#include "core/date_time.h"

#include <gtest/gtest.h>

#include "core/entry_items.h"
#include "core/shared_state.h"
#include "support/test_program.h"

using namespace Qt::StringLiterals;

namespace {

// The one box a helper shows for a refused value: the text, OK, no icon, the program's title.
void ExpectSingleMessage(TestProgram& program, const QString& text) {
  const auto& boxes = program.Messages().Boxes();
  // Leaves this helper before boxes[0] is read from an empty list. Only the helper returns; the
  // calling test goes on.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, text);
  EXPECT_EQ(boxes[0].icon, MsgIcon::None);
  EXPECT_EQ(boxes[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(boxes[0].title, u"ぽのろノクタ管理"_s);
  EXPECT_EQ(boxes[0].timeoutMs, 0);
}

// One call of DateToDayNumber with its three visible results: the number, the argument as it was
// left, and the message. They are separate fields because a refused value can still be rewritten.
struct DateCase {
  QString value;
  QString rewritten;          // the argument afterwards
  std::optional<int> number;  // nullopt: refused
  QString message;            // the box shown, empty for none
};

// GoogleTest finds this through the type's namespace and prints the text for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const DateCase& c, std::ostream* os) {
  *os << '"' << c.value.toStdString() << '"';
}

class DateToDayNumberTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateToDayNumberTest, ConvertsOrRefusesWithItsMessage) {
  const DateCase& c = GetParam();
  TestProgram program;
  // An answer is queued only where a box is expected, and it has to be there before the call that
  // opens the box.
  if (!c.message.isEmpty()) program.Messages().Answer(MsgResult::Ok);
  QString value = c.value;
  EXPECT_EQ(DateToDayNumber(program.State(), value), c.number);
  EXPECT_EQ(value, c.rewritten);
  if (c.message.isEmpty()) {
    EXPECT_TRUE(program.Messages().Boxes().empty());
  } else {
    ExpectSingleMessage(program, c.message);
  }
}

// A message is the refused text followed by one of these endings. For an empty value nothing
// stands in front, so the message begins with the blank.
const QString kNotDate = u" は日付データではありません。"_s;
const QString kTooLate = u" は日付範囲 2035/12/31 を超えています。"_s;
const QString kTooEarly = u" は日付範囲 2011/01/01 以下です。"_s;

// Both ends of the range are accepted. The numbers can be checked by hand: 2020/03/01 is 31 + 29 =
// 60, and 2024/02/29 is 1461 days for the four years from 2020, plus 31 + 28, which makes 1520.
// Slashes, hyphens, dots and the kanji form are read, with one or two digits for month and day, in
// half or full width and with blanks around them, and come back as yyyy/MM/dd.
INSTANTIATE_TEST_SUITE_P(
    Accepted, DateToDayNumberTest,
    ::testing::Values(DateCase{u"2020/01/01"_s, u"2020/01/01"_s, 0, {}},
                      DateCase{u"2020/01/02"_s, u"2020/01/02"_s, 1, {}},
                      DateCase{u"2019/12/31"_s, u"2019/12/31"_s, -1, {}},
                      DateCase{u"2020/03/01"_s, u"2020/03/01"_s, 60, {}},
                      DateCase{u"2024/02/29"_s, u"2024/02/29"_s, 1520, {}},
                      DateCase{u"2035/12/31"_s, u"2035/12/31"_s, 5843, {}},
                      DateCase{u"2011/01/01"_s, u"2011/01/01"_s, -3287, {}},
                      DateCase{u"2020/1/2"_s, u"2020/01/02"_s, 1, {}},
                      DateCase{u"2020-1-2"_s, u"2020/01/02"_s, 1, {}},
                      DateCase{u"2020-01-02"_s, u"2020/01/02"_s, 1, {}},
                      DateCase{u"2020.1.2"_s, u"2020/01/02"_s, 1, {}},
                      DateCase{u"2020年1月2日"_s, u"2020/01/02"_s, 1, {}},
                      DateCase{u"２０２０／０１／０２"_s, u"2020/01/02"_s, 1, {}},
                      DateCase{u"２０２０年１２月３１日"_s, u"2020/12/31"_s, 365, {}},
                      DateCase{u" 2020/01/02　"_s, u"2020/01/02"_s, 1, {}}));

// Real dates outside the range are normalised before they are refused, and the message quotes the
// new form: "2036-1-1" leaves "2036/01/01" in the argument and in the box. 2010/12/31 is the last
// day that is too early.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, DateToDayNumberTest,
    ::testing::Values(
        DateCase{u"2036/01/01"_s, u"2036/01/01"_s, std::nullopt, u"2036/01/01"_s + kTooLate},
        DateCase{u"2036-1-1"_s, u"2036/01/01"_s, std::nullopt, u"2036/01/01"_s + kTooLate},
        DateCase{u"9999/12/31"_s, u"9999/12/31"_s, std::nullopt, u"9999/12/31"_s + kTooLate},
        DateCase{u"2010/12/31"_s, u"2010/12/31"_s, std::nullopt, u"2010/12/31"_s + kTooEarly},
        DateCase{u"2010年12月31日"_s, u"2010/12/31"_s, std::nullopt, u"2010/12/31"_s + kTooEarly},
        DateCase{u"0001/01/01"_s, u"0001/01/01"_s, std::nullopt, u"0001/01/01"_s + kTooEarly}));

// A text that is no date stays untouched in the argument. Impossible days are refused and not
// rolled over, so 2023/02/29 does not become 2023/03/01. The two separators must be the same, the
// year needs four digits, month and day take at most two, the kanji form needs its closing 日, and
// a time after the date is not accepted.
INSTANTIATE_TEST_SUITE_P(
    NotDates, DateToDayNumberTest,
    ::testing::Values(
        DateCase{u"abc"_s, u"abc"_s, std::nullopt, u"abc"_s + kNotDate},
        DateCase{QString(), QString(), std::nullopt, kNotDate},
        DateCase{u"2023/02/29"_s, u"2023/02/29"_s, std::nullopt, u"2023/02/29"_s + kNotDate},
        DateCase{u"2020/13/01"_s, u"2020/13/01"_s, std::nullopt, u"2020/13/01"_s + kNotDate},
        DateCase{u"2020/04/31"_s, u"2020/04/31"_s, std::nullopt, u"2020/04/31"_s + kNotDate},
        DateCase{u"2020/00/10"_s, u"2020/00/10"_s, std::nullopt, u"2020/00/10"_s + kNotDate},
        DateCase{u"20/1/1"_s, u"20/1/1"_s, std::nullopt, u"20/1/1"_s + kNotDate},
        DateCase{u"2020-01/02"_s, u"2020-01/02"_s, std::nullopt, u"2020-01/02"_s + kNotDate},
        DateCase{u"2020/001/02"_s, u"2020/001/02"_s, std::nullopt, u"2020/001/02"_s + kNotDate},
        DateCase{u"2020/01/02 10:00"_s, u"2020/01/02 10:00"_s, std::nullopt,
                 u"2020/01/02 10:00"_s + kNotDate},
        DateCase{u"2020年1月2"_s, u"2020年1月2"_s, std::nullopt, u"2020年1月2"_s + kNotDate},
        DateCase{u"20200102"_s, u"20200102"_s, std::nullopt, u"20200102"_s + kNotDate},
        DateCase{u"０"_s, u"０"_s, std::nullopt, u"０"_s + kNotDate}));

TEST(DateToDayNumber, EveryStoredDayRoundTrips) {
  TestProgram program;
  // The last value is left out. A round trip holds only for days that both directions take: 5844
  // gives 2036/01/01, which DateToDayNumber refuses as too late.
  for (int n = kFirstDay; n < kLastDay; ++n) {
    QString text = DayNumberToDate(n);
    // ASSERT ends the test at the first wrong day, so one mistake does not report thousands of
    // days.
    ASSERT_EQ(DateToDayNumber(program.State(), text), n) << text.toStdString();
    ASSERT_EQ(DateOfDayNumber(n), DayZero().addDays(n));
    ASSERT_EQ(DayNumberOf(DateOfDayNumber(n)), n);
  }
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

// The range here differs from that of DateToDayNumber. Days before 2020/01/01 have negative
// numbers there but give an empty text here, while 5844 gives a date here that is refused there. A
// caller has to expect an empty text.
TEST(DayNumberToDate, GivesADateOnlyWithinTheTableRange) {
  const std::pair<int, QString> cases[] = {
      {0, u"2020/01/01"_s},    {1, u"2020/01/02"_s},    {59, u"2020/02/29"_s},
      {5843, u"2035/12/31"_s}, {5844, u"2036/01/01"_s}, {-1, QString()},
      {5845, QString()},       {-999, QString()},       {-3287, QString()},
  };
  for (const auto& [number, expected] : cases) {
    EXPECT_EQ(DayNumberToDate(number), expected) << number;
  }
  EXPECT_EQ(DayZero(), QDate(2020, 1, 1));
  // DayNumberOf goes below zero without a limit at DayZero: the nine years from 2011 hold two leap
  // days, so 9 * 365 + 2 = 3287 days lie between.
  EXPECT_EQ(DayNumberOf(QDate(2011, 1, 1)), -3287);
}

// The year is padded to four digits, so 999 becomes "0999". An invalid QDate, such as one built
// from 2023/02/29, gives an empty text.
TEST(DateText, WritesEveryDateAsYearMonthDayWithSlashes) {
  const std::pair<QDate, QString> cases[] = {
      {QDate(2020, 1, 1), u"2020/01/01"_s},
      {QDate(2024, 2, 29), u"2024/02/29"_s},
      {QDate(1899, 12, 30), u"1899/12/30"_s},
      {QDate(999, 3, 4), u"0999/03/04"_s},
      {QDate(), QString()},
      {QDate(2023, 2, 29), QString()},
  };
  for (const auto& [date, expected] : cases)
    EXPECT_EQ(DateText(date), expected) << expected.toStdString();
  // Written by hand for speed: it must agree with the platform's formatting on every day the
  // program handles.
  for (QDate d(2011, 1, 1); d <= QDate(2036, 1, 1); d = d.addDays(1)) {
    ASSERT_EQ(DateText(d), d.toString(u"yyyy/MM/dd"_s));
  }
}

// Stricter than DateToDayNumber: single digits, blanks, hyphens and full-width digits are refused
// here. The function takes no state, so a refusal shows only as nullopt and not as a message.
TEST(ReadDateText, ReadsOnlyTheListForm) {
  const std::pair<QString, std::optional<QDate>> cases[] = {
      {u"2020/01/01"_s, QDate(2020, 1, 1)},
      {u"2024/02/29"_s, QDate(2024, 2, 29)},
      {u"2023/02/29"_s, std::nullopt},  // no such day
      {u"2020/1/1"_s, std::nullopt},
      {u" 2020/01/01"_s, std::nullopt},
      {u"2020-01-01"_s, std::nullopt},
      {u"2020/01/0x"_s, std::nullopt},
      {u"２０２０/01/01"_s, std::nullopt},
      {u"2020/13/01"_s, std::nullopt},
      {QString(), std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ReadDateText(text), expected) << text.toStdString();
  }
}

// A time alone also reads as a date and is replaced by day zero of the OLE date scale: "10:30"
// becomes "1899/12/30" and the time is lost. Texts that cannot be read come back unchanged, which
// makes a second call harmless.
TEST(AsDateText, ReformatsWhatReadsAsADateAndLeavesTheRest) {
  const std::pair<QString, QString> cases[] = {
      {u"2024/3/5"_s, u"2024/03/05"_s},
      {u"2024/03/05"_s, u"2024/03/05"_s},
      {u"2024年3月5日"_s, u"2024/03/05"_s},
      {u"10:30"_s, u"1899/12/30"_s},
      {u"abc"_s, u"abc"_s},
      {QString(), QString()},
      {u"2023/02/29"_s, u"2023/02/29"_s},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(AsDateText(text), expected) << text.toStdString();
  }
}

// What an input method writing kana gives for a typed number, date or time, in its half-width
// form; every other character, and the blanks around, stay as typed.
TEST(FoldTypedNumber, FoldsDigitsSignsAndSeparatorsAndLeavesTheRest) {
  const std::pair<QString, QString> cases[] = {
      {u"０１２３４５６７８９"_s, u"0123456789"_s},
      {u"２０２７／０１／２０"_s, u"2027/01/20"_s},
      {u"２０２７・０１・２０"_s, u"2027/01/20"_s},  // the slash key, kana on
      {u"2027･1･20"_s, u"2027/1/20"_s},              // the half-width middle dot
      {u"２０２７・１・２０　９：３０"_s, u"2027/1/20 9:30"_s},
      {u"９：３０"_s, u"9:30"_s},
      {u"－５"_s, u"-5"_s},
      {u"−５"_s, u"-5"_s},  // the minus sign U+2212
      {u"＋１２．５"_s, u"+12.5"_s},
      {u"１，０００"_s, u"1,000"_s},
      {u"２０２７－０１－２０"_s, u"2027-01-20"_s},
      {u"２０２７ー０１ー２０"_s, u"2027-01-20"_s},  // the hyphen key, kana on
      {u"2027ｰ1ｰ20"_s, u"2027-1-20"_s},
      {u"データー２"_s, u"データー2"_s},  // a long vowel after a kana stays
      {u"５０%"_s, u"50%"_s},             // mixed widths
      {u"2027/０1・2０"_s, u"2027/01/20"_s},
      {u" ３０　"_s, u" 30 "_s},                       // blanks are not trimmed
      {u"打ち合わせ・会議"_s, u"打ち合わせ・会議"_s},  // a dot between words stays
      {u"・２０２７・"_s, u"・2027・"_s},              // and one without digits on both sides
      {u"１・・２"_s, u"1・・2"_s},
      {u"５０％完了"_s, u"50％完了"_s},
      {u"abc"_s, u"abc"_s},
      {QString(), QString()},
  };
  for (const auto& [typed, folded] : cases) {
    EXPECT_EQ(FoldTypedNumber(typed), folded) << typed.toStdString();
  }
}

// The readers of dates and times read through the fold.
TEST(ReadDateTimeValue, ReadsADateTypedWithMiddleDots) {
  const auto value = ReadDateTimeValue(u"２０２６・１２・０１"_s);
  ASSERT_TRUE(value);
  EXPECT_EQ(value->date, QDate(2026, 12, 1));
  EXPECT_EQ(AsDateText(u" ２０２６・１２・０１ "_s), u"2026/12/01"_s);
  EXPECT_EQ(AsDateText(u"２０２６ー１２ー０１"_s), u"2026/12/01"_s);
}

// A time alone; a date, with or without a time, is none, whatever the date.
TEST(ReadTimeOfDay, ReadsATimeAloneAndNothingElse) {
  const std::pair<QString, std::optional<QTime>> cases[] = {
      {u"09:30"_s, QTime(9, 30)},
      {u"9:5"_s, QTime(9, 5)},
      {u"23:59:59"_s, QTime(23, 59, 59)},
      {u" １０：１５ "_s, QTime(10, 15)},
      {u"00:00"_s, QTime(0, 0)},
      {u"24:00"_s, std::nullopt},
      {u"09:60"_s, std::nullopt},
      {u"2020/01/02"_s, std::nullopt},
      {u"2020/01/02 09:30"_s, std::nullopt},
      {u"1899/12/30 09:30"_s, std::nullopt},
      {u"abc"_s, std::nullopt},
      {QString(), std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(ReadTimeOfDay(text), expected) << text.toStdString();
  }
}

// The end of the day that ReadTimeOfDay leaves unread, taken with the same blanks and full-width
// forms; the end texts that the screens write read back as it only at midnight.
TEST(IsEndOfDayText, TakesTwentyFourHundredAndNothingElse) {
  const std::pair<QString, bool> cases[] = {
      {u"24:00"_s, true},    {u" 24:00 "_s, true}, {u"　２４：００"_s, true},
      {u"00:00"_s, false},   {u"23:59"_s, false},  {u"24:15"_s, false},
      {u"2024:00"_s, false}, {u"24:00x"_s, false}, {u"2024/01/01 24:00"_s, false},
      {QString(), false},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(IsEndOfDayText(text), expected) << text.toStdString();
  }
  // 1440 minutes has to be written as the end of the day and 0 as its start. If EndTimeText
  // wrapped 1440 to 00:00, the two could not be told apart when read back.
  for (int minutes = 0; minutes <= 24 * 60; minutes += 15) {
    EXPECT_EQ(IsEndOfDayText(EndTimeText(minutes)), minutes == 24 * 60) << minutes;
  }
}

// One text with its result in both directions. A refused text leaves both results empty, since the
// minute is out of range whichever way it is rounded.
struct RoundCase {
  QString text;
  QString floor;  // empty: refused with a message
  QString ceil;
};

void PrintTo(const RoundCase& c, std::ostream* os) {
  *os << '"' << c.text.toStdString() << '"';
}

class QuarterHourTest : public ::testing::TestWithParam<RoundCase> {};

// The minute drops to a multiple of 15 and the hour stays: 09:44 gives 44 / 15 = 2 whole quarters,
// so 09:30.
TEST_P(QuarterHourTest, FloorRoundsDownWithinTheHour) {
  const RoundCase& c = GetParam();
  TestProgram program;
  if (c.floor.isEmpty()) program.Messages().Answer(MsgResult::Ok);
  EXPECT_EQ(FloorToQuarterHour(program.State(), c.text), c.floor);
  if (c.floor.isEmpty()) {
    ExpectSingleMessage(program, c.text + u" は想定していない値です。"_s);
  } else {
    EXPECT_TRUE(program.Messages().Boxes().empty());
  }
}

// A minute above 45 carries into the hour: 09:46 needs a fourth quarter, 60 minutes, so 10:00. The
// hour does not wrap at midnight: 23:46 gives 24:00 and 24:50 gives 25:00. A text already on a
// quarter stays where it is.
TEST_P(QuarterHourTest, CeilRoundsUpIntoTheNextHour) {
  const RoundCase& c = GetParam();
  TestProgram program;
  if (c.ceil.isEmpty()) program.Messages().Answer(MsgResult::Ok);
  EXPECT_EQ(CeilToQuarterHour(program.State(), c.text), c.ceil);
  if (c.ceil.isEmpty()) {
    ExpectSingleMessage(program, c.text + u" は想定していない値です。"_s);
  } else {
    EXPECT_TRUE(program.Messages().Boxes().empty());
  }
}

// A part that is not a number counts as zero without a message, so "abc" and an empty text give
// 00:00 and "10:xx" gives 10:00. Only a minute that reads as a number outside 0 to 59 is refused.
// Hours of 24 and more are taken.
INSTANTIATE_TEST_SUITE_P(Cases, QuarterHourTest,
                         ::testing::Values(RoundCase{u"00:00"_s, u"00:00"_s, u"00:00"_s},
                                           RoundCase{u"09:00"_s, u"09:00"_s, u"09:00"_s},
                                           RoundCase{u"09:01"_s, u"09:00"_s, u"09:15"_s},
                                           RoundCase{u"09:07"_s, u"09:00"_s, u"09:15"_s},
                                           RoundCase{u"09:14"_s, u"09:00"_s, u"09:15"_s},
                                           RoundCase{u"09:15"_s, u"09:15"_s, u"09:15"_s},
                                           RoundCase{u"09:16"_s, u"09:15"_s, u"09:30"_s},
                                           RoundCase{u"09:29"_s, u"09:15"_s, u"09:30"_s},
                                           RoundCase{u"09:30"_s, u"09:30"_s, u"09:30"_s},
                                           RoundCase{u"09:31"_s, u"09:30"_s, u"09:45"_s},
                                           RoundCase{u"09:44"_s, u"09:30"_s, u"09:45"_s},
                                           RoundCase{u"09:45"_s, u"09:45"_s, u"09:45"_s},
                                           RoundCase{u"09:46"_s, u"09:45"_s, u"10:00"_s},
                                           RoundCase{u"09:59"_s, u"09:45"_s, u"10:00"_s},
                                           RoundCase{u"23:46"_s, u"23:45"_s, u"24:00"_s},
                                           RoundCase{u"23:50"_s, u"23:45"_s, u"24:00"_s},
                                           RoundCase{u"24:00"_s, u"24:00"_s, u"24:00"_s},
                                           RoundCase{u"24:07"_s, u"24:00"_s, u"24:15"_s},
                                           RoundCase{u"24:10"_s, u"24:00"_s, u"24:15"_s},
                                           RoundCase{u"24:50"_s, u"24:45"_s, u"25:00"_s},
                                           RoundCase{u"9:07"_s, u"09:00"_s, u"09:15"_s},
                                           RoundCase{u"9:50"_s, u"09:45"_s, u"10:00"_s},
                                           RoundCase{u"abc"_s, u"00:00"_s, u"00:00"_s},
                                           RoundCase{u"10:xx"_s, u"10:00"_s, u"10:00"_s},
                                           RoundCase{QString(), u"00:00"_s, u"00:00"_s},
                                           RoundCase{u"09:60"_s, QString(), QString()},
                                           RoundCase{u"09:99"_s, QString(), QString()},
                                           RoundCase{u"09:-5"_s, QString(), QString()}));

// Minutes beyond a day move the date: 1455 is 1440 + 15, so 00:15 on the second day, and -15 is
// 23:45 on the day before.
TEST(MinutesToTime, CountsFromMidnightOfDayZero) {
  const std::pair<int, QDateTime> cases[] = {
      {0, QDateTime(QDate(2020, 1, 1), QTime(0, 0))},
      {570, QDateTime(QDate(2020, 1, 1), QTime(9, 30))},
      {1439, QDateTime(QDate(2020, 1, 1), QTime(23, 59))},
      {1440, QDateTime(QDate(2020, 1, 2), QTime(0, 0))},
      {1455, QDateTime(QDate(2020, 1, 2), QTime(0, 15))},
      {-15, QDateTime(QDate(2019, 12, 31), QTime(23, 45))},
  };
  for (const auto& [minutes, expected] : cases) {
    EXPECT_EQ(MinutesToTime(minutes), expected) << minutes;
  }
  // As a clock time, 1440 reads 00:00 again; the end of a day is visible only in the date part.
  EXPECT_EQ(MinutesToTime(1440).time().toString(u"hh:mm"_s), u"00:00"_s);
}

// The hour is floored while the remainder keeps its sign: -90 gives -2 for the hour and -90 % 60 =
// -30, hence "-2:-30". Neither part is padded, so 5 gives "0:5".
TEST(MinutesToHourText, FloorsTheHoursAndKeepsTheSignOfTheRemainder) {
  const std::pair<int, QString> cases[] = {
      {0, u"0:0"_s},    {5, u"0:5"_s},      {60, u"1:0"_s},     {480, u"8:0"_s},
      {495, u"8:15"_s}, {1440, u"24:0"_s},  {1455, u"24:15"_s}, {-30, u"-1:-30"_s},
      {-60, u"-1:0"_s}, {-90, u"-2:-30"_s}, {-1, u"-1:-1"_s},
  };
  for (const auto& [minutes, expected] : cases) {
    EXPECT_EQ(MinutesToHourText(minutes), expected) << minutes;
  }
}

// A time of day is rewritten as hh:mm and loses its seconds. Hours from 24 on are no time of day,
// so the text stays but still counts: 25:30 is 25 * 60 + 30 = 1530. An unreadable text gives 0,
// the same number as midnight, and no message.
TEST(TimeTextToMinutes, RewritesATimeOfDayAndReadsHoursAndMinutes) {
  struct Case {
    QString value;
    QString rewritten;
    int minutes;
  };
  const Case cases[] = {
      {u"00:15"_s, u"00:15"_s, 15},
      {u"09:30"_s, u"09:30"_s, 570},
      {u"9:30"_s, u"09:30"_s, 570},
      {u"9:5"_s, u"09:05"_s, 545},
      {u"23:59"_s, u"23:59"_s, 1439},
      {u"9:30:45"_s, u"09:30"_s, 570},
      {u"１０：１５"_s, u"10:15"_s, 615},
      {u" 08:45 "_s, u"08:45"_s, 525},
      {u"24:00"_s, u"24:00"_s, 1440},
      {u"25:30"_s, u"25:30"_s, 1530},
      {u"abc"_s, u"abc"_s, 0},
      {QString(), QString(), 0},
  };
  for (const Case& c : cases) {
    QString value = c.value;
    EXPECT_EQ(TimeTextToMinutes(value), c.minutes) << c.value.toStdString();
    EXPECT_EQ(value, c.rewritten) << c.value.toStdString();
  }
}

// The rounding and the conversion agree on every quarter hour of a day, 24:00 included.
TEST(QuarterHours, RoundTripThroughTextAndMinutes) {
  TestProgram program;
  // The bound is included, so the last round tests "24:00".
  for (int minutes = 0; minutes <= 1440; minutes += 15) {
    QString text = QStringLiteral("%1:%2")
                       .arg(minutes / 60, 2, 10, QChar(u'0'))
                       .arg(minutes % 60, 2, 10, QChar(u'0'));
    EXPECT_EQ(FloorToQuarterHour(program.State(), text), text);
    EXPECT_EQ(CeilToQuarterHour(program.State(), text), text);
    // Called last because it may rewrite text, which the two rounding checks need in its first
    // form.
    EXPECT_EQ(TimeTextToMinutes(text), minutes) << text.toStdString();
  }
}

}  // namespace
