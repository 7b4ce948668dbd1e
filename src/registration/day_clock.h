#pragma once

#include <QColor>
#include <QString>

#include "core/setting_rows.h"

class FlexGrid;
class Form1;
class SharedState;

// The day clock: row r (1..96) is the quarter hour that starts 15 × r minutes after midnight;
// column 0 marks the shown entry ("←"), column 1 the time on the occupying work form's colour,
// hidden column 2 the occupying record number, column 3 the time band.
namespace clockcol {
inline constexpr int kMark = 0;
inline constexpr int kTime = 1;
inline constexpr int kRecord = 2;
inline constexpr int kBand = 3;
}  // namespace clockcol
inline constexpr int kClockLastRow = 96;

inline const QString kDayClockClickLocation = QStringLiteral("縦時計表示 :  1652");
inline const QString kShownEntryMark = QStringLiteral("←");

// Lays the clock out afresh: times, bands from the setting values as their boxes hold them (1-2
// working hours, 11-12 core time, 9-10 lunch), widths, heights, top row 07:00; clears whatever
// was painted.
void SetupTimeGrid(SharedState& state, FlexGrid& clock);
// The same, called by start-up after the settings are loaded.
void RefreshTimeGrid(SharedState& state, Form1& form);

// Paints `day` from the day-slot table: columns 0 and 1 white on black text, column 0 emptied,
// column 1 the colour of each quarter hour's work form, column 2 its record number ("0" free);
// merging on for column 0. A day outside the table paints every quarter hour free.
void PaintDayClock(SharedState& state, FlexGrid& clock, int day);
// Scrolls the clock so that `row` stands one below its top row (row 1 at the top).
void ShowClockRow(FlexGrid& clock, int row);
// Marks the shown entry's quarter hours, slots `firstSlot` to `endSlot` - 1 that have a row,
// with "←" on the colour of the work form holding each.
void MarkShownEntry(SharedState& state, FlexGrid& clock, int day, int firstSlot, int endSlot);
