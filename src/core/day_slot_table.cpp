/*
 * Keeps both layers of a slot side by side in one flat vector, sized once at construction; each
 * access checks day and slot before it computes an index.
 */
#include "core/day_slot_table.h"

#include <algorithm>

DaySlotTable::DaySlotTable() : cells_(static_cast<std::size_t>(kDays) * kSlots * 2, 0) {}

int16_t DaySlotTable::Get(int day, int slot, Layer layer) const {
  if (!InRange(day, slot)) return 0;
  return cells_[Index(day, slot, layer)];
}

bool DaySlotTable::Set(int day, int slot, Layer layer, int16_t value) {
  if (!InRange(day, slot)) return false;
  cells_[Index(day, slot, layer)] = value;
  return true;
}

bool DaySlotTable::Occupy(int day, int slot, int16_t workForm, int16_t record) {
  if (!InRange(day, slot)) return false;
  // Day 1, slot 2 fills cells 198 and 199.
  cells_[Index(day, slot, Layer::WorkForm)] = workForm;
  cells_[Index(day, slot, Layer::Record)] = record;
  return true;
}

void DaySlotTable::Clear() { std::fill(cells_.begin(), cells_.end(), int16_t{0}); }
