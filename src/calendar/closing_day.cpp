#include "calendar/closing_day.h"

#include <algorithm>
#include <cmath>

#include "core/date_time.h"
#include "core/guard.h"
#include "core/messages.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/runtime_error.h"

namespace {

const QString k締め日Location = QStringLiteral(" 締め日 :  9626");

// The closing day as the refusal shows it: whole numbers without a point, fractions as they are.
QString NumberText(double value) {
  return QString::number(value, 'g', 15);
}

}  // namespace

QDate ClosingDateOf(int year, int month, int closingDay) {
  const QDate first(year, month, 1);
  return QDate(year, month, std::min(closingDay, first.daysInMonth()));
}

ClosingPeriod ClosingPeriodOf(const QDate& date, int closingDay) {
  // Months are stepped from the 1st, so addMonths never has to shorten a day. With closing day 20,
  // 2020/07/21 lies past 07/20: the end moves to 08/20 and the start is 07/21.
  QDate endMonth(date.year(), date.month(), 1);
  if (date > ClosingDateOf(date.year(), date.month(), closingDay)) endMonth = endMonth.addMonths(1);
  const QDate startMonth = endMonth.addMonths(-1);
  return {ClosingDateOf(startMonth.year(), startMonth.month(), closingDay).addDays(1),
          ClosingDateOf(endMonth.year(), endMonth.month(), closingDay)};
}

QString ClosingPeriodText(const QDate& date) {
  return date.toString(QStringLiteral("yyyy/MM/")) + QString::number(date.day());
}

std::optional<int> ReadClosingDay(const QString& text) {
  const double value = LeadingValue(text);
  // A fraction is refused, not rounded: 20.5 differs from its floor of 20.
  if (value < 1 || value > 31 || value != std::floor(value)) return std::nullopt;
  return int(value);
}

void 締め日(SharedState& state, const QString& date, QString& start, QString& end) {
  WithLocation(state, k締め日Location, [&] {
    const QString box = state.SettingValue(setting::kClosingDay);
    const std::optional<int> closingDay = ReadClosingDay(box);
    if (!closingDay) {
      ShowText(state,
               QStringLiteral("締め日が不適切です。各種設定で 1～31 の範囲で再設定してください。"
                              "　　　 ") +
                   NumberText(LeadingValue(box)));
      return;
    }
    const std::optional<DateTimeValue> value = ReadDateTimeValue(date);
    if (!value) throw RunTimeError(errnum::kTypeMismatch);
    const ClosingPeriod period = ClosingPeriodOf(value->date, *closingDay);
    start = ClosingPeriodText(period.start);
    end = ClosingPeriodText(period.end);
  });
}
