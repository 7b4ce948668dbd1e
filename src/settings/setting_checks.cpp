#include "settings/setting_checks.h"

#include <QLocale>
#include <cmath>

#include "core/date_time.h"
#include "core/setting_rows.h"

namespace {

bool IsTimeRow(int row) {
  return row >= setting::kWorkStart && row <= setting::kCoreEnd && row != setting::kNote;
}

bool HoldsDateOrTime(const QString& text) {
  // The end of the day is no time of day, but it is a valid setting. Only the exact text: the
  // box is saved as it stands and read back by character position.
  const QString tested = text == QLatin1String("24:00") ? QStringLiteral("23:59") : text;
  return ReadDateTimeValue(tested).has_value();
}

}  // namespace

std::optional<QString> WholeNumberText(const QString& text) {
  bool ok = false;
  const double value = QLocale::c().toDouble(FoldTypedNumber(text).trimmed(), &ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  double whole = std::floor(value);
  if (whole == 0) whole = 0;  // no "-0"
  return QString::number(whole, 'f', 0);
}

SettingValuesCheck CheckSettingValues(const std::array<QString, kSettingRowCount + 1>& values) {
  using Outcome = SettingValuesCheck::Outcome;
  SettingValuesCheck check;
  std::array<double, kSettingRowCount + 1> number{};

  for (int row = setting::kPopupMinute; row <= setting::kDeleteAllSwitch; ++row) {
    const auto whole = WholeNumberText(values[std::size_t(row)]);
    if (!whole) {
      check.outcome = Outcome::kNotANumber;
      check.notANumberRow = row;
      return check;
    }
    check.converted[std::size_t(row)] = *whole;
    number[std::size_t(row)] = whole->toDouble();
  }

  // Unlike the conversion above, this stage goes on after a failure, so that the bad time boxes
  // are marked together.
  for (int row = 1; row <= kSettingRowCount; ++row) {
    if (IsTimeRow(row) && !HoldsDateOrTime(values[std::size_t(row)])) check.red.push_back(row);
  }
  if (!check.red.empty()) {
    check.outcome = Outcome::kBadTime;
    return check;
  }

  struct Range {
    int row;
    double low;
    double high;
    Outcome refusal;
  };
  static const Range kRanges[] = {
      {setting::kPopupMinute, 1, INFINITY, Outcome::kPopupTooSmall},
      {setting::kClosingDay, 1, 28, Outcome::kBadClosingDay},
      {setting::kDisplaySetChoice, 1, 5, Outcome::kBadDisplaySet},
      {setting::kStartTimeMode, 1, 2, Outcome::kBadStartTimeMode},
  };
  // Both bounds are inclusive, and the table's order decides which failure is reported.
  for (const Range& range : kRanges) {
    const double value = number[std::size_t(range.row)];
    if (value < range.low || value > range.high) {
      check.outcome = range.refusal;
      check.red.push_back(range.row);
      return check;
    }
  }
  return check;
}
