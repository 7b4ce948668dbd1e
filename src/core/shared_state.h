#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/day_slot_table.h"
#include "core/holiday_table.h"
#include "core/keyword_tables.h"
#include "core/mouse_help.h"
#include "core/sample_random.h"
#include "platform/record_file.h"
#include "platform/services.h"

// The platform services the program talks through. main() installs the real ones; tests install
// doubles.
struct Services {
  std::unique_ptr<MessageService> messages;
  std::unique_ptr<ClockService> clock;
  std::unique_ptr<WaitService> waits;
  std::unique_ptr<SoundService> sound;
  std::unique_ptr<ShellService> shell;
  std::unique_ptr<ClipboardService> clipboard;
  std::unique_ptr<InstanceLockService> instanceLock;
};

// Operations of the screens that code below them calls: the screen that owns an operation
// installs it when it is made. One that nobody installed does nothing (or reads empty).
struct Operations {
  // Reloads the entry list from the current user's entry file.
  std::function<void()> LoadEntryList;
  // The live setting values: the text of the settings screen's value box `row` (1..17).
  std::function<QString(int row)> SettingValue;
  // Writes the registration screen's entry counter (`Form1.Label7`).
  std::function<void(const QString&)> SetEntryCounter;
};

class FlexGrid;

// Controls that are the live store of shared tables, owned by their screens.
struct SharedControls {
  FlexGrid* EntryList = nullptr;        // the entry list screen's grid
  FlexGrid* DisplayItemGrid = nullptr;  // the display sets on the settings screen
};

// Everything the running program shares. One object, made by main() or by a test, with its own
// program folder; nothing else in the program is global.
class SharedState {
 public:
  SharedState(const QString& programFolder, Services services);
  SharedState(const SharedState&) = delete;
  SharedState& operator=(const SharedState&) = delete;

  // The folder beside the program that holds every data folder; ends with a separator.
  const QString& ProgramFolder() const { return programFolder_; }
  // `DataCabinet` under the program folder, ending with a separator.
  QString DataCabinet() const;

  MessageService& Messages() { return *services_.messages; }
  ClockService& Clock() { return *services_.clock; }
  WaitService& Waits() { return *services_.waits; }
  SoundService& Sound() { return *services_.sound; }
  ShellService& Shell() { return *services_.shell; }
  ClipboardService& Clipboard() { return *services_.clipboard; }
  InstanceLockService& InstanceLock() { return *services_.instanceLock; }

  // Current user and the folder of their keyword and entry files.
  QString CurrentUserName;
  QString CurrentEmployeeNo;
  QString CurrentDepartment;
  QString DataFolder;  // ends with a separator

  // Record counts, set by each opening of the record files.
  int32_t ClassCount = 0;
  int32_t ProjectCount = 0;
  int32_t DestinationCount = 0;
  int32_t WorkFormCount = 0;
  int32_t EmployeeCount = 0;
  int32_t MainCount = 0;

  int32_t CurrentEntryNo = 0;
  int16_t KeywordKind = 1;
  int16_t KeywordPanelMode = 1;
  struct YearMonth {
    int16_t year = 0;
    int16_t month = 0;
  } CalendarYearMonth;

  // Copies of setting values taken when the settings file is read.
  QString DisplaySetChoice;
  QString DailyWorkingHours;
  QString StartTimeMode;

  QColor ColorLightYellow{255, 255, 192};
  QColor ColorLightCyan{192, 255, 255};
  QColor ColorLightGreen{192, 255, 192};

  int16_t ToolbarHover = 2;
  int16_t ToolbarSelected = 1;
  int16_t CurrentScreen = 1;

  // Message lines 1..20 (slot 0 unused) with "*" after the last, and the last answer kept.
  std::array<QString, 21> MsgLines;
  MsgResult MsgAnswer = MsgResult::None;

  Operations ops;
  SharedControls controls;
  MouseHelpState mouseHelp;
  // Runs an operation when it is installed.
  void Run(const std::function<void()>& op) {
    if (op) op();
  }
  QString SettingValue(int row) const { return ops.SettingValue ? ops.SettingValue(row) : QString(); }

  KeywordTables keywords;
  DaySlotTable daySlots;
  HolidayTable holidays;
  // Records stored by the latest reading of the holiday file.
  int32_t HolidayLineCount = 0;
  RecordFiles files;

  // The one random source of the run; a second sample generation continues its sequence.
  SampleRandom random;
  // Set while sample data are being generated: the generation processes events, and a second one
  // must not start meanwhile.
  bool SampleGenerationRunning = false;

 private:
  QString programFolder_;
  Services services_;
};
