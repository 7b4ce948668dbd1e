#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class FlexGrid;
class Form1;
class QLabel;
class QLineEdit;
class QPushButton;
class SharedState;

// Columns of the whole-day list; row s (1..96) is the quarter hour that starts at 15 × s minutes.
namespace daylistcol {
inline constexpr int kClassRecord = 0;  // the row number, or the 分類 record of the entry
inline constexpr int kTime = 1;
inline constexpr int k大分類 = 2;
inline constexpr int k中分類 = 3;
inline constexpr int kノクタ = 4;
inline constexpr int kRecord = 5;  // hidden: the entry's record number, "0" when free
}  // namespace daylistcol

inline const QColor kDayListCellColour{240, 255, 255};
inline const QString k当日一括表示Location = QStringLiteral(" 当日一括表示 :  8093");

// True for the work forms that are a break or leave (中断, 休憩, 昼休, 有給, 代休, 休日, 休暇): the
// list shows their name in place of the classification.
bool IsBreakOrLeave(const QString& workFormName);

// The whole-day window: the 96 quarter hours of the work day shown on the registration screen,
// with the classification of the entry that takes each. A tool window owned by the main window:
// made once, only ever hidden; it does not block the main window.
class Form82 : public QWidget {
  Q_OBJECT

 public:
  Form82(SharedState& state, Form1& registration, QWidget* owner);

  QLineEdit* Text1 = nullptr;        // the day shown
  QPushButton* Command15 = nullptr;  // 戻る
  FlexGrid* VSFlexGrid1 = nullptr;   // the list
  QLabel* Label1 = nullptr;          // hidden: record number of the last clicked row

  // Lays the list out and fills it for the day in row 9 of the registration screen's entry grid.
  void 当日一括表示();
  // Shows the window beside the main window without blocking it.
  void ShowBeside();

  // Handlers.
  void VSFlexGrid1_Click(int row, int col);
  void Command15_Click();
  void Form_Resize();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOutList();
  void ShowDay(const QString& dayText);

  SharedState& state_;
  Form1& registration_;
  bool placed_ = false;
};

// Makes the whole-day window the one the registration screen refreshes and shows.
void InstallWholeDayOperations(SharedState& state, Form82& window);
