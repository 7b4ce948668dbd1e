/*
 * Checks the holiday list without a panel: BuildHolidayList turns the holiday table into one text
 * row a date, and the other functions work on such rows alone. ApplyHolidayConditions and
 * ToggleHolidayMark change the mark and the company text together, so that a row with a mark has
 * the ◇ in front of its text and a row without a mark has none. CompanyTextProblem returns the
 * reason why a text cannot be stored, or an empty string.
 */
#include "calendar/holiday_list.h"

#include <gtest/gtest.h>

#include <set>

#include "calendar/holiday_file.h"
#include "core/csv_file.h"
#include "core/holiday_table.h"
#include "core/shared_state.h"
#include "support/test_program.h"

namespace {

TEST(HolidayList, EveryDateOnceInDateOrderWithItsTexts) {
  TestProgram program;
  program.Messages().SetTolerant(true);
  LoadHolidayFile(program.State());  // a first start: the built-in holidays in both layers
  const std::vector<HolidayListRow> rows = BuildHolidayList(program.State().holidays);

  ASSERT_EQ(int(rows.size()), 9131);
  EXPECT_EQ(HolidayListDateCount(), 9131);
  // The "休日" mark follows from the ◇ in the company text; the third row has no such text and so no
  // mark.
  EXPECT_EQ(rows[0], (HolidayListRow{"2011", "1", "1", "土", "◇元日", "休日", "◇元日"}));
  EXPECT_EQ(rows[1], (HolidayListRow{"2011", "1", "2", "日", "◇", "休日", "◇"}));
  EXPECT_EQ(rows[2], (HolidayListRow{"2011", "1", "3", "月", "", "", ""}));
  EXPECT_EQ(rows.back(), (HolidayListRow{"2035", "12", "31", "月", "", "", ""}));
  std::set<QString> leapYears;
  for (const HolidayListRow& row : rows) {
    if (row.month == "2" && row.day == "29") leapYears.insert(row.year);
  }
  EXPECT_EQ(leapYears, (std::set<QString>{"2012", "2016", "2020", "2024", "2028", "2032"}));
}

TEST(HolidayList, WeekdayLetters) {
  EXPECT_EQ(WeekdayLetter(QDate(2026, 12, 13)), "日");
  EXPECT_EQ(WeekdayLetter(QDate(2026, 12, 14)), "月");
  EXPECT_EQ(WeekdayLetter(QDate(2026, 12, 19)), "土");
  // An invalid date gives an empty text, not a letter.
  EXPECT_EQ(WeekdayLetter(QDate()), "");
}

// この条件で設定 over one row of each kind; weekday, mark and company text as the list holds them.
TEST(HolidayList, ConditionsMarkWeekdaysAndNamedDaysAndKeepHandMarks) {
  // A weekday found in letters makes the day off. Otherwise a named day is off if national is set,
  // and then loses the star of a hand mark. Failing both, a hand mark stays as it is, and any
  // other row loses its mark and every ◇, as "◇◇お盆◇" becomes "お盆".
  struct Case {
    const char* what;
    const char* weekday;
    const char* mark;
    const char* company;
    const char* letters;
    bool national;
    const char* markAfter;
    const char* companyAfter;
  } cases[] = {
      {"Sunday", "日", "", "", "日", true, "休日", "◇"},
      {"Saturday without name or hand mark", "土", "休日", "◇", "日", true, "", ""},
      {"Saturday checked", "土", "", "◇", "日土", true, "休日", "◇"},
      {"named holiday on a Monday", "月", "休日", "◇元日", "日", true, "休日", "◇元日"},
      {"named holiday, named days not off", "月", "休日", "◇元日", "日", false, "", "元日"},
      {"typed name without mark", "水", "", "創立記念日", "日", true, "休日", "◇創立記念日"},
      {"typed name, named days not off", "水", "", "創立記念日", "日", false, "", "創立記念日"},
      {"hand mark on a working day", "火", "*休日", "◇", "日", true, "*休日", "◇"},
      {"hand mark on a checked weekday", "日", "*休日", "◇", "日", false, "休日", "◇"},
      {"hand mark with a name", "火", "*休日", "◇夏休み", "日", true, "休日", "◇夏休み"},
      {"hand mark with a name, named days not off", "火", "*休日", "◇夏休み", "日", false, "*休日",
       "◇夏休み"},
      {"nothing checked", "日", "休日", "◇", "", false, "", ""},
      {"several marks in the text", "木", "", "◇◇お盆◇", "", false, "", "お盆"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<HolidayListRow> rows{{"2026", "1", "1", QString::fromUtf8(c.weekday), "",
                                      QString::fromUtf8(c.mark), QString::fromUtf8(c.company)}};
    ApplyHolidayConditions(rows, QString::fromUtf8(c.letters), c.national);
    EXPECT_EQ(rows[0].mark, QString::fromUtf8(c.markAfter));
    EXPECT_EQ(rows[0].company, QString::fromUtf8(c.companyAfter));
  }
}

TEST(HolidayList, TheKeyToggleSwitchesBetweenHandMarkAndWorkingDay) {
  HolidayListRow row{"2026", "12", "18", "金", "", "", "創立記念日"};
  ToggleHolidayMark(row);
  EXPECT_EQ(row.mark, "*休日");
  EXPECT_EQ(row.company, "◇創立記念日");
  ToggleHolidayMark(row);
  EXPECT_EQ(row.mark, "");
  EXPECT_EQ(row.company, "創立記念日");

  // Blanks around mark and text do not count: " 休日 " is still a day off, so the toggle clears it
  // and trims the name to "お盆".
  HolidayListRow byCondition{"2026", "12", "20", "日", "", " 休日 ", " ◇ お盆 "};
  ToggleHolidayMark(byCondition);
  EXPECT_EQ(byCondition.mark, "");
  EXPECT_EQ(byCondition.company, "お盆");
}

TEST(HolidayList, CompanyTextsMustFitTheHolidayFile) {
  EXPECT_EQ(CompanyTextProblem("◇創立記念日"), "");
  EXPECT_EQ(CompanyTextProblem(""), "");
  EXPECT_EQ(CompanyTextProblem("◇\"創立\""), kCsvTextRefusal);
  EXPECT_EQ(CompanyTextProblem("a\nb"), "改行は入力出来ません。");
  // Code page 932 of the holiday file has no such character, and the message quotes the one that
  // failed.
  EXPECT_EQ(CompanyTextProblem("休み😀"), "「😀」はこのシステムで使えない文字です。");
}

}  // namespace
