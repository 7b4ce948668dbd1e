#pragma once

#include <QString>
#include <array>

// The 20 items of a work entry, in the one order the entry list's columns, the registration
// screen's entry grid rows and the display sets share. Index 0 is empty; items are 1 to 20.
inline constexpr int kEntryItemCount = 20;
const std::array<QString, kEntryItemCount + 1>& EntryItemNames();
