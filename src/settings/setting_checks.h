#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "settings/settings_screen.h"

// What the setting-values panel's 保存 makes of the texts of boxes 1..17 before it writes them.
struct SettingValuesCheck {
  enum class Outcome {
    kSave,             // every value passed: write the file
    kNotANumber,       // box `notANumberRow` (13..17) holds no number: a type mismatch
    kBadTime,          // at least one time box holds no date or time of day
    kPopupTooSmall,    // box 13 below 1
    kBadClosingDay,    // box 14 outside 1..28
    kBadDisplaySet,    // box 15 outside 1..5
    kBadStartTimeMode  // box 16 outside 1..2
  };
  Outcome outcome = Outcome::kSave;
  // The new texts of boxes 13..17: the whole part of their number, for every box converted
  // before the first one that holds no number.
  std::array<std::optional<QString>, kSettingRowCount + 1> converted{};
  // The boxes to mark in light red.
  std::vector<int> red;
  int notANumberRow = 0;
};

// Checks in the order the panel applies them: boxes 13 to 17 become whole numbers (rounded down,
// so -0.5 gives -1); the time boxes 1 to 12 but 8 must hold a date or a time of day ("24:00"
// passes as 23:59); then box 13 must be at least 1, 14 within 1..28, 15 within 1..5 and 16 within
// 1..2, and only the first of these four that fails is reported. Box 17 is only converted.
SettingValuesCheck CheckSettingValues(const std::array<QString, kSettingRowCount + 1>& values);

// The whole part of the number a text holds (blanks around it allowed, full-width forms read as
// FoldTypedNumber folds them), as decimal text; no value when the text holds no finite number.
std::optional<QString> WholeNumberText(const QString& text);
