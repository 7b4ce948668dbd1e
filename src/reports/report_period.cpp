#include "reports/report_period.h"

#include "core/date_time.h"

std::optional<QDate> ReadPeriodDate(const QString& text) {
  const std::optional<DateTimeValue> value = ReadDateTimeValue(text);
  if (!value || !value->date.isValid()) return std::nullopt;
  return value->date;
}

QString PeriodBoxText(const QString& text) {
  const std::optional<QDate> date = ReadPeriodDate(text);
  return date ? date->toString(QStringLiteral("yyyy/MM/dd")) : text;
}

std::optional<PeriodTexts> MovePeriodByMonths(const QString& start, const QString& end, int months) {
  const std::optional<QDate> a = ReadPeriodDate(start);
  const std::optional<QDate> b = ReadPeriodDate(end);
  if (!a || !b) return std::nullopt;
  const QString format = QStringLiteral("yyyy/MM/dd");
  return PeriodTexts{a->addMonths(months).toString(format), b->addMonths(months).toString(format)};
}

ClosingPeriod WholeRangePeriod(const QDate& first, const QDate& last, int closingDay) {
  QDate from = first;
  if (first.year() == last.year() && first.month() == last.month()) from = last.addMonths(-1);
  return {ClosingDateOf(from.year(), from.month(), closingDay).addDays(1),
          ClosingDateOf(last.year(), last.month(), closingDay)};
}
