/*
 * Reads and shifts report periods and turns the entry list's store into the rows of the report
 * list. Selection compares work days as "yyyy/mm/dd" texts, so days and limits have to be in that
 * form before they meet. SelectReportRows yields a header row plus numbered data rows, which
 * SortByDayAndStart may then reorder; both treat row 0 as the header, and nothing here keeps state
 * between calls.
 */
#include "reports/report_period.h"

#include <algorithm>

#include "core/date_time.h"
#include "core/entry_items.h"
#include "platform/grid_model.h"

std::optional<QDate> ReadPeriodDate(const QString& text) {
  const std::optional<DateTimeValue> value = ReadDateTimeValue(text);
  if (!value || !value->date.isValid()) return std::nullopt;
  return value->date;
}

std::optional<PeriodTexts> MovePeriodByMonths(const QString& start, const QString& end,
                                              int months) {
  const std::optional<QDate> a = ReadPeriodDate(start);
  const std::optional<QDate> b = ReadPeriodDate(end);
  if (!a || !b) return std::nullopt;
  return PeriodTexts{DateText(a->addMonths(months)), DateText(b->addMonths(months))};
}

ClosingPeriod WholeRangePeriod(const QDate& first, const QDate& last, int closingDay) {
  QDate from = first;
  // Only the year and month of `from` count. For entries from 2024/03/05 to 2024/03/18 and closing
  // day 20, `from` becomes 2024/02/18 and the period runs from 2024/02/21 to 2024/03/20.
  if (first.year() == last.year() && first.month() == last.month()) from = last.addMonths(-1);
  return {ClosingDateOf(from.year(), from.month(), closingDay).addDays(1),
          ClosingDateOf(last.year(), last.month(), closingDay)};
}

namespace {

// Pads a start time such as "9:05" to "09:05", so that text order is time order when the rows are
// sorted; a text that is no time stays as it is.
QString TimeOfDayKey(const QString& text) {
  if (text.size() == 5 && text[2] == QLatin1Char(':')) return text;
  const std::optional<DateTimeValue> value = ReadDateTimeValue(text);
  if (!value || !value->time.isValid()) return text;
  return value->time.toString(QStringLiteral("hh:mm"));
}

}  // namespace

QString WorkDayKey(const QString& text) {
  // The general date reading runs only for texts that are not in the list's form.
  return ReadDateText(text) ? text : AsDateText(text);
}

int WorkingMinutesOf(const QString& text) {
  const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
  if (text.size() == 5 && text[2] == u':' && digit(text[0]) && digit(text[1]) && digit(text[3]) &&
      digit(text[4])) {
    // Without making any texts: the comparison reads this for every entry of two months.
    const auto value = [&](int k) { return text[k].unicode() - u'0'; };
    // "25:30" gives (2 * 10 + 5) * 60 + 3 * 10 + 0 = 1530 minutes; two digits are the only limit
    // on the hours.
    return (value(0) * 10 + value(1)) * 60 + value(3) * 10 + value(4);
  }
  QString copy = text;
  return TimeTextToMinutes(copy);
}

std::vector<ReportRow> SelectReportRows(const grid_detail::GridStore& entries,
                                        const QString& employeeNo, const QString& from,
                                        const QString& to) {
  std::vector<ReportRow> rows(1);
  rows.reserve(std::size_t(std::max(entries.rows(), 1)));
  // A store with fewer columns leaves the remaining cells empty instead of being read past its
  // end.
  const int lastCol = std::min(entries.cols() - 1, kReportCols - 1);
  if (entries.rows() < 1) return rows;
  for (int c = 1; c <= lastCol; ++c) rows[0][std::size_t(c)] = entries.Text(0, c);
  if (lastCol < item::k勤務日) return rows;
  for (int r = 1; r < entries.rows(); ++r) {
    if (entries.Text(r, item::k社員番号) != employeeNo) continue;
    const QString day = WorkDayKey(entries.Text(r, item::k勤務日));
    // Text order is date order for "yyyy/mm/dd"; an empty day lies below every period.
    if (day.isEmpty() || day < from || day > to) continue;
    ReportRow& row = rows.emplace_back();
    for (int c = 1; c <= lastCol; ++c) row[std::size_t(c)] = entries.Text(r, c).trimmed();
  }
  // Runs after the cells are copied and trimmed, because the minutes come from the row's own
  // working-time cell.
  for (std::size_t k = 1; k < rows.size(); ++k) {
    ReportRow& row = rows[k];
    row[0] = QString::number(k);
    row[item::k予備] = QString::number(WorkingMinutesOf(row[item::k勤務時間]));
    row[item::k開始時刻] = TimeOfDayKey(row[item::k開始時刻]);
  }
  return rows;
}

void SortByDayAndStart(std::vector<ReportRow>& rows) {
  if (rows.size() < 2) return;
  // The keys are folded once, so that the comparisons of the sort are plain ones.
  struct Key {
    QString day;
    QString start;
    std::size_t row;
  };
  std::vector<Key> keys;
  keys.reserve(rows.size() - 1);
  for (std::size_t k = 1; k < rows.size(); ++k)
    keys.push_back(
        {rows[k][item::k勤務日].toCaseFolded(), rows[k][item::k開始時刻].toCaseFolded(), k});
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    const int day = QString::compare(a.day, b.day);
    if (day != 0) return day < 0;
    return QString::compare(a.start, b.start) < 0;
  });
  std::vector<ReportRow> sorted;
  sorted.reserve(rows.size());
  sorted.push_back(std::move(rows[0]));
  // Each index occurs once in `keys`, so no row is moved from twice; the header has already gone
  // to the front.
  for (const Key& key : keys) sorted.push_back(std::move(rows[key.row]));
  rows = std::move(sorted);
  for (std::size_t k = 1; k < rows.size(); ++k) rows[k][0] = QString::number(k);
}
