#pragma once

#include <QString>

class Form1;
class SharedState;

// Shows record CurrentEntryNo of the current user's entry file: every row of the entry grid,
// the four header values and the day clock of its work day with its own quarter hours marked.
// Opening the file sets MainCount. Nothing changes for a number outside 1..MainCount or a record
// that cannot be read; a step that fails is skipped and nothing is reported.
void ShowEntryRecord(SharedState& state, Form1& form);

// When header labels 2 and 3 both read as times of day, the time-picker boxes take their hours
// and minutes ("09時", "15分") and the answer is true; otherwise nothing changes.
bool PresetPickerBoxes(Form1& form);
// Each pair of time-picker boxes on its own: the start pair from header label 2 and the end pair
// from header label 3, each set when its label reads as a time of day and left as it is
// otherwise.
void PresetPickerPairs(Form1& form);

// The day copy's source line for a work day: "表示されている　<day> のデータを".
QString DayCopySourceLine(const QString& day);

inline const QString kBrowseLocation = QStringLiteral("2236 ");
