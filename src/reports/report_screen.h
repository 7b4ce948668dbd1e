#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "core/mouse_help.h"
#include "reports/report_period.h"

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class SharedState;

// The report screen: a period in two boxes, the current user's entries of that period in the
// report list `VSFlexGrid1[1]`, and in the same place the analysis grid `VSFlexGrid1[2]`.
class Form3 : public QWidget {
  Q_OBJECT

 public:
  explicit Form3(SharedState& state, QWidget* parent = nullptr);
  ~Form3() override;

  // Control arrays are indexed from 1 as the screen numbers them (Label10 from 0).
  std::array<QLabel*, 3> Label10{};
  std::array<QLineEdit*, 3> Text1{};       // 1 start, 2 end of the period
  std::array<QPushButton*, 4> Command5{};  // 1 ▲, 2 ▼, 3 当月
  QLabel* Label1 = nullptr;                // the current user's name
  QPushButton* Command6 = nullptr;         // 全データ表示
  QPushButton* Command2 = nullptr;         // 項目別勤務時間分析
  QPushButton* Command7 = nullptr;         // 検索データ表示
  QPushButton* Command3 = nullptr;         // グラフ表示
  QPushButton* Command4 = nullptr;         // 比較モード
  QPushButton* Xls出力1 = nullptr;
  std::array<FlexGrid*, 3> VSFlexGrid1{};  // 1 the report list, 2 the analysis grid

  // The employee whose rows the report list holds: set by a load from the employee file's record
  // of the current user, kept when none matches.
  QString ReportEmployeeNo;
  QString ReportEmployeeName;
  QString ReportDepartment;
  // Direction of the last header-click sort: 0 before the first, then 1 (▲) or -1 (▼).
  int SortDirection = 0;

  // Loads the report list for the period in the boxes.
  void 報告データ読込();
  // Checks and orders the period, loads it, sorts by day and start and numbers the rows.
  void ShowReportPeriod();
  // Loads every stored entry and sets the boxes to the closing-day span of what was found.
  void 全データ処理();
  // ▲ (1), ▼ (2) and 当月 (3).
  void 月切替(int index);
  // 項目別勤務時間分析: the period's totals per key in the analysis grid, in the report list's
  // place.
  void Command2_Click();
  // 検索データ表示: the report list again, as last loaded.
  void Command7_Click();
  // Excel button: saves the table on display and opens it.
  void Xls出力1_Click();
  // A press on the report list: a left press on the header row sorts by that column.
  void VSFlexGrid1_MouseDown(int index, Qt::MouseButton button);
  // A key typed into a period box; true when the key was used.
  bool Text1_KeyPress(int index, int key);
  // The first visit from the toolbar: the whole range while the list is still empty.
  void FillWhenEmpty();
  void Form_Resize();
  // The closing-day period of today into the boxes (start-up).
  void SetPeriodOfToday();

  QString MouseHelpText(const QObject* control) const { return help_->TextOf(control); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowReportList();
  void ReadReportEmployee();
  // The period boxes' texts checked as dates (a message for one that is none) and put in order.
  bool CheckAndOrderPeriod();
  // The load, with the rows ordered by work day and start and numbered when asked.
  void LoadReportRows(bool sortByDayAndStart);
  // Puts rows worked out elsewhere into the report list and applies its layout.
  void FillReportList(const std::vector<ReportRow>& rows);
  void SetAnalysisButtonsEnabled(bool enabled);
  void FlashBox(QLineEdit* box, int palette);

  SharedState& state_;
  ControlHelp* help_ = nullptr;  // a child of this window
};

// Makes the screen's period display, whole-range display and first-visit fill the program's
// operations.
void InstallReportOperations(SharedState& state, Form3& form);
