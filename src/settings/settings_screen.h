#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "core/entry_items.h"
#include "core/mouse_help.h"
#include "settings/display_items_panel.h"
#include "settings/setting_values_panel.h"

class CompanyHolidayPanel;
class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SharedState;
class UsersPanel;

// The number of entry items in a display set and of display sets.
inline constexpr int kDisplayItemCount = kEntryItemCount;
inline constexpr int kDisplaySetCount = 5;

// The settings screen: the menu `Frame6` on the left and one panel at a time beside it. The
// setting-value boxes `Frame3->Text1`(1..17) are the live store of the setting values and the grid
// `Frame4->VSFlexGrid3` the live store of the display sets, reached through the shared state
// (state.ops.SettingValue, state.controls.DisplayItemGrid) for as long as the screen lives; both
// panels stay loaded while hidden.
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

  // Setting-values panel and display-items panel.
  SettingValuesPanel* Frame3 = nullptr;
  DisplayItemsPanel* Frame4 = nullptr;

  // Users panel.
  UsersPanel* Frame31 = nullptr;

  // Progress text of the sample-data generation; hidden while nothing runs.
  QLabel* Label1 = nullptr;

  // Click of menu button i (1..7): highlights it and runs its operation; button 7 is disarmed
  // again afterwards, whatever the deletion did.
  void Command15_Click(int i);

  // Hides every panel and lets the screen redraw before the caller goes on.
  void HideSettingsPanels();
  void ShowSettingsValuesPanel();
  void ShowDisplayItemsPanel();
  // Fits the display-items panel and its grid to the screen's height.
  void LayoutSettingsScreen();

  // Menu buttons 1, 4 and 5: the company-holiday panel and the users panel in register (1) or
  // select (2) mode.
  void OpenCompanyHolidayPanel();
  void OpenUsersPanel(int mode);

  // Menu button 3: asks, regenerates the sample data and runs start-up again.
  void ConfirmSampleDataReset();

  // Runs start-up again and locks the display-items grid, which start-up leaves editable.
  void RunStartup();

  // Runs `body` unless a save, a sample-data generation or a deletion of all data is already
  // under way: their pauses process events, and a second one must not start inside them.
  // Answers whether `body` ran.
  bool RunExclusive(const std::function<void()>& body);
  bool Busy() const;

  // The mouse-help text of a control of the screen, as it hands it to the help line.
  QString MouseHelpText(const QObject* control) const { return help_->TextOf(control); }

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildMenu();

  SharedState& state_;
  ControlHelp* help_ = nullptr;  // a child of this window
  bool busy_ = false;
};

// Background of the setting-values and display-items panels.
inline const QColor kSettingsPanelBackground{189, 215, 238};

// Makes the setting values of `form` the program's live setting values (state.ops.SettingValue),
// each read through the fold of typed numbers (FoldTypedNumber).
void InstallSettingsOperations(SharedState& state, Form4& form);
