/*
 * Checks the period arithmetic on plain texts and dates, with no form involved. The tables put the
 * weight on months of different lengths, year ends and unusual closing days, and the screen tests
 * repeat some of these cases through the buttons.
 */
#include "reports/report_period.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportPeriodTest, MonthMovesKeepTheDayOrTakeTheLastDayOfShortMonths) {
  const struct {
    const char* start;
    const char* end;
    int months;
    const char* newStart;
    const char* newEnd;
  } cases[] = {
      {"2024/01/31", "2024/02/29", 1, "2024/02/29", "2024/03/29"},
      {"2024/03/31", "2024/04/30", -1, "2024/02/29", "2024/03/30"},
      {"2023/12/21", "2024/01/20", -1, "2023/11/21", "2023/12/20"},
      {"2024/12/21", "2025/01/20", 1, "2025/01/21", "2025/02/20"},
      {"2025/01/21", "2025/02/20", -1, "2024/12/21", "2025/01/20"},
      {"2023/1/31", "2023/3/31", 1, "2023/02/28", "2023/04/30"},
  };
  // The two ends move independently. From 2024/01/31 to 2024/02/29, one month on, the start is cut
  // to 02/29, while the end keeps its 29 and becomes 03/29, not the last day of March. Unpadded
  // input such as 2023/1/31 comes back padded.
  for (const auto& c : cases) {
    const auto moved =
        MovePeriodByMonths(QString::fromUtf8(c.start), QString::fromUtf8(c.end), c.months);
    ASSERT_TRUE(moved) << c.start;
    EXPECT_EQ(moved->start, QString::fromUtf8(c.newStart)) << c.start;
    EXPECT_EQ(moved->end, QString::fromUtf8(c.newEnd)) << c.start;
  }
}

// One unreadable box is enough for an empty result, whichever box it is and in either direction,
// so a caller never gets half a move.
TEST(ReportPeriodTest, AMoveWithABoxThatIsNoDateMovesNeither) {
  EXPECT_FALSE(MovePeriodByMonths(QStringLiteral("2024/01/01"), QStringLiteral("abc"), 1));
  EXPECT_FALSE(MovePeriodByMonths(QString(), QStringLiteral("2024/01/01"), -1));
}

TEST(ReportPeriodTest, WholeRangeSpansTheClosingMonthsOfTheFirstAndLastEntry) {
  const struct {
    QDate first, last;
    int closingDay;
    QDate start, end;
  } cases[] = {
      {{2024, 3, 5}, {2024, 6, 25}, 20, {2024, 3, 21}, {2024, 6, 20}},
      {{2024, 3, 5}, {2024, 3, 15}, 20, {2024, 2, 21}, {2024, 3, 20}},
      {{2023, 3, 10}, {2024, 3, 5}, 20, {2023, 3, 21}, {2024, 3, 20}},
      {{2024, 1, 5}, {2024, 1, 15}, 20, {2023, 12, 21}, {2024, 1, 20}},
      // Closing days that some months lack never give a date that does not exist.
      {{2023, 2, 5}, {2023, 5, 1}, 28, {2023, 3, 1}, {2023, 5, 28}},
      {{2023, 1, 5}, {2023, 2, 1}, 31, {2023, 2, 1}, {2023, 2, 28}},
      {{2024, 3, 5}, {2024, 3, 6}, 30, {2024, 3, 1}, {2024, 3, 30}},
  };
  // The start is the day after the closing day in the first entry's month, and the end is the
  // closing day in the last entry's month. With 20, 5 March to 25 June gives 03/21 to 06/20. If
  // both entries share a month, the start goes back one month: 5 to 15 March gives 02/21 to 03/20.
  for (const auto& c : cases) {
    const ClosingPeriod period = WholeRangePeriod(c.first, c.last, c.closingDay);
    EXPECT_EQ(period.start, c.start) << c.first.toString().toStdString() << " " << c.closingDay;
    EXPECT_EQ(period.end, c.end) << c.last.toString().toStdString() << " " << c.closingDay;
  }
}

}  // namespace

TEST(ReportPeriodTest, WorkingTimesReadAsMinutes) {
  const struct {
    const char* text;
    int minutes;
  } cases[] = {{"02:45", 165}, {"00:00", 0}, {"25:30", 1530}, {"9:15", 555}, {"", 0}};
  // Hours may pass 24, since these are durations: 25:30 is 25 * 60 + 30 = 1530. An empty text
  // counts as 0.
  for (const auto& c : cases) {
    EXPECT_EQ(WorkingMinutesOf(QString::fromUtf8(c.text)), c.minutes) << c.text;
  }
}
