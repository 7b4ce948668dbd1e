#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "core/entry_items.h"

class FlexGrid;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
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
inline const QColor kChoiceRowColour{255, 255, 192};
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
  std::array<QPushButton*, 3> Command5{};   // 1 入力メニュー, 2 キーワード登録

  // ---- keyword panel ----
  QFrame* Frame1 = nullptr;
  QPushButton* Command4 = nullptr;         // 新規行追加
  QPushButton* Command18 = nullptr;        // 行削除
  QPushButton* Command2 = nullptr;         // 保存
  QPushButton* Command19 = nullptr;        // 全列表示 / ノクタ表示
  std::array<QPushButton*, 5> Command1{};  // kinds 1 分類 .. 4 勤務形態
  FlexGrid* VSFlexGrid1 = nullptr;         // keyword list

  // ---- entry panel ----
  QFrame* Frame2 = nullptr;
  std::array<QLabel*, 4> Label1{};  // 0..3 captions of the header values
  std::array<QLabel*, 5> Label8{};  // 1 勤務日, 2 開始時刻, 3 終了時刻, 4 勤務時間
  std::array<QPushButton*, 4> Command12{};  // "□" 1..3
  QPushButton* Command8 = nullptr;          // 当日一括表示
  std::array<QPushButton*, 3> Command10{};  // 1 新規登録, 2 修正保存
  FlexGrid* VSFlexGrid2 = nullptr;          // entry detail grid
  QListWidget* List1 = nullptr;             // choice list inside the entry grid
  QLabel* Label9 = nullptr;                 // name under the mouse on the day clock
  FlexGrid* VSFlexGrid3 = nullptr;          // day clock
  QFrame* Frame4 = nullptr;                 // holder of the display-set buttons
  std::array<QPushButton*, 6> Command11{};  // 1 全項目表示, 2..5 項目表示1..4

  // ---- time-picker panel ----
  QFrame* Frame6 = nullptr;
  std::array<QLineEdit*, 3> Text4{};       // 1 start hour, 2 start minute
  std::array<QLineEdit*, 3> Text5{};       // 1 end hour (or hours after), 2 end minute
  QPushButton* Command21 = nullptr;        // 戻る
  std::array<FlexGrid*, 3> VSFlexGrid6{};  // 1 start list, 2 end list

  // ---- calendar panel ----
  QGroupBox* Frame5 = nullptr;
  std::array<QRadioButton*, 3> Option1{};  // 1 日本の休日, 2 会社の休日
  std::array<QLabel*, 3> Label6{};         // 1 year, 2 month
  std::array<QLabel*, 2> Label3{};         // 0 "年", 1 "月"
  std::array<QLabel*, 5> Label5{};         // year ▲▼, month ▲▼
  QPushButton* Command7 = nullptr;         // 今月
  FlexGrid* VSFlexGrid4 = nullptr;         // month calendar
  QLineEdit* Text11 = nullptr;             // holiday name under the mouse
  QPushButton* Command6 = nullptr;         // 戻る

  // ---- the rest of the screen ----
  FlexGrid* VSFlexGrid7 = nullptr;  // work-hours table
  QLabel* Label10 = nullptr;
  QTextEdit* Text2 = nullptr;  // keyword help
  QLineEdit* Text1 = nullptr;  // keyword save notice
  QLineEdit* Text6 = nullptr;  // warning banner
  QLabel* Label4 = nullptr;    // edit-mode warning
  QTimer* Timer1 = nullptr;    // idle (interval 0) until start-up sets it

  // The small windows the screen opens (day copy, whole day) are built elsewhere; whoever builds
  // them installs these. Unset, the screen's own steps still run and nothing is opened.
  struct WindowHooks {
    // The day copy's source line changed (the ▲/▼ browsing).
    std::function<void(const QString& sourceLine)> SetDayCopySource;
    // Opens the day copy with its source line and target date ("yyyy/mm/dd").
    std::function<void(const QString& sourceLine, const QString& targetDate)> OpenDayCopy;
    // Refills the whole-day list for the day in the entry grid's row 9 (`当日一括表示`).
    std::function<void()> RefreshWholeDay;
    // Shows the whole-day window without blocking.
    std::function<void()> ShowWholeDay;
  } hooks;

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

  // The warning banner over the screen while the value cell of entry-grid row `row` flashes
  // light red; the cell's colour comes back afterwards.
  void FlashEntryWarning(const QString& text, int row);

  // The controls and operations the entry check, the overlap check and the save work on.
  EntryControls SaveControls();

  // The help text a control hands to the help line on mouse move; empty for one without help.
  QString MouseHelpText(const QObject* control) const;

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
  // A control without help must not pass mouse moves on to the background, which clears the line.
  void KeepMovesToItself(QWidget* control);
  void SetMouseHelp(QWidget* control, const QString& text);

  SharedState& state_;
  QHash<const QObject*, QString> helpTexts_;
};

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
// The entry grid takes the items of entry-list row SelectedListRow (`selectedRow`) without its
// times, working time and record number, so that a save from here stores a new entry.
void PresetEntryFromList(SharedState& state, Form1& form, int selectedRow);
// The calendar and time-picker panels and the keyword help box at their start-up places.
void PlaceStartupPanels(Form1& form);
// 修正保存 only when entries exist.
void EnableCorrectionSave(SharedState& state, Form1& form);
// Free merging of the keyword grid's columns 1..3.
void SetupKeywordGridMerging(Form1& form);
// The work-hours table from the setting values as their boxes hold them.
void FillWorkHoursTable(SharedState& state, Form1& form);

// Texts of the screen's fixed parts, shared with its tests.
inline const QString kClearHelp = QStringLiteral("/S00.wav");
