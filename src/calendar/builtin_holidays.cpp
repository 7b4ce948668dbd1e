#include "calendar/builtin_holidays.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "core/holiday_table.h"
#include "core/shared_state.h"

namespace {

constexpr int kFirstYear = 2011;
constexpr int kLastYear = 2035;

const QString kDayOff = QStringLiteral("◇");

// A named day: on a fixed date, or (day 0) on the n-th Monday of the month.
struct NamedDayRule {
  const char16_t* name;
  int month;
  int day;
  int nthMonday;
  int fromYear;
  int toYear;
};

constexpr NamedDayRule kNamedDays[] = {
    {u"元日", 1, 1, 0, 2011, 2035},          {u"成人の日", 1, 0, 2, 2011, 2035},
    {u"建国記念日", 2, 11, 0, 2011, 2035},   {u"天皇誕生日", 12, 23, 0, 2011, 2018},
    {u"天皇誕生日", 2, 23, 0, 2020, 2035},   {u"昭和の日", 4, 29, 0, 2011, 2035},
    {u"憲法記念日", 5, 3, 0, 2011, 2035},    {u"みどりの日", 5, 4, 0, 2011, 2035},
    {u"こどもの日", 5, 5, 0, 2011, 2035},    {u"海の日", 7, 0, 3, 2011, 2019},
    {u"海の日", 7, 23, 0, 2020, 2020},       {u"海の日", 7, 22, 0, 2021, 2021},
    {u"海の日", 7, 0, 3, 2022, 2035},        {u"山の日", 8, 11, 0, 2016, 2019},
    {u"山の日", 8, 10, 0, 2020, 2020},       {u"山の日", 8, 11, 0, 2022, 2035},
    {u"山の日閉会式", 8, 8, 0, 2021, 2021},  {u"敬老の日", 9, 0, 3, 2011, 2035},
    {u"体育の日", 10, 0, 2, 2011, 2019},     {u"スポーツの日", 7, 24, 0, 2020, 2020},
    {u"スポーツの日", 10, 0, 2, 2022, 2035}, {u"スポーツの日開会式", 7, 23, 0, 2021, 2021},
    {u"文化の日", 11, 3, 0, 2011, 2035},     {u"勤労感謝の日", 11, 23, 0, 2011, 2035},
    {u"天皇陛下譲位", 4, 30, 0, 2019, 2019}, {u"新天皇即位", 5, 1, 0, 2019, 2019},
    {u"即位の日", 10, 22, 0, 2019, 2019},
};

// The equinox days move with the years; in every other year they fall on 20 March and
// 23 September.
constexpr int kVernalEquinoxOn21[] = {2011, 2014, 2015, 2018, 2019, 2022, 2023, 2027, 2031, 2035};
constexpr int kAutumnalEquinoxOn22[] = {2012, 2016, 2020, 2024, 2028, 2032};

// Dates the list keeps as they stand, against the Sunday rule: an empty text removes a date.
struct ListException {
  int year;
  int month;
  int day;
  const char16_t* text;
};

constexpr ListException kListExceptions[] = {
    {2013, 8, 11, u""},  {2019, 1, 27, u""},   {2020, 7, 26, u""},
    {2029, 12, 23, u""}, {2018, 11, 10, u"◇"}, {2019, 1, 30, u"◇"},
};

QDate NthMonday(int year, int month, int n) {
  const QDate first(year, month, 1);
  const int toMonday = (8 - first.dayOfWeek()) % 7;  // dayOfWeek: Monday 1 .. Sunday 7
  return first.addDays(toMonday + 7 * (n - 1));
}

template <std::size_t N>
bool Contains(const int (&years)[N], int year) {
  return std::find(std::begin(years), std::end(years), year) != std::end(years);
}

bool IsSunday(const QDate& date) {
  return date.dayOfWeek() == Qt::Sunday;
}

std::map<QDate, QString> MakeList() {
  std::map<QDate, QString> named;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    for (const NamedDayRule& rule : kNamedDays) {
      if (year < rule.fromYear || year > rule.toYear) continue;
      const QDate date = rule.day > 0 ? QDate(year, rule.month, rule.day)
                                      : NthMonday(year, rule.month, rule.nthMonday);
      named[date] = QString::fromUtf16(rule.name);
    }
    named[QDate(year, 3, Contains(kVernalEquinoxOn21, year) ? 21 : 20)] =
        QStringLiteral("春分の日");
    named[QDate(year, 9, Contains(kAutumnalEquinoxOn22, year) ? 22 : 23)] =
        QStringLiteral("秋分の日");
  }

  const QDate first(kFirstYear, 1, 1);
  const QDate last(kLastYear, 12, 31);
  std::map<QDate, QString> list = named;

  // A weekday between two named days is a day off of its own.
  std::set<QDate> betweenDays;
  for (QDate d = first; d <= last; d = d.addDays(1)) {
    if (named.count(d) || IsSunday(d)) continue;
    if (named.count(d.addDays(-1)) && named.count(d.addDays(1))) {
      betweenDays.insert(d);
      list[d] = QStringLiteral("国民の休日");
    }
  }

  // A named day on a Sunday moves its day off to the next day that is not a holiday already.
  for (const auto& [date, name] : named) {
    if (!IsSunday(date)) continue;
    QDate substitute = date.addDays(1);
    while (named.count(substitute) || betweenDays.count(substitute)) {
      substitute = substitute.addDays(1);
    }
    list[substitute] = QStringLiteral("振替休日");
  }

  for (QDate d = first; d <= last; d = d.addDays(1)) {
    if (IsSunday(d) && !list.count(d)) list[d] = kDayOff;
  }

  for (const ListException& e : kListExceptions) {
    const QDate date(e.year, e.month, e.day);
    const QString text = QString::fromUtf16(e.text);
    if (text.isEmpty()) {
      list.erase(date);
    } else {
      list[date] = text;
    }
  }
  return list;
}

}  // namespace

const std::map<QDate, QString>& BuiltInHolidayList() {
  static const std::map<QDate, QString> list = MakeList();
  return list;
}

void LoadBuiltInHolidays(SharedState& state) {
  for (const auto& [date, text] : BuiltInHolidayList()) {
    state.holidays.Set(date.year(), date.month(), date.day(), HolidayTable::kNational, text);
  }
}
