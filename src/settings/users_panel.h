#pragma once

#include <QFrame>
#include <QString>
#include <functional>

#include "core/mouse_help.h"

class FlexGrid;
class QLabel;
class QPushButton;
class SharedState;

// The location text of the panel's opening.
inline const QString kUserRegistrationLocation = QStringLiteral("ub ユーザー登録 :  7307");

// The users panel `Frame31` of the settings screen: the registered users of the employee file.
// Register mode (menu "ユーザー登録") takes a new user in the first row and saves it, and deletes
// a user with their entry file; select mode (menu "ユーザー選択") makes a user the current user
// and runs the start-up sequence again for them.
class UsersPanel : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kRegisterMode = 1;
  static constexpr int kSelectMode = 2;
  // The save takes at most this many rows: the users, the sample user included.
  static constexpr int kMaxUsers = 100;

  // `hideSettingsPanels` hides every panel of the settings screen and lets the screen redraw.
  UsersPanel(SharedState& state, QWidget* parent, std::function<void()> hideSettingsPanels);

  QLabel* Label33 = nullptr;  // title
  QLabel* Label31 = nullptr;  // "現在のユーザー"
  QLabel* Label32 = nullptr;  // the current user's name
  FlexGrid* VSFlexGrid31 = nullptr;
  QPushButton* Command32 = nullptr;  // 選択
  QPushButton* Command31 = nullptr;  // 削除
  QPushButton* Command34 = nullptr;  // 保存
  QPushButton* Command33 = nullptr;  // 戻る

  // Opens the panel in register mode (1) or select mode (2), the list loaded afresh.
  void ユーザー登録(int mode);
  // Loads the list from the employee file (start-up, the opening, after a delete); the mode's
  // editing rule applies to it at once.
  void LoadUserList();

  // ---- handlers ----
  void Command31_Click();  // 削除
  void Command32_Click();  // 選択
  void Command33_Click();  // 戻る
  void Command34_Click();  // 保存
  void VSFlexGrid31_RowColChange();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // Only the new row, before it is saved, takes an edit, and only in register mode.
  void ApplyEditRule();
  void SetDataCellsBackColor(const QColor& color);
  void SetDataCellsForeColor(const QColor& color);
  void NumberRows();
  int DataRows() const;

  SharedState& state_;
  std::function<void()> hideSettingsPanels_;
  ControlHelp* help_ = nullptr;  // a child of this window
  int mode_ = 0;
  // Set while a save, delete or switch runs: their questions and waits let other clicks in.
  bool busy_ = false;
};
