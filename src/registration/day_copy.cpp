#include "registration/day_copy.h"

#include <algorithm>

#include "core/day_slot_table.h"
#include "core/guard.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "registration/entry_save.h"

bool IsFreeCopyTarget(const SharedState& state, int day) {
  if (day < 0 || day >= DaySlotTable::kDays) return false;
  for (int slot = 1; slot <= 96; ++slot) {
    if (state.daySlots.Get(day, slot, DaySlotTable::Layer::Record) > 0) return false;
  }
  return true;
}

std::vector<qint64> EntriesOfDay(SharedState& state, int day) {
  Open_MainData(state);
  std::vector<qint64> records;
  for (qint64 r = 1; r <= state.MainCount; ++r) {
    if (ReadHdata(state, r).A7 != day) continue;
    if (int(records.size()) == kMaxDayCopyEntries) {
      throw RunTimeError(errnum::kSubscript);
    }
    records.push_back(r);
  }
  return records;
}

DayCopyOutcome CopyDayEntries(SharedState& state, int sourceDay, int targetDay) {
  DayCopyOutcome outcome;
  const std::vector<qint64> records = EntriesOfDay(state, sourceDay);
  outcome.found = int(records.size());
  const qint64 first = qint64(state.MainCount) + 1;
  if (first + qint64(records.size()) - 1 > kMaxEntryRecord) {
    state.files.Close(filenum::kMain);
    outcome.status = DayCopyOutcome::Status::kOverRecordLimit;
    return outcome;
  }

  qint64 next = first;
  try {
    for (const qint64 record : records) {
      Hdata h = ReadHdata(state, record);
      h.A7 = int16_t(targetDay);
      WriteHdata(state, next, h);
      ++next;
      ++outcome.copied;
    }
  } catch (...) {
    outcome.status = DayCopyOutcome::Status::kFailedPartWay;
    outcome.failure = guard_detail::AsRunTimeError(std::current_exception());
  }
  IgnoreErrors([&] { state.files.Close(filenum::kMain); });
  // Rebuilt from the file rather than patched: after a failure part-way the table then holds
  // just the copies that are in the file, and a record cut short by the failure is no entry.
  BuildDaySlotTable(state);
  if (outcome.failure) {
    // A record the failure cut short is not counted: the file holds whole records only.
    outcome.copied = int(std::max<qint64>(0, qint64(state.MainCount) - first + 1));
  }
  return outcome;
}
