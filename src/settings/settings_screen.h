#pragma once

#include "core/entry_items.h"
#include <QRect>
#include <QWidget>
#include <array>

class CompanyHolidayPanel;
class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SharedState;
class UsersPanel;

// The number of setting rows (`SettingRowCount`) and of entry items in a display set.
inline constexpr int kSettingRowCount = 17;
inline constexpr int kDisplayItemCount = kEntryItemCount;
inline constexpr int kDisplaySetCount = 5;

// The settings screen. Its setting-value boxes `Text1`(1..17) are the live store of the setting
// values and its grid `VSFlexGrid3` the live store of the display sets, reached through the shared
// state (state.ops.SettingValue, state.controls.DisplayItemGrid) for as long as the screen lives.
class Form4 : public QWidget {
  Q_OBJECT

 public:
  explicit Form4(SharedState& state, QWidget* parent = nullptr);
  ~Form4() override;

  SharedState& State() { return state_; }

  // Menu: the seven buttons 1..7 (index 0 unused) in their frame.
  QFrame* Frame6 = nullptr;
  std::array<QPushButton*, 8> Command15{};

  // Company-holiday panel; its contents belong to the calendar code.
  CompanyHolidayPanel* Frame2 = nullptr;

  // Setting-values panel. Index 0 of each row array is the hidden template the rows 1..17 are
  // made from; rows not made yet are null.
  QFrame* Frame3 = nullptr;
  QLabel* Label5_1 = nullptr;                            // title `Label5`(1)
  QPushButton* Command11 = nullptr;                      // 設定値をデフォルトに戻す
  QPushButton* Command25 = nullptr;                      // 保存
  QPushButton* Command13 = nullptr;                      // 戻る
  std::array<QLabel*, kSettingRowCount + 1> Label11{};   // names
  std::array<QLabel*, kSettingRowCount + 1> Label12{};   // descriptions
  std::array<QLabel*, kSettingRowCount + 1> Label13{};   // numbers "01".."17"
  std::array<QLineEdit*, kSettingRowCount + 1> Text1{};  // values

  // Display-items panel.
  QFrame* Frame4 = nullptr;
  QLabel* Label6_4 = nullptr;        // title `Label6`(4)
  QLabel* Label4 = nullptr;          // hint
  QPushButton* Command12 = nullptr;  // 項目表示をデフォルトに戻す
  QPushButton* Command14 = nullptr;  // 保存
  QPushButton* Command6 = nullptr;   // 戻る
  FlexGrid* VSFlexGrid3 = nullptr;
  std::array<QLabel*, 3> Label7{};  // 1, 2: hidden current row and column of VSFlexGrid3

  // Users panel.
  UsersPanel* Frame31 = nullptr;

  // Progress text of the sample-data generation; hidden while nothing runs.
  QLabel* Label1 = nullptr;

  // Places of the row templates inside Frame3, in twips. The rows are laid out from these
  // numbers rather than from the widgets' pixel geometry, so that they stand exactly where the
  // twips say at any screen resolution.
  QRect NameTemplate{-600, 450, 2775, 285};
  QRect DescriptionTemplate{3660, 480, 6255, 285};
  QRect NumberTemplate{120, 480, 375, 285};
  QRect BoxTemplate{2280, 420, 1215, 285};

  // Gives a value box made from the template the screen's key handler.
  void AdoptValueBox(QLineEdit* box, int index);

  // Key-down on value box `index` (1..17), before the key changes the text. Box 17 arms the
  // menu's 全データ削除 while it holds exactly "1" and disarms it otherwise.
  void Text1_KeyDown(int index, int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  void BuildSettingValuesPanel();
  void BuildDisplayItemsPanel();

  SharedState& state_;
};

// Background of the setting-values and display-items panels.
inline const QColor kSettingsPanelBackground{189, 215, 238};
// Normal background of the menu buttons.

// Sets the background colour of a button, label, box or frame.

// Makes the setting values of `form` the program's live setting values (state.ops.SettingValue).
void InstallSettingsOperations(SharedState& state, Form4& form);
