#pragma once

#include <QString>
#include <vector>

// The two layers of days off per date: an empty text for a working day, "◇" for a day off
// without a name, "◇" and the name for a named holiday. Every access checks its indexes and
// throws RunTimeError (subscript out of range) outside the table: values come from a file.
class HolidayTable {
 public:
  static constexpr int kFirstYear = 2010;
  static constexpr int kLastYear = 2036;
  static constexpr int kMonths = 12;
  static constexpr int kDays = 31;
  static constexpr int kNational = 1;  // 日本の休日
  static constexpr int kCompany = 2;   // 会社の休日
  static constexpr int kLayers = 2;
  static constexpr int kCells = (kLastYear - kFirstYear + 1) * kMonths * kDays * kLayers;

  HolidayTable();

  static bool InBounds(int year, int month, int day, int layer);

  const QString& Get(int year, int month, int day, int layer) const;
  void Set(int year, int month, int day, int layer, const QString& text);
  // Empties every text.
  void Clear();

  bool operator==(const HolidayTable&) const = default;

 private:
  static std::size_t Index(int year, int month, int day, int layer);
  std::vector<QString> texts_;
};
