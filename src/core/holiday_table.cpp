#include "core/holiday_table.h"

#include "platform/runtime_error.h"

HolidayTable::HolidayTable() : texts_(kCells) {}

bool HolidayTable::InBounds(int year, int month, int day, int layer) {
  // The day limit is the same for every month.
  return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= kMonths && day >= 1 &&
         day <= kDays && layer >= 1 && layer <= kLayers;
}

std::size_t HolidayTable::Index(int year, int month, int day, int layer) {
  if (!InBounds(year, month, day, layer)) {
    throw RunTimeError(
        errnum::kSubscript,
        QStringLiteral("HolidayTable(%1, %2, %3, %4)").arg(year).arg(month).arg(day).arg(layer));
  }
  return ((std::size_t(year - kFirstYear) * kMonths + std::size_t(month - 1)) * kDays +
          std::size_t(day - 1)) *
             kLayers +
         std::size_t(layer - 1);
}

const QString& HolidayTable::Get(int year, int month, int day, int layer) const {
  return texts_[Index(year, month, day, layer)];
}

void HolidayTable::Set(int year, int month, int day, int layer, const QString& text) {
  texts_[Index(year, month, day, layer)] = text;
}

void HolidayTable::Clear() {
  // Empties the texts but keeps the cells, so indexes stay valid.
  for (QString& text : texts_) text.clear();
}
