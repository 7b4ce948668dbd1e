#pragma once

#include <cstdint>
#include <vector>

// Per work day (DayNumber 0..5844) and quarter-hour slot (0..96, slot s starting 15*s minutes
// after midnight) the work form and the entry record that occupy it; 0 is free.
class DaySlotTable {
 public:
  static constexpr int kDays = 5845;
  static constexpr int kSlots = 97;
  enum class Layer { WorkForm = 0, Record = 1 };

  DaySlotTable();

  static bool InRange(int day, int slot) {
    return day >= 0 && day < kDays && slot >= 0 && slot < kSlots;
  }

  // Reads outside the table answer 0 (free); writes outside it are ignored and answer false.
  int16_t Get(int day, int slot, Layer layer) const;
  bool Set(int day, int slot, Layer layer, int16_t value);
  // Enters an entry in both layers at once.
  bool Occupy(int day, int slot, int16_t workForm, int16_t record);
  void Clear();

 private:
  static std::size_t Index(int day, int slot, Layer layer) {
    return (static_cast<std::size_t>(day) * kSlots + slot) * 2 + static_cast<int>(layer);
  }
  std::vector<int16_t> cells_;
};
