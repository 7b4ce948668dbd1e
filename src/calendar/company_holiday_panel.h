#pragma once

#include <QFrame>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "core/mouse_help.h"

class FlexGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SharedState;
struct HolidayListRow;

inline const QString kCompanyHolidayLocation = QStringLiteral(" 会社休日設定 :  3118");

// The company-holiday panel `Frame2` of the settings screen: every date from 2011 to 2035 with its
// national and company texts, where the company's days off are marked by conditions (weekdays,
// the named days) and by hand, commented, and saved into the holiday table and the holiday file.
// Saving redraws the registration screen's calendar (state.ops.ShowCalendarYearMonth).
class CompanyHolidayPanel : public QFrame {
  Q_OBJECT

 public:
  // `hideSettingsPanels` hides every panel of the settings screen and lets the screen redraw.
  CompanyHolidayPanel(SharedState& state, QWidget* parent,
                      std::function<void()> hideSettingsPanels);

  FlexGrid* VSFlexGrid1 = nullptr;     // the holiday list
  QPushButton* Command10 = nullptr;    // 戻る
  QGroupBox* Frame1 = nullptr;         // 会社休日の設定
  std::array<QCheckBox*, 8> Check2{};  // 1..7: 日曜日 .. 土曜日を休みにする
  QCheckBox* Check1 = nullptr;         // 国民の祝日を休みにする
  std::array<QLabel*, 6> Label6{};     // hints
  QPushButton* Command7 = nullptr;     // この条件で設定
  QPushButton* Command8 = nullptr;     // 現在の表示で保存
  std::array<QLabel*, 3> Label2{};     // 1, 2: the list's current row and column, never shown

  // Opens the panel: reads the holiday file into the holiday table again and lists every date.
  void 会社休日設定();

  // The direction of the next header-click sort: 0 before the first, then 1 or -1.
  int SortDirection() const { return sortDirection_; }

  // ---- handlers ----
  void Command7_Click();   // この条件で設定
  void Command8_Click();   // 現在の表示で保存
  void Command10_Click();  // 戻る
  // Key down in the list; `key` as Qt::Key.
  void ToggleHolidayKey(int key);
  void HolidayCellChanged();
  // A press in the list at the cell under the mouse.
  void VSFlexGrid1_MouseDown(Qt::MouseButton button);
  void VSFlexGrid1_AfterEdit(int row, int col);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void ReadHolidaysForOpening();
  void FillList(const std::vector<HolidayListRow>& rows, const QString& today);
  void LayOutList();
  std::vector<HolidayListRow> ListRows() const;
  HolidayListRow ListRow(int row) const;
  void PutMarkAndCompany(int row, const HolidayListRow& texts);

  SharedState& state_;
  std::function<void()> hideSettingsPanels_;
  ControlHelp* help_ = nullptr;  // a child of this window
  int sortDirection_ = 0;
  // Set while the opening or a save runs: their pauses let other clicks in.
  bool busy_ = false;
};
