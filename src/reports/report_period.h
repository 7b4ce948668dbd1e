#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "calendar/closing_day.h"

// The report period lives in two free-text boxes; these rules read and move it.

// The date a period box's text names, if any (2024/3/5 and 2024/03/05 alike).
std::optional<QDate> ReadPeriodDate(const QString& text);

// A box's text as every reader uses it: a date re-formatted "yyyy/mm/dd"; any other text as typed.
QString PeriodBoxText(const QString& text);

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
