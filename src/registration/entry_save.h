#pragma once

#include <QString>
#include <cstdint>

#include "registration/entry_check.h"
#include "registration/overlap_check.h"

class SharedState;

// The largest record number the 16-bit fields of the day-slot table can hold.
inline constexpr int kMaxEntryRecord = 32767;

// The save of the entry the registration screen shows: 新規登録 (mode kSaveNew) appends it to the
// current user's entry file, 修正保存 (kSaveCorrection) rewrites the record named in row 20
// (Rec8). Runs the entry check and the overlap check, asks for confirmation, writes the record,
// keeps the day-slot table current, shows the entry again and reloads the entry list. A run-time
// error ends the save where it occurs and is reported. Answers true when a record was written.
bool SaveEntry(SharedState& state, const EntryControls& controls, int16_t mode);

// Refuses, with a message, a work day outside the day-slot table (0..5844) and a time range that
// leaves the day (before 00:00 or after 24:00). `dayText` is the work day as shown.
bool EntryFitsTables(SharedState& state, const QString& dayText, int day, int start, int end);
