#pragma once

#include <cstdint>

class Form1;
class SharedState;

// The registration screen's side of taking an entry from the entry list.

// Brings the screen to the front in input state (OpenRegistrationScreen), the focus on the
// current keyword kind's button and both save buttons enabled; the toolbar shows the
// registration screen as the current one.
void OpenRegistrationForEntry(SharedState& state, Form1& form);

// Shows record `recordNo`: the counter, the entry grid and header values, the day clock scrolled
// to the row above the entry's first quarter hour, the time-picker boxes set to its start and
// to its end, each pair when its own header label reads (PresetPickerPairs), the whole-day list
// refilled for its day, and the keyword grid reduced to its keyword column.
void ShowEntryFromList(SharedState& state, Form1& form, int32_t recordNo);

// Installs the two as state.ops.OpenRegistrationForEntry and state.ops.ShowEntryFromList.
void InstallEntryHandOverOperations(SharedState& state, Form1& form);
