/*
 * Checks the comparison of two closing months of an entry list. The smaller tests cover the steps
 * before it: building a month's date range from a closing day, listing the months on offer,
 * reading a chosen month and preselecting two. The table tests turn Entry values into a grid with
 * EntryListOf, pass it to BuildMonthComparison with two ranges, and compare the resulting rows as
 * joined texts through Lines. A range that is no pair of real dates yields a refusal text and no
 * cells.
 */
#include "reports/month_comparison.h"

#include <gtest/gtest.h>

#include "core/entry_items.h"
#include "platform/grid_model.h"
#include "platform/runtime_error.h"

namespace {

// Tests fill this by position, so the order of the fields matters: the last four are all texts,
// and swapping two would still compile while moving values to another key.
struct Entry {
  QString day;
  int minutes;
  QString 大分類 = "大A";
  QString 中分類 = "中A";
  QString ノクタ = "ノA";
  QString プロジェクト = "PJ";
};

// The entry list's store: a position column and the 20 item columns, headers in row 0.
grid_detail::GridStore EntryListOf(const std::vector<Entry>& entries) {
  grid_detail::GridStore list;
  list.SetCols(kEntryItemCount + 1);
  list.SetRows(int(entries.size()) + 1);
  for (int c = 1; c <= kEntryItemCount; ++c) list.SetText(0, c, EntryItemNames()[std::size_t(c)]);
  for (int r = 1; r <= int(entries.size()); ++r) {
    const Entry& e = entries[std::size_t(r - 1)];
    list.SetText(r, 0, QString::number(r));
    list.SetText(r, item::k大分類, e.大分類);
    list.SetText(r, item::k中分類, e.中分類);
    list.SetText(r, item::kノクタ, e.ノクタ);
    list.SetText(r, item::kプロジェクト, e.プロジェクト);
    list.SetText(r, item::k勤務日, e.day);
    // The minutes reach the list only as working-time text, so the comparison has to read them
    // back from it.
    list.SetText(r, item::k勤務時間, WorkingTimeText(e.minutes));
  }
  return list;
}

// These are the ranges for closing day 20. May begins the day after April ends, so no entry falls
// into both.
const MonthRange kApril{"2020/03/21", "2020/04/20"};
const MonthRange kMay{"2020/04/21", "2020/05/20"};

// Rows of a comparison as "column 1|2|3|4|5" texts, from `first` to `last`.
std::vector<QString> Lines(const MonthComparison& c, std::size_t first, std::size_t last) {
  // Both ends are inclusive, and `last` may lie past the table: missing rows then make the result
  // shorter. The seventh column is left out of the text.
  std::vector<QString> lines;
  for (std::size_t r = first; r <= last && r < c.cells.size(); ++r) {
    const auto& row = c.cells[r];
    lines.push_back(row[0] + "|" + row[1] + "|" + row[2] + "|" + row[3] + "|" + row[4] + "|" +
                    row[5]);
  }
  return lines;
}

// The start is the day after the closing day in the month before, put together as text without a
// check against the calendar. That is how 2021/02/29 and 2021/03/00 can come out. January takes
// its start from December of the previous year.
TEST(MonthComparisonTest, ClosingMonthRanges) {
  const struct {
    QDate month;
    int closingDay;
    const char* start;
    const char* end;
  } cases[] = {
      {QDate(2020, 4, 1), 20, "2020/03/21", "2020/04/20"},
      {QDate(2021, 1, 1), 5, "2020/12/06", "2021/01/05"},
      {QDate(2021, 3, 1), 28, "2021/02/29", "2021/03/28"},  // no date; the comparison refuses it
      {QDate(2021, 3, 1), 0, "2021/02/01", "2021/03/00"},
  };
  for (const auto& c : cases) {
    const MonthRange range = ClosingMonthRange(c.month, c.closingDay);
    EXPECT_EQ(range.start, QString::fromUtf8(c.start));
    EXPECT_EQ(range.end, QString::fromUtf8(c.end));
  }
  EXPECT_EQ(ClosingDayNumber("20"), 20);
  // Text that is no number counts as closing day 0, which leads to the 2021/03/00 kind of range
  // above.
  EXPECT_EQ(ClosingDayNumber("abc"), 0);
}

// The days within the months play no part, and the latest month is left out, so two dates in one
// month give an empty list. The third range shows the step over the end of a year.
TEST(MonthComparisonTest, MonthListsRunFromTheEarliestMonthToTheOneBeforeTheLatest) {
  const struct {
    const char* earliest;
    const char* latest;
    std::vector<QString> months;
  } cases[] = {
      {"2020/01/15", "2020/04/03", {"2020/01", "2020/02", "2020/03"}},
      {"2020/01/15", "2020/05/03", {"2020/01", "2020/02", "2020/03", "2020/04"}},
      {"2020/01/02", "2020/01/30", {}},
      {"2020/11/30", "2021/02/01", {"2020/11", "2020/12", "2021/01"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ComparisonMonths(c.earliest, c.latest), c.months) << c.earliest;
  // Text that is no date raises a type mismatch instead of giving an empty list. ADD_FAILURE does
  // not leave the test, so the second text is tried even if the first raises nothing.
  for (const char* bad : {"", "abc"}) {
    try {
      ComparisonMonths(bad, "2020/04/03");
      ADD_FAILURE() << bad;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), errnum::kTypeMismatch);
    }
  }
}

// A month is read as its first day, with or without the leading zero. Text that is no month reads
// as nothing, and MonthCaption then returns it unchanged, so the prompt can pass through it.
TEST(MonthComparisonTest, MonthTextsAndCaptions) {
  EXPECT_EQ(ReadMonthText("2020/04"), QDate(2020, 4, 1));
  EXPECT_EQ(ReadMonthText("2020/4"), QDate(2020, 4, 1));
  EXPECT_FALSE(ReadMonthText("比較年月を選択"));
  EXPECT_FALSE(ReadMonthText("2020/13"));
  EXPECT_EQ(MonthCaption("2020/04"), "2020年04月度");
  EXPECT_EQ(MonthCaption("比較年月を選択"), "比較年月を選択");
}

// The text is brought to yyyy/MM before it is looked up, so blanks, a day part or a missing zero
// do no harm. Unreadable text gets the request to choose, worded by comparedList; a readable month
// outside the list is named in its refusal. A refusal leaves month and range empty.
TEST(MonthComparisonTest, AChosenMonthMustBeListed) {
  const std::vector<QString> listed = {"2020/01", "2020/02", "2020/03"};
  const struct {
    const char* text;
    bool comparedList;
    const char* refusal;
    const char* month;
    const char* start;
  } cases[] = {
      {"2020/02", false, "", "2020/02", "2020/01/21"},
      {"2020/2", true, "", "2020/02", "2020/01/21"},  // typed without the zero
      {" 2020/03/15 ", false, "", "2020/03", "2020/02/21"},
      {"比較年月を選択", false, "比較される月を選択してください。", "", ""},
      {"", true, "  比較する月を選択してください。", "", ""},
      {"2020/13", true, "  比較する月を選択してください。", "", ""},
      {"2020/04", false, "2020/04 は一覧にない年月です。比較する年月は一覧から選択してください。",
       "", ""},
      {" 2019/12", true, "2019/12 は一覧にない年月です。比較する年月は一覧から選択してください。",
       "", ""},
  };
  for (const auto& c : cases) {
    const MonthChoice choice = ChooseListedMonth(c.text, listed, 20, c.comparedList);
    EXPECT_EQ(choice.refusal, QString::fromUtf8(c.refusal)) << c.text;
    EXPECT_EQ(choice.month, QString::fromUtf8(c.month)) << c.text;
    EXPECT_EQ(choice.range.start, QString::fromUtf8(c.start)) << c.text;
  }
  // With closing day 20 the range for 2020/03 runs from 2020/02/21 to this day.
  EXPECT_EQ(ChooseListedMonth("2020/03", listed, 20, false).range.end, "2020/03/20");
  EXPECT_FALSE(ChooseListedMonth("2020/01", {}, 20, false).refusal.isEmpty());
}

// Three listed months still give no preselection; from four, the last two are taken with the older
// one first.
TEST(MonthComparisonTest, FourListedMonthsPreselectTheLastTwo) {
  EXPECT_FALSE(PreselectedMonths({}));
  EXPECT_FALSE(PreselectedMonths({"2020/01", "2020/02", "2020/03"}));
  const auto four = PreselectedMonths({"2020/01", "2020/02", "2020/03", "2020/04"});
  ASSERT_TRUE(four);
  EXPECT_EQ(four->first, "2020/03");
  EXPECT_EQ(four->second, "2020/04");
}

// The base range is tested first, so two bad ranges give the base message. A date must exist in
// the calendar: 2020/04/31 is refused like an empty text.
TEST(MonthComparisonTest, RangesThatAreNoDatesAreRefusedInTheirOrder) {
  const MonthRange bad{"", ""};
  const MonthRange feb29{"2021/02/29", "2021/03/28"};
  const struct {
    MonthRange base, compared;
    const char* refusal;
  } cases[] = {
      {bad, kApril, "比較される月を選択してください。"},
      {kApril, bad, "  比較する月を選択してください。"},
      {bad, bad, "比較される月を選択してください。"},
      {kApril, feb29, "  比較する月を選択してください。"},
      {{"2020/03/21", "2020/04/31"}, kApril, "比較される月を選択してください。"},
  };
  // The list does hold an entry inside April, so a refusal here comes from the ranges and not from
  // a lack of data.
  const grid_detail::GridStore list = EntryListOf({{"2020/04/01", 60}});
  for (const auto& c : cases) {
    const MonthComparison result = BuildMonthComparison(list, c.base, c.compared, "", "");
    EXPECT_EQ(result.refusal, QString::fromUtf8(c.refusal));
    EXPECT_TRUE(result.cells.empty());
  }
}

// Each of the four keys gets a level row, its numbered values, a sum and an empty row. The ratio
// is the second month over the first and stays empty when either is 0. The sum 345 / 200 is 172.5%
// and is written 172%, the half going to even.
TEST(MonthComparisonTest, TableOfTwoMonths) {
  std::vector<Entry> entries = {
      {"2020/04/20", 120, "開発", "中1", "未選択", "PJ1"},  // last day of April's range
      {"2020/03/21", 80, "開発", "中2", "N1", "PJ1"},       // first day
      {"2020/03/20", 999, "除外", "中9", "N9", "PJ9"},      // before the range
      {"2020/04/21", 300, "開発", "中1", "N1", "PJ1"},      // May
      {"2020/05/01", 45, "会議", "未選択", "N1", "PJ2"},    // May only
  };
  const MonthComparison c =
      BuildMonthComparison(EntryListOf(entries), kApril, kMay, "2020/04", "2020/05");
  ASSERT_TRUE(c.refusal.isEmpty());
  EXPECT_EQ(c.cells[0][1], "業務内容");
  EXPECT_EQ(c.cells[0][2], "作業時間(分)");
  EXPECT_EQ(c.cells[0][3], "作業時間(分)");
  EXPECT_EQ(c.cells[0][4], "増減(分)");
  EXPECT_EQ(c.cells[0][5], "比率%");
  EXPECT_EQ(c.cells[1][2], "2020年04月度");
  EXPECT_EQ(c.cells[1][3], "2020年05月度");
  const std::vector<QString> expected = {
      "|大分類|2020年04月度|2020年05月度||",
      "1|開発|200|300|100|150%",
      "2|会議|0|45|45|",
      "|合計|200|345|145|172%",
      "|||||",
      "|中分類||||",
      "1|中1|120|300|180|250%",
      "2|中2|80|0|-80|",
      "|合計|200|300|100|150%",  // 会議 is 未選択 here: in no row and not in the total
      "|||||",
      "|ノクタ||||",
      "1|N1|80|345|265|431%",  // the 未選択 of April is left out
      "|合計|80|345|265|431%",
      "|||||",
      "|プロジェクト||||",
      "1|PJ1|200|300|100|150%",
      "2|PJ2|0|45|45|",
      "|合計|200|345|145|172%",
      "|||||",
  };
  EXPECT_EQ(Lines(c, 1, c.cells.size() - 1), expected);
  // The first level has two values, so its sum is in row 4, the empty row is 5 and the next level
  // starts in row 6.
  EXPECT_EQ(c.levelRows, (std::vector<int>{1, 6, 11, 15}));
  EXPECT_EQ(c.keyRows, (std::vector<int>{2, 3, 7, 8, 12, 16, 17}));
}

// An entry inside both ranges must count on both sides. An unchanged value is written as 0 and
// 100%, not left empty.
TEST(MonthComparisonTest, TheSameMonthTwiceGivesNoChange) {
  const MonthComparison c =
      BuildMonthComparison(EntryListOf({{"2020/04/01", 90}, {"2020/04/02", 30, "別"}}), kApril,
                           kApril, "2020/04", "2020/04");
  EXPECT_EQ(Lines(c, 2, 4), (std::vector<QString>{"1|大A|90|90|0|100%", "2|別|30|30|0|100%",
                                                  "|合計|120|120|0|100%"}));
}

// An empty key gets a numbered row of its own, unlike 未選択, which is left out. Rows follow the
// order in which the keys appear, not their size: the star comes last although its 40 minutes are
// the most.
TEST(MonthComparisonTest, KeysHoldingAStarOrEmptyAreKeysOfTheirOwn) {
  const MonthComparison c = BuildMonthComparison(EntryListOf({{"2020/04/01", 30, "A*B"},
                                                              {"2020/04/02", 20, "B"},
                                                              {"2020/04/03", 10, ""},
                                                              {"2020/04/25", 40, "*"}}),
                                                 kApril, kMay, "", "");
  EXPECT_EQ(Lines(c, 2, 6),
            (std::vector<QString>{"1|A*B|30|0|-30|", "2|B|20|0|-20|", "3||10|0|-10|",
                                  "4|*|0|40|40|", "|合計|60|40|-20|67%"}));
}

TEST(MonthComparisonTest, AMonthFullOfQuarterHoursIsCompared) {
  // 31 days of 96 quarter-hour entries: more entries than a fixed month table of 2880 held.
  std::vector<Entry> entries;
  // Day 0 is 21 March and day 30 is 20 April, so the 31 × 96 = 2976 entries fill April's range
  // exactly.
  for (int d = 0; d < 31; ++d)
    for (int q = 0; q < 96; ++q)
      entries.push_back({QDate(2020, 3, 21).addDays(d).toString("yyyy/MM/dd"), 15});
  const MonthComparison c = BuildMonthComparison(EntryListOf(entries), kApril, kMay, "", "");
  EXPECT_EQ(c.cells[2][2], "44,640");  // 31 × 96 × 15
}

// A fall carries both the minus sign and the separator. Ratios can pass a thousand as well: 900 /
// 15 is 60 times, written 6,000%. In the sum, 900 / 5,820 is 15.46% and gives 15%.
TEST(MonthComparisonTest, MinutesAndRatiosAreWrittenWithThousandsSeparators) {
  const MonthComparison c = BuildMonthComparison(EntryListOf({{"2020/04/01", 4320, "大A"},
                                                              {"2020/04/02", 1485, "大B"},
                                                              {"2020/04/03", 15, "大C"},
                                                              {"2020/04/25", 900, "大C"}}),
                                                 kApril, kMay, "", "");
  EXPECT_EQ(Lines(c, 2, 5),
            (std::vector<QString>{"1|大A|4,320|0|-4,320|", "2|大B|1,485|0|-1,485|",
                                  "3|大C|15|900|885|6,000%", "|合計|5,820|900|-4,920|15%"}));
}

// Two keys take 600 different values while the other two keep a single one, which makes 1202 key
// rows.
TEST(MonthComparisonTest, MoreKeysThanAThousandRowsHoldAreAllListed) {
  std::vector<Entry> entries;
  for (int k = 0; k < 600; ++k) {
    const QString n = QString::number(k);
    entries.push_back({"2020/04/01", 15, "大" + n, "中", "ノ" + n, "PJ"});
  }
  const MonthComparison c = BuildMonthComparison(EntryListOf(entries), kApril, kMay, "", "");
  // Row 0, then level, sum and empty row for each of four keys, then the key rows: 1 + 12 + 1202 =
  // 1215. The table must end there with no spare rows behind the last empty one.
  EXPECT_EQ(c.cells.size(), 1u + 4 * 3 + 600 + 1 + 600 + 1u);
  EXPECT_EQ(c.keyRows.size(), 1202u);
  EXPECT_EQ(c.cells.back(), (std::array<QString, 7>{}));
  EXPECT_EQ(c.cells[c.cells.size() - 2][1], "合計");
}

}  // namespace
