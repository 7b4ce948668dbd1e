#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/runtime_error.h"

class SharedState;

// The most entries of one day a copy takes; a day with more is refused before anything is written.
inline constexpr int kMaxDayCopyEntries = 98;

// True when `day` can take copies: a day of the day-slot table (0..5844) none of whose quarter
// hours 1..96 is held by an entry. The quarter hour from 00:00 has no row and does not count.
bool IsFreeCopyTarget(const SharedState& state, int day);

// The record numbers of the current user's entries on `day`, in record order. Opens the entry
// file (MainCount) and leaves it open. More than kMaxDayCopyEntries is a run-time error (9).
std::vector<qint64> EntriesOfDay(SharedState& state, int day);

struct DayCopyOutcome {
  enum class Status { kCopied, kOverRecordLimit, kFailedPartWay };
  Status status = Status::kCopied;
  int found = 0;   // entries on the source day
  int copied = 0;  // copies written and counted in the file
  std::optional<RunTimeError> failure;
};

// Appends a copy of every entry of `sourceDay`, with only its work day changed to `targetDay`,
// at record numbers MainCount + 1 on, one record at a time through the record file. Refuses
// before writing anything when the copies would take the file past the 16-bit record numbers
// of the day-slot table. Afterwards, also after a failure part-way, the entry file is closed and
// the day-slot table is built again from the file, so that it holds exactly what was written.
DayCopyOutcome CopyDayEntries(SharedState& state, int sourceDay, int targetDay);
