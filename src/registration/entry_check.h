#pragma once

#include "core/entry_items.h"
#include "core/date_time.h"
#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class FlexGrid;
class QAbstractButton;
class QLabel;
class SharedState;

// The registration screen's controls that the entry check, the overlap check and the save of an
// entry work on, and the screen's own operations they call. The screen fills it in once; a hook
// left empty is skipped.
struct EntryControls {
  // Rows of the entry detail grid (item name in column 1, value text in column 2).
  static constexpr int kValueCol = 2;

  // Header values 1 勤務日, 2 開始時刻, 3 終了時刻, 4 勤務時間; index 0 unused.
  std::array<QLabel*, 5> Label8{};
  FlexGrid* VSFlexGrid2 = nullptr;      // entry detail grid
  FlexGrid* VSFlexGrid3 = nullptr;      // day clock
  QAbstractButton* 修正保存 = nullptr;  // Command10(2), enabled by every save

  // Shows record CurrentEntryNo with its day on the clock (the screen's ShowEntryRecord).
  std::function<void()> ShowEntryRecord;
  // Paints the day clock for a work day from the day-slot table, as a calendar click does.
  std::function<void(int day)> PaintDayClock;
  // The warning banner with the value cell of an entry-grid row flashing red.
  std::function<void(const QString& text, int row)> FlashEntryWarning;
};

// Result of ValidateEntryTimes; anything but kAccepted stops the save.
enum class EntryCheckResult : int16_t {
  kAccepted = 0,
  kInconsistent = 1,  // working time is not end − start (an entry across midnight among them)
  kMissing = 2,
  kUnreadable = 9,  // not a date or time, or a time the rounding refused
};

// Checks the four header values before a save: refuses an empty or unreadable value with a
// message, rounds the start down and the end up to the quarter hour, writes the labels back in
// their display form, and refuses a working time that is not end − start. When accepted, the
// labels are copied into entry-grid rows 9, 10, 11 and 14.
EntryCheckResult ValidateEntryTimes(SharedState& state, const EntryControls& controls);

