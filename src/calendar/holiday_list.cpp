/*
 * Builds one text row per date from the holiday table and then changes the rows in memory only;
 * the table is read, not written. The conditions rework the whole list, the toggle a single row.
 * Both strip "◇" from the company text first and put it back on rows that end up marked, so mark
 * and text stay in step and repeated passes add no second "◇".
 */
#include "calendar/holiday_list.h"

#include "core/csv_file.h"
#include "core/holiday_table.h"

namespace {

const QString kDayOff = QStringLiteral("◇");

bool IsDayOffMark(const QString& mark) {
  return mark == kDayOffMark || mark == kHandDayOffMark;
}

}  // namespace

QString WeekdayLetter(const QDate& date) {
  // Monday comes first because QDate counts weekdays from 1 for Monday to 7 for Sunday; an invalid
  // date gives 0 and so an empty text.
  static const char16_t kLetters[] = u"月火水木金土日";
  const int day = date.dayOfWeek();
  if (day < 1 || day > 7) return QString();
  return QString(QChar(kLetters[day - 1]));
}

int HolidayListDateCount() {
  // daysTo() leaves out the first day, hence the 1 added: 25 * 365 + 6 leap days = 9,131.
  return int(QDate(holidaylist::kFirstYear, 1, 1).daysTo(QDate(holidaylist::kLastYear, 12, 31))) +
         1;
}

std::vector<HolidayListRow> BuildHolidayList(const HolidayTable& table) {
  std::vector<HolidayListRow> rows;
  rows.reserve(std::size_t(HolidayListDateCount()));
  const QDate last(holidaylist::kLastYear, 12, 31);
  for (QDate date(holidaylist::kFirstYear, 1, 1); date <= last; date = date.addDays(1)) {
    const int y = date.year();
    const int m = date.month();
    const int d = date.day();
    HolidayListRow row;
    row.year = QString::number(y);
    row.month = QString::number(m);
    row.day = QString::number(d);
    row.weekday = WeekdayLetter(date);
    row.national = table.Get(y, m, d, HolidayTable::kNational);
    row.company = table.Get(y, m, d, HolidayTable::kCompany);
    if (row.company.contains(kDayOff)) row.mark = kDayOffMark;
    rows.push_back(std::move(row));
  }
  return rows;
}

void ApplyHolidayConditions(std::vector<HolidayListRow>& rows, const QString& letters,
                            bool national) {
  for (HolidayListRow& row : rows) {
    if (row.mark != kHandDayOffMark) row.mark.clear();
    row.company.remove(kDayOff);
  }
  for (HolidayListRow& row : rows) {
    // The empty check is needed because contains() answers true for an empty text. A hand mark on
    // a matching weekday turns into the plain mark here, so a later pass can clear it.
    if (!row.weekday.isEmpty() && letters.contains(row.weekday)) row.mark = kDayOffMark;
  }
  if (national) {
    for (HolidayListRow& row : rows) {
      // "◇" is already gone from the texts, so a day that held the bare mark counts as unnamed.
      if (!row.company.isEmpty()) row.mark = kDayOffMark;
    }
  }
  for (HolidayListRow& row : rows) {
    if (IsDayOffMark(row.mark)) row.company = kDayOff + row.company;
  }
}

void ToggleHolidayMark(HolidayListRow& row) {
  QString company = row.company;
  company.remove(kDayOff);
  row.company = company.trimmed();
  if (IsDayOffMark(row.mark.trimmed())) {
    row.mark.clear();
  } else {
    row.mark = kHandDayOffMark;
    row.company = kDayOff + row.company;
  }
}

QString CompanyTextProblem(const QString& text) {
  return CsvTextProblem(text).value_or(QString());
}
