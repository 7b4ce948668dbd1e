#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SharedState;

// Where the grid stands in the screen and how far it stays from the right and bottom edges, in
// twips.
inline constexpr int kEntryGridLeft = 510;
inline constexpr int kEntryGridTop = 960;
inline constexpr int kEntryGridMargin = 700;

// The entry-list screen. Its grid `VSFlexGrid1` is the live store of the current user's entries
// (`EntryList`); the constructor makes it reachable as state.controls.EntryList for as long as
// the screen lives.
class Form2 : public QWidget {
  Q_OBJECT

 public:
  explicit Form2(SharedState& state, QWidget* parent = nullptr);
  ~Form2() override;

  SharedState& State() { return state_; }

  FlexGrid* VSFlexGrid1 = nullptr;
  QFrame* Frame16 = nullptr;
  QLineEdit* 検索箱 = nullptr;
  QPushButton* 全検索 = nullptr;
  QPushButton* 絞込検索 = nullptr;
  QPushButton* 再表示2 = nullptr;
  QPushButton* Command2 = nullptr;  // 勤務時間登録画面
  QPushButton* Command9 = nullptr;  // 再読込
  QLineEdit* Text3 = nullptr;       // notice box over the grid
  QLabel* Label5 = nullptr;         // hidden: the text is the row last chosen in the list

  // Rebuilds the list from the current user's entry file.
  void LoadEntryList();
  // 再読込: reloads and shows every row again.
  void Command9_Click();
  // Stretches the grid to the screen.
  void Form_Resize();

  // The help text a control hands to the help line on mouse move.
  QString MouseHelpText(const QObject* control) const { return helpTexts_.value(control); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildSearchFrame();
  void SetMouseHelp(QWidget* control, const QString& text);

  SharedState& state_;
  QHash<const QObject*, QString> helpTexts_;
};

// Makes the screen's list loader the program's LoadEntryList operation.
void InstallEntryListOperations(SharedState& state, Form2& form);
