#pragma once

#include <QFrame>
#include <array>

class FlexGrid;
class Form4;
class QLabel;
class QPushButton;
class SharedState;

// The display-items panel `Frame4` of the settings screen. Its grid `VSFlexGrid3` is the live
// store of the display sets: row r (1..20) is entry item r, column k (1..5) set k.
class DisplayItemsPanel : public QFrame {
  Q_OBJECT

 public:
  DisplayItemsPanel(SharedState& state, Form4& screen);

  QLabel* Label6_4 = nullptr;        // title `Label6`(4)
  QLabel* Label4 = nullptr;          // hint
  QPushButton* Command12 = nullptr;  // 項目表示をデフォルトに戻す
  QPushButton* Command14 = nullptr;  // 保存
  QPushButton* Command6 = nullptr;   // 戻る
  FlexGrid* VSFlexGrid3 = nullptr;
  std::array<QLabel*, 3> Label7{};  // 1, 2: hidden current row and column of VSFlexGrid3

  // Marks change only through the Space key; the item Rec8 stays out of sight.
  void LockGrid();

  void VSFlexGrid3_RowColChange();
  void VSFlexGrid3_MouseDown();
  // Space on a mark cell (rows and columns from 1) toggles its mark, with a 0.2 s flash.
  void VSFlexGrid3_KeyDown(int key);
  // 保存: asks, writes the display-set file and runs start-up again.
  void Command14_Click();
  // 項目表示をデフォルトに戻す: asks, then puts the default marks into the grid; writes nothing.
  void Command12_Click();
  // 戻る: hides the panel; unsaved marks stay in the grid.
  void Command6_Click();

 private:
  SharedState& state_;
  Form4& screen_;
};
