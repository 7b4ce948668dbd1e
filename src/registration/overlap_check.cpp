#include "registration/overlap_check.h"

#include <algorithm>
#include <vector>

#include "core/day_slot_table.h"
#include "core/guard.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "registration/day_clock.h"

namespace {

using Layer = DaySlotTable::Layer;
constexpr int kMark = clockcol::kMark;
constexpr int kTime = clockcol::kTime;
constexpr int kRecord = clockcol::kRecord;

int LastClockRow(const FlexGrid& clock) {
  return std::min(kClockLastRow, clock.Rows() - 1);
}

// Gives every marker cell back the colour the clock was painted with.
void WipeMarks(FlexGrid& clock) {
  const int last = LastClockRow(clock);
  for (int r = 1; r <= last; ++r) {
    const int source = clock.TextMatrix(r, kMark) == kShownEntryMark ? kTime : kRecord;
    clock.SetCellBackColor(r, kMark, clock.CellBackColor(r, source));
  }
}

// True when the record numbers the clock shows are those of `day` in the day-slot table. Record
// numbers belong to one entry on one day, so a day with entries is recognised by them alone.
bool ClockShowsDay(const SharedState& state, const FlexGrid& clock, int day) {
  const int last = LastClockRow(clock);
  if (last < kClockLastRow) return false;
  for (int r = 1; r <= last; ++r) {
    if (LeadingNumber(clock.TextMatrix(r, kRecord)) != state.daySlots.Get(day, r, Layer::Record)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool 重複検査(SharedState& state, const EntryControls& controls, int day, int start, int end,
              long long record, int16_t& mode) {
  return WithLocation(state, k重複検査Location, [&] {
    FlexGrid* clock = controls.VSFlexGrid3;
    if (clock) WipeMarks(*clock);

    const int first = std::max(start / 15, 0);
    const int stop = std::min(end / 15, DaySlotTable::kSlots);
    const int16_t asked = mode;
    mode = 0;
    if (asked != kSaveNew && asked != kSaveCorrection) return;

    std::vector<int> clashes;
    for (int slot = first; slot < stop; ++slot) {
      const int16_t holder = state.daySlots.Get(day, slot, Layer::Record);
      if (holder <= 0) continue;
      if (asked == kSaveCorrection && holder == record) continue;
      clashes.push_back(slot);
    }
    if (clashes.empty()) return;
    mode = kOverlapFound;

    if (!clock) return;
    if (!ClockShowsDay(state, *clock, day)) {
      if (controls.PaintDayClock) controls.PaintDayClock(day);
      // Marks on a clock that shows another day would point at the wrong quarter hours.
      if (!ClockShowsDay(state, *clock, day)) return;
    }
    const int last = LastClockRow(*clock);
    int firstRed = 0;
    for (int slot : clashes) {
      if (slot >= 1 && slot <= last) {
        clock->SetCellBackColor(slot, kMark, PaletteColor(kPaletteLightRed));
        if (firstRed == 0) firstRed = slot;
      }
    }
    // The refusal points at the red marks: the first of them must be in view.
    if (firstRed > 0) ShowClockRow(*clock, firstRed);
  });
}
