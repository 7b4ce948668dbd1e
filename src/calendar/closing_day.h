#pragma once

#include <QDate>
#include <QString>
#include <optional>

class SharedState;

// A closing-day period: from the day after one month's closing day to the next month's closing
// day, both included.
struct ClosingPeriod {
  QDate start;
  QDate end;
};

// The closing day of `year`/`month` for a closing day `closingDay` (1..31): a month shorter than
// that closes on its last day, so 31 closes February on the 28th or 29th.
QDate ClosingDateOf(int year, int month, int closingDay);

// The period that holds `date`: the one whose end is the first closing date on or after `date`.
// `closingDay` must be 1..31.
ClosingPeriod ClosingPeriodOf(const QDate& date, int closingDay);

// "yyyy/mm/" and the day without a leading zero (2020/07/6), as the period boxes show it.
QString ClosingPeriodText(const QDate& date);

// The closing day read from a setting box's text: its leading number; nullopt unless it is a
// whole number from 1 to 31.
std::optional<int> ReadClosingDay(const QString& text);

// `締め日`: the first and last day of the closing-day period that holds `date` (a date text) into
// `start` and `end`. The closing day is read afresh from the live setting box 14, so an unsaved
// edit acts at once. A closing day that is no whole number from 1 to 31 is refused with a message
// and `start` and `end` keep what they held; so do they when `date` is no date, which is reported
// as a run-time error.
void 締め日(SharedState& state, const QString& date, QString& start, QString& end);
