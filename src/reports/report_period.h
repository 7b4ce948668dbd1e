#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "calendar/closing_day.h"

// The report period lives in two free-text boxes; these rules read and move it.

// The date a period box's text names, if any (2024/3/5 and 2024/03/05 alike).
std::optional<QDate> ReadPeriodDate(const QString& text);

// Both ends moved by `months` calendar months; a day the target month lacks becomes its last day
// (2024/01/31 one month on is 2024/02/29). nullopt unless both texts are dates, so that a move
// changes both boxes or neither.
struct PeriodTexts {
  QString start;
  QString end;
};
std::optional<PeriodTexts> MovePeriodByMonths(const QString& start, const QString& end, int months);

// The period that spans the stored entries from `first` to `last` work day: from the day after the
// closing day of `first`'s month to the closing day of `last`'s month; when both lie in one month
// the start moves one month earlier, so that the period covers a whole closing month. Closing dates
// come from the closing-day rule, so a closing day of 31 or one that a month lacks still gives real
// dates.
ClosingPeriod WholeRangePeriod(const QDate& first, const QDate& last, int closingDay);

// ---- The report list's rows, worked out from the entry list's store ----

namespace grid_detail {
class GridStore;
}

// Column 0 holds the position number; columns 1 to 18 are entry items 1 to 18, except column 13,
// which holds the row's working time in minutes (for the totals).
inline constexpr int kReportCols = 19;
using ReportRow = std::array<QString, kReportCols>;

// A work day as the report and the comparison compare it: "yyyy/mm/dd" when it names a date (the
// entry list holds that form already), any other text as it stands.
QString WorkDayKey(const QString& text);

// A working time as the entry list writes it ("HH:MM", hours above 23 too) in minutes; any
// other text as the time helpers read it.
int WorkingMinutesOf(const QString& text);

// The report list for the entries of `employeeNo` whose work day lies from `from` to `to` (both
// "yyyy/mm/dd" texts, ends included), in the entry list's order, hidden rows included. Row 0 holds
// the entry list's headers (cell 0 empty); data rows are trimmed and numbered 1..n in column 0.
std::vector<ReportRow> SelectReportRows(const grid_detail::GridStore& entries,
                                        const QString& employeeNo, const QString& from,
                                        const QString& to);

// Orders the data rows by work day, then start time (texts, letter case ignored; equal rows keep
// their order) and numbers them 1..n again.
void SortByDayAndStart(std::vector<ReportRow>& rows);
