#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/day_slot_table.h"
#include "core/holiday_table.h"
#include "core/keyword_tables.h"
#include "core/mouse_help.h"
#include "core/sample_random.h"
#include "platform/record_file.h"
#include "platform/services.h"
#include "platform/units.h"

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

// An operation of a screen that code below it calls. `Program` installs every one when it
// assembles the program; calling one that nobody installed is a fault of the assembly and is
// reported as a run-time error, never passed over in silence.
[[noreturn]] void ThrowNotInstalled(const char* operation);

class OperationList;

// What the list knows of each operation: its name and whether it has a body.
class OperationEntry {
 public:
  OperationEntry(const OperationEntry&) = delete;
  OperationEntry& operator=(const OperationEntry&) = delete;
  const char* Name() const { return name_; }
  virtual bool Installed() const = 0;

 protected:
  // Enters this operation in `list`, which must outlive it (the list is the struct that declares
  // the operation).
  OperationEntry(OperationList* list, const char* name);
  ~OperationEntry() = default;

 private:
  const char* name_;
};

// The operations a struct declares. Each operation enters itself here where it is declared, so
// the list of what is missing is derived from the declarations themselves: an operation that is
// added cannot be left out of it.
class OperationList {
 public:
  OperationList() = default;
  OperationList(const OperationList&) = delete;
  OperationList& operator=(const OperationList&) = delete;

  // The names of the operations nobody installed, in the order of their declaration.
  QStringList Missing() const;
  // The names of every declared operation, in the order of their declaration.
  QStringList Names() const;

 private:
  friend class OperationEntry;
  std::vector<const OperationEntry*> entries_;
};

template <typename Signature>
class Operation;

template <typename R, typename... Args>
class Operation<R(Args...)> final : public OperationEntry {
 public:
  Operation(OperationList* list, const char* name) : OperationEntry(list, name) {}
  Operation& operator=(std::function<R(Args...)> body) {
    body_ = std::move(body);
    return *this;
  }
  R operator()(Args... args) const {
    if (!body_) ThrowNotInstalled(Name());
    return body_(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return bool(body_); }
  bool Installed() const override { return bool(body_); }

 private:
  std::function<R(Args...)> body_;
};

// The operations of the screens that code below them calls.
struct Operations : OperationList {
  // Reloads the entry list from the current user's entry file.
  Operation<void()> LoadEntryList{this, "LoadEntryList"};
  // The live setting values: the text of the settings screen's value box `row` (1..17).
  Operation<QString(int row)> SettingValue{this, "SettingValue"};
  // Writes the registration screen's entry counter (`Form1.Label7`).
  Operation<void(const QString&)> SetEntryCounter{this, "SetEntryCounter"};
  // The day-copy window: its source line changed (the ▲/▼ browsing); opening it with its source
  // line and target date ("yyyy/mm/dd").
  Operation<void(const QString& sourceLine)> SetDayCopySource{this, "SetDayCopySource"};
  Operation<void(const QString& sourceLine, const QString& targetDate)> OpenDayCopy{this,
                                                                                    "OpenDayCopy"};
  // The whole-day window: refilled for the day in the entry grid's row 9, and shown.
  Operation<void()> RefreshWholeDay{this, "RefreshWholeDay"};
  Operation<void()> ShowWholeDay{this, "ShowWholeDay"};
  // The registration screen taking an entry from the entry list: brought in front in input
  // state with the toolbar on it, then showing record `recordNo` with its day.
  Operation<void()> OpenRegistrationForEntry{this, "OpenRegistrationForEntry"};
  Operation<void(int32_t recordNo)> ShowEntryFromList{this, "ShowEntryFromList"};
  // Fills the report screen with the whole stored period while its list is still empty.
  Operation<void()> FillReportWhenEmpty{this, "FillReportWhenEmpty"};
  // The report screen: its period list for the period in its boxes; the whole stored range.
  Operation<void()> ShowReportPeriod{this, "ShowReportPeriod"};
  Operation<void()> 全データ処理{this, "全データ処理"};
  // The month comparison: opened from the report screen (比較モード).
  Operation<void()> OpenMonthComparison{this, "OpenMonthComparison"};
  // The chart screen over the report screen, for the report screen's last item analysis.
  Operation<void()> OpenChartScreen{this, "OpenChartScreen"};
  // The report screen, the month comparison and the chart screen among the main window's child
  // windows: one shown maximised and in front, or taken away, the others left as they are. The
  // comparison and the chart screen take the report screen's place and give it back; the report
  // screen's whole-range display takes both away.
  Operation<void()> ShowReportScreen{this, "ShowReportScreen"};
  Operation<void()> HideReportScreen{this, "HideReportScreen"};
  Operation<void()> ShowMonthComparison{this, "ShowMonthComparison"};
  Operation<void()> HideMonthComparison{this, "HideMonthComparison"};
  Operation<void()> ShowChartScreen{this, "ShowChartScreen"};
  Operation<void()> HideChartScreen{this, "HideChartScreen"};
  // The registration screen shown maximised and in front, the toolbar's settings button normal
  // and its registration button selected: where a user switch leaves the user.
  Operation<void()> ShowRegistrationScreen{this, "ShowRegistrationScreen"};
  // Unloads every window and ends the process, also from inside start-up or a wait.
  Operation<void()> EndProgram{this, "EndProgram"};
  // Runs the whole start-up sequence again, so that what is in memory and on screen follows the
  // files (after the settings, the display sets or the sample data changed). Asked for while
  // start-up runs, it runs once that run has ended.
  Operation<void()> StartupInit{this, "StartupInit"};
  // The registration screen's calendar: its labels show CalendarYearMonth and that month is
  // drawn again from the holiday table.
  Operation<void()> ShowCalendarYearMonth{this, "ShowCalendarYearMonth"};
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

  QColor ColorLightYellow = kPaleYellow;
  QColor ColorLightCyan = kPaleCyan;
  QColor ColorLightGreen = kPaleGreen;

  int16_t ToolbarHover = 2;
  int16_t ToolbarSelected = 1;
  int16_t CurrentScreen = 1;

  // Message lines 1..20 (slot 0 unused) with "*" after the last, and the last answer kept.
  std::array<QString, 21> MsgLines;
  MsgResult MsgAnswer = MsgResult::None;

  Operations ops;
  SharedControls controls;
  MouseHelpState mouseHelp;
  QString SettingValue(int row) const { return ops.SettingValue(row); }

  // Set when the program is to end: start-up stops at its next step and waits return at once.
  bool Ending = false;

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
