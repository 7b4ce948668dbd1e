#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <vector>

class FlexGrid;
class QComboBox;
class QLabel;
class QPushButton;
class SharedState;

// The month comparison: two closing-day months of the current user's entries side by side, per
// classification level and project. A screen of the main window, reached from the report screen's
// 比較モード and left by 戻る back to it. It keeps its lists, ranges and table while hidden.
class Form5 : public QWidget {
  Q_OBJECT

 public:
  // It opens from the report screen and returns to it through the program's operations.
  explicit Form5(SharedState& state, QWidget* parent = nullptr);
  ~Form5() override;

  // Control arrays are indexed from 1 as the screen numbers them.
  QComboBox* Combo1 = nullptr;      // the base month
  QComboBox* Combo2 = nullptr;      // the compared month
  std::array<QLabel*, 3> Label1{};  // 1 start, 2 end of the base month's range
  std::array<QLabel*, 3> Label2{};  // the same for the compared month
  std::array<QLabel*, 3> Label3{};  // "～" under either list
  QPushButton* Command1 = nullptr;  // 比較する
  QPushButton* Command2 = nullptr;  // 戻る
  QLabel* Text1 = nullptr;          // the prompt over the grid
  FlexGrid* VSFlexGrid1 = nullptr;  // the comparison table
  QPushButton* Xls出力1 = nullptr;

  // 比較モード: builds the month lists when they are still empty, compares the last two listed
  // months when there are four or more, and shows this screen in the report screen's place.
  void 比較モード();
  // Compares the ranges in the labels and writes the table.
  void CompareMonths();
  // A month chosen in list 1 (Combo1) or 2 (Combo2): its range into the labels below the list.
  void Combo_Click(int index);
  // 比較する: a month typed into a list counts as chosen from it; then the comparison.
  void Command1_Click();
  // 戻る
  void Command2_Click();
  // Excel button: saves the comparison table and opens it.
  void Xls出力1_Click();
  void Form_Resize();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QComboBox* Combo(int index) const { return index == 1 ? Combo1 : Combo2; }
  std::array<QLabel*, 3>& RangeLabels(int index) { return index == 1 ? Label1 : Label2; }
  void BuildMonthLists();
  void SetChosen(int index, const QString& month, const QString& start, const QString& end);
  // Takes the list's text as chosen; false (after the message) when it is refused.
  bool TakeListText(int index);
  std::vector<QString> ListedMonths() const;
  int ClosingDay() const;

  SharedState& state_;
  std::array<QString, 3> chosen_;
};

// Makes the screen's opening the program's operation for the report screen.
void InstallComparisonOperations(SharedState& state, Form5& form);
