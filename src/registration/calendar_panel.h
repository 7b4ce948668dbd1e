#pragma once

#include <QGroupBox>
#include <array>

class FlexGrid;
class Form1;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SharedState;

// The registration screen's calendar panel `Frame5`: one month from which the work day of the
// entry is picked. A pick sets the 勤務日 header label, paints the day clock for that day,
// prepares the time pickers and swaps this panel for the time-picker panel.
class CalendarPanel : public QGroupBox {
  Q_OBJECT

 public:
  CalendarPanel(SharedState& state, Form1& form);

  std::array<QRadioButton*, 3> Option1{};  // 1 日本の休日, 2 会社の休日
  std::array<QLabel*, 3> Label6{};         // 1 year, 2 month of the drawn month
  std::array<QLabel*, 2> Label3{};         // 0 "年", 1 "月"
  std::array<QLabel*, 5> Label5{};         // 1 year ▲, 2 year ▼, 3 month ▲, 4 month ▼
  QPushButton* Command7 = nullptr;         // 今月
  FlexGrid* VSFlexGrid4 = nullptr;         // month calendar
  QLineEdit* Text11 = nullptr;             // holiday name under the mouse
  QPushButton* Command6 = nullptr;         // 戻る

  // The holiday layer chosen with Option1: HolidayTable::kNational or kCompany.
  int Layer() const;
  // The labels show CalendarYearMonth and that month is drawn.
  void ShowCalendarYearMonth();

  // ---- handlers ----
  void Command6_Click();
  void Command7_Click();
  void Label5_Click(int index);
  void Option1_Click();
  // The day pick: the cell under the mouse, pressed with `button`.
  void VSFlexGrid4_MouseDown(Qt::MouseButton button);
  // The holiday name of the day under the mouse.
  void VSFlexGrid4_MouseMove();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // The year and month that the labels show.
  int ShownYear() const;
  int ShownMonth() const;
  void RefuseCell(int row, int col);

  SharedState& state_;
  Form1& form_;
};

// Start-up's step: lays the calendar grid out and draws the current month, the labels showing it.
void SetupCalendarPanel(SharedState& state, Form1& form);
