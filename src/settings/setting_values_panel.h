#pragma once

#include <QFrame>
#include <QRect>
#include <array>

class Form4;
class QLabel;
class QLineEdit;
class QPushButton;
class SharedState;

inline constexpr int kSettingRowCount = 17;

// The setting-values panel `Frame3` of the settings screen. Its value boxes `Text1`(1..17) are
// the live store of the setting values; the rows are made at start-up (SetupSettingRows) from
// the hidden templates of index 0.
class SettingValuesPanel : public QFrame {
  Q_OBJECT

 public:
  SettingValuesPanel(SharedState& state, Form4& screen);

  QLabel* Label5_1 = nullptr;                            // title `Label5`(1)
  QPushButton* Command11 = nullptr;                      // 設定値をデフォルトに戻す
  QPushButton* Command25 = nullptr;                      // 保存
  QPushButton* Command13 = nullptr;                      // 戻る
  std::array<QLabel*, kSettingRowCount + 1> Label11{};   // names
  std::array<QLabel*, kSettingRowCount + 1> Label12{};   // descriptions
  std::array<QLabel*, kSettingRowCount + 1> Label13{};   // numbers "01".."17"
  std::array<QLineEdit*, kSettingRowCount + 1> Text1{};  // values

  // Places of the row templates inside the panel, in twips. The rows are laid out from these
  // numbers rather than from the widgets' pixel geometry, so that they stand exactly where the
  // twips say at any screen resolution.
  QRect NameTemplate{-600, 450, 2775, 285};
  QRect DescriptionTemplate{3660, 480, 6255, 285};
  QRect NumberTemplate{120, 480, 375, 285};
  QRect BoxTemplate{2280, 420, 1215, 285};

  // Gives a value box made from the template the panel's key handler.
  void AdoptValueBox(QLineEdit* box, int index);

  // 保存: asks, checks the values (marking refused boxes in light red), writes the settings file
  // and runs start-up again, which reads the file back into the boxes.
  void Command25_Click();
  // 設定値をデフォルトに戻す: asks, then puts the defaults into the boxes; writes nothing.
  void Command11_Click();
  // 戻る: hides the panel; unsaved edits stay in the boxes.
  void Command13_Click();
  // Key-down on value box `index` (1..17), before the key changes the text. Box 17 arms the
  // menu's 全データ削除 while it holds exactly "1" and disarms it otherwise.
  void Text1_KeyDown(int index, int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SaveChecked();

  SharedState& state_;
  Form4& screen_;
};
