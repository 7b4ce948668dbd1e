#pragma once

#include <QString>
#include <cstdint>

#include "registration/entry_check.h"

class SharedState;

inline const QString k重複検査Location = QStringLiteral(" 重複検査 :  6714");

// Save modes, as the two save buttons pass them; the overlap check answers in the same variable.
inline constexpr int16_t kSaveNew = 1;
inline constexpr int16_t kSaveCorrection = 2;
inline constexpr int16_t kOverlapFound = 9;

// The overlap check before a save. Tests the day-slot table of the entry's own work day `day`
// over the slots start/15 .. end/15 − 1 (slot 0 included): a slot held by an entry counts, except
// in a correction (mode 2) a slot held by `record` itself. Sets `mode` to 9 when one counts and to
// 0 otherwise (0 for any mode but 1 and 2).
//
// On the day clock it first wipes the red marks of an earlier check; when it finds an overlap it
// brings the clock to `day` (repainting it through the PaintDayClock hook unless the clock already
// shows that day's entries), paints the clashing quarter hours light red in column 0 and scrolls
// the first of them into view. The quarter hour from 00:00 has no clock row, so a clash there is
// found but not marked.
//
// A run-time error is reported with its location text; the answer is then false and the save must
// not go on.
bool 重複検査(SharedState& state, const EntryControls& controls, int day, int start, int end,
              long long record, int16_t& mode);
