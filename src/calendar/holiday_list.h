#pragma once

#include <QDate>
#include <QString>
#include <vector>

class HolidayTable;

// The rows of the company-holiday panel's list: every date from 2011/01/01 to 2035/12/31 with its
// weekday, its national text and its company text, and the day-off mark the panel works with.
namespace holidaylist {
inline constexpr int kSortMark = 0;  // hidden; "▲" or "▼" after a header-click sort
inline constexpr int kYear = 1;
inline constexpr int kMonth = 2;
inline constexpr int kDay = 3;
inline constexpr int kWeekday = 4;
inline constexpr int kNational = 5;  // 日本の休日
inline constexpr int kMark = 6;      // 設定
inline constexpr int kCompany = 7;   // 会社の休日
inline constexpr int kColumns = 8;

inline constexpr int kFirstYear = 2011;
inline constexpr int kLastYear = 2035;
}  // namespace holidaylist

// Day-off marks of the 設定 column: by the conditions (and every company day off when the list is
// built), and set by hand with the keyboard.
inline const QString kDayOffMark = QStringLiteral("休日");
inline const QString kHandDayOffMark = QStringLiteral("*休日");

struct HolidayListRow {
  QString year;  // "2011": decimal texts without leading zeros
  QString month;
  QString day;
  QString weekday;  // "日" .. "土"
  QString national;
  QString mark;
  QString company;

  bool operator==(const HolidayListRow&) const = default;
};

// The one-character Japanese name of the date's weekday, "日" to "土".
QString WeekdayLetter(const QDate& date);

// The number of dates the list holds: 9,131.
int HolidayListDateCount();

// Every date of the list in date order with its texts from `table`; a company text holding "◇"
// marks the day "休日".
std::vector<HolidayListRow> BuildHolidayList(const HolidayTable& table);

// The conditions of "この条件で設定" over every row: `letters` holds the weekday letters of the
// checked weekdays, `national` whether the days with a name in the company column are days off.
// A mark set by hand stays unless a condition makes the day "休日"; the company text of every
// marked day begins with "◇", all others carry none.
void ApplyHolidayConditions(std::vector<HolidayListRow>& rows, const QString& letters,
                            bool national);

// The keyboard's toggle of one row: a day off becomes a working day, a working day a day off set
// by hand, the company text losing or gaining its "◇".
void ToggleHolidayMark(HolidayListRow& row);

// Why `text` cannot be a company text (it must fit the holiday file): the message to show, or an
// empty text when it can.
QString CompanyTextProblem(const QString& text);
