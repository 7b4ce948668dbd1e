#pragma once

#include <QColor>
#include <QDate>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "core/entry_items.h"
#include "core/mouse_help.h"
#include "platform/units.h"
#include "registration/choice_list.h"
#include "registration/warning_banner.h"

class CalendarPanel;
class ClockTimer;
class FlexGrid;
class KeywordPanel;
class TimePickerPanel;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTimer;
class SharedState;
struct EntryControls;

// Rows of the entry detail grid: entry item r stands in row r, its value in column 2.
namespace entryrow {
inline constexpr int kValueCol = 2;
}  // namespace entryrow

// Back colours of the entry grid's item rows.
inline const QColor kEntryRowColour{240, 255, 255};
inline const QColor kChoiceRowColour = kPaleYellow;
inline const QColor kRemarkRowColour{255, 240, 240};

// The registration screen: one work entry shown, composed and saved. Every control stands at its
// design place in twips; control arrays are 1-based (index 0 unused) unless the control's own
// numbering starts at 0 (`Label1`, `Label3`).
class Form1 : public QWidget {
  Q_OBJECT

 public:
  explicit Form1(SharedState& state, QWidget* parent = nullptr);
  ~Form1() override;

  SharedState& State() { return state_; }

  // ---- strip of entry buttons ----
  QFrame* Frame7 = nullptr;
  std::array<QPushButton*, 3> Command9{};  // 1 表示の続きを登録する, 2 現在を登録する
  std::array<QPushButton*, 3> Command16{};  // 1 ▲ next record, 2 ▼ previous record
  QLabel* Label7 = nullptr;                 // counter: shown record "/" record count
  QLabel* Label11 = nullptr;                // hidden: mode of the end-time list
  QPushButton* Command20 = nullptr;         // 日付ごとコピー

  // ---- keyword panel: the keyword grid with its kind, edit and mode buttons, help box and
  // save notice ----
  KeywordPanel* Frame1 = nullptr;

  // ---- entry panel ----
  QFrame* Frame2 = nullptr;
  std::array<QLabel*, 4> Label1{};  // 0..3 captions of the header values
  std::array<QLabel*, 5> Label8{};  // 1 勤務日, 2 開始時刻, 3 終了時刻, 4 勤務時間
  std::array<QPushButton*, 4> Command12{};  // "□" 1..3
  QPushButton* Command8 = nullptr;          // 当日一括表示
  std::array<QPushButton*, 3> Command10{};  // 1 新規登録, 2 修正保存
  FlexGrid* VSFlexGrid2 = nullptr;          // entry detail grid
  ChoiceList* List1 = nullptr;              // choice list inside the entry grid
  QLabel* Label9 = nullptr;                 // name under the mouse on the day clock
  FlexGrid* VSFlexGrid3 = nullptr;          // day clock
  QFrame* Frame4 = nullptr;                 // holder of the display-set buttons
  std::array<QPushButton*, 6> Command11{};  // 1 全項目表示, 2..5 項目表示1..4

  // ---- the panels over the entry area ----
  TimePickerPanel* Frame6 = nullptr;  // time pickers
  CalendarPanel* Frame5 = nullptr;    // calendar
  // Where the calendar or the time-picker panel was last grabbed, in that panel's coordinates.
  QPointF FrameDragOrigin;

  // ---- the rest of the screen ----
  FlexGrid* VSFlexGrid7 = nullptr;  // work-hours table
  QLabel* Label10 = nullptr;
  WarningBanner* Text6 = nullptr;  // warning banner
  ClockTimer* Timer1 = nullptr;    // idle (interval 0) until start-up sets it

  // ---- handlers ----
  // Display set `index` (1..5) from the settings screen's display-item grid.
  void Command11_Click(int index);
  // ▲ (1) and ▼ (2).
  void Command16_Click(int index);
  // 日付ごとコピー.
  void Command20_Click();
  // 当日一括表示.
  void Command8_Click();
  // Click on the day clock (`縦時計表示`), row under the mouse.
  void VSFlexGrid3_Click(int row);
  // Mouse move over the day clock, cell under the mouse.
  void VSFlexGrid3_MouseMove(int row, int col);
  // Heights follow the screen.
  void Form_Resize();
  // Header label `index` (1..4) or its "□" button: 1 opens or closes the calendar, 2 and 3 the
  // time pickers; with a start and an end shown the pickers are preset from them.
  void TogglePickerPanel(int index);
  // 1 表示の続きを登録する, 2 現在を登録する: the header takes the start of a new entry.
  void Command9_Click(int index);

  // ---- entry detail grid: typing, choice lists, field selection ----
  // Mouse-down over the entry grid (`y` in twips): opens the choice list of rows 15 to 17 above
  // the pointer, closes it for every other row.
  void VSFlexGrid2_MouseDown(int y);
  // A choice in the list goes into the value cell of the row the list was opened for.
  void List1_Click();
  // The grid takes typing only while the current cell is in rows 15 to 19.
  void EntryGridCellChange();
  // A typed due date or progress is kept folded (FoldTypedNumber); a typed due date or remark
  // that the record cannot hold is refused where it was typed.
  void VSFlexGrid2_AfterEdit(int row, int col);
  // Click on the entry grid: closes the calendar and time pickers and, on a keyword row, switches
  // the keyword panel to that row's kind.
  void EntryGridFieldClick();
  // The banner shows `text` as refused for half a second; the due-date cell is emptied.
  void RefuseDueDate(const QString& text);
  // A remark typed into row `row` that its field cannot hold whole is refused with a message
  // naming the item and the limit; the cell takes back its text from before the edit.
  void RefuseUnstorableRemark(int row, const QString& typed);

  // The warning banner over the screen while the value cell of entry-grid row `row` flashes
  // light red; the cell's colour comes back afterwards.
  void FlashEntryWarning(const QString& text, int row);

  // The controls and operations the entry check, the overlap check and the save work on.
  EntryControls SaveControls();

  // The help text a control hands to the help line on mouse move; empty for one without help.
  QString MouseHelpText(const QObject* control) const { return help_->TextOf(control); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildEntryStrip();
  void BuildKeywordPanel();
  void BuildEntryPanel();
  void BuildTimePickerPanel();
  void BuildCalendarPanel();
  void BuildNotices();
  void ConnectHandlers();
  void ConnectEntryGridEditing();
  // A control without help must not pass mouse moves on to the background, which clears the line.
  void KeepMovesToItself(QWidget* control);

  SharedState& state_;
  ControlHelp* help_ = nullptr;  // a child of this window
};

// Makes the screen's entry counter the one the entry list writes (state.ops.SetEntryCounter).
void InstallRegistrationOperations(SharedState& state, Form1& form);

// Lays out the entry detail grid: 21 rows, 3 columns, the item names, colours, sizes; row 1
// gets the current employee number, rows 2 to 20 keep their values.
void SetupEntryDetailGrid(SharedState& state, Form1& form);

// Shows the screen maximised in input state: for keyword kind 1 only columns 0 and 3 of the
// keyword grid stay visible; 新規行追加 and 保存 are hidden.
void OpenRegistrationScreen(SharedState& state, Form1& form);

// ---- start-up's steps on this screen ----

// The keyword-kind buttons pale cyan, the one of KeywordKind light cyan.
void ColourKeywordKindButtons(SharedState& state, Form1& form);
// The display set of DisplaySetChoice: 1 shows every row, Rec8 included; 2..5 show the rows
// marked exactly "○". A choice outside 1..5 counts as 1.
void ApplyStartupDisplaySet(SharedState& state, Form1& form);
// Today and the current quarter hour as the start; no end, no working time.
void PresetStartTime(SharedState& state, Form1& form);
// Start-up's preset of the start, as setting 16 asks: 2 starts where the entry-list row
// `selectedRow` (the newest entry) ends; 1, any other value, an empty list and a row whose end
// gives no start in the calendar preset today and the current quarter hour.
void PresetStartupStart(SharedState& state, Form1& form, int selectedRow);
// The day the header's 勤務日 shows, today when it shows none: the day the start-up's calendar
// month and day clock are for.
QDate PresetDay(SharedState& state, const Form1& form);
// The entry grid takes the items of entry-list row SelectedListRow (`selectedRow`) without its
// times, working time and record number, so that a save from here stores a new entry.
void PresetEntryFromList(SharedState& state, Form1& form, int selectedRow);
// Where the next entry starts after one that ends at `end` on `day`: that day, from its end; an
// end at midnight (24:00) continues at 00:00 of the next day, refused when the day is no date or
// the next day lies outside the calendar.
struct Continuation {
  enum class Refusal { kNone, kBadDay, kNoNextDay };
  Refusal refusal = Refusal::kNone;
  QString day;           // the work day as given, or the next day as "yyyy/mm/dd"
  QString start;         // the end as given, or "00:00"
  int startMinutes = 0;  // the start in minutes since midnight
  int nextDay = -1;      // the next day's number when the entry ended at midnight
};
Continuation ContinueAfter(const QString& day, const QString& end);

// The calendar and time-picker panels and the keyword help box at their start-up places.
void PlaceStartupPanels(Form1& form);
// 修正保存 only when entries exist.
void EnableCorrectionSave(SharedState& state, Form1& form);
// Free merging of the keyword grid's columns 1..3.
void SetupKeywordGridMerging(Form1& form);
// The work-hours table from the setting values as their boxes hold them.
void FillWorkHoursTable(SharedState& state, Form1& form);

// The warning banner's height at rest, in twips; a long warning makes it higher.
inline constexpr int kWarningBannerHeight = 495;

// Colours of the panels and of their small buttons.
inline const QColor kPanelBlue{189, 215, 238};
inline const QColor kArrowCyan{128, 255, 255};

// A label with a border, as the header values and the calendar arrows have.
QLabel* MakeBorderedLabel(QWidget* parent, const QString& text, const QColor& background);

// Texts of the screen's fixed parts, shared with its tests.
inline const QString kClearHelp = QStringLiteral("/S00.wav");
