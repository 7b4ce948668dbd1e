#pragma once

#include <QColor>

// The rows of the setting values (1..17), by what they hold. The settings screen's value box of
// a row is the live store of its value (SharedState::SettingValue).
namespace setting {
inline constexpr int kWorkStart = 1;
inline constexpr int kWorkEnd = 2;
inline constexpr int kDailyWorkingHours = 3;
inline constexpr int kOvertime1Start = 4;
inline constexpr int kOvertime1End = 5;
inline constexpr int kOvertime2Start = 6;
inline constexpr int kOvertime2End = 7;
inline constexpr int kNote = 8;  // carries only its description
inline constexpr int kLunchStart = 9;
inline constexpr int kLunchEnd = 10;
inline constexpr int kCoreStart = 11;
inline constexpr int kCoreEnd = 12;
inline constexpr int kPopupMinute = 13;
inline constexpr int kClosingDay = 14;
inline constexpr int kDisplaySetChoice = 15;
inline constexpr int kStartTimeMode = 16;
inline constexpr int kDeleteAllSwitch = 17;
}  // namespace setting

// The time bands of the working day, as the day clock, the work-hours table and the setting
// boxes colour them.
inline const QColor kWorkHoursBand{255, 255, 128};
inline const QColor kCoreTimeBand{0, 255, 255};
inline const QColor kLunchBand{255, 192, 255};
