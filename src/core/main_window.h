#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <array>
#include <functional>
#include <vector>

#include "core/toolbar_pictures.h"

class Form6;
class PictureBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class SharedState;

// The screens the toolbar switches between, by their toolbar button.
enum ScreenIndex {
  kRegistrationScreen = 1,
  kEntryListScreen = 2,
  kReportScreen = 3,
  kSettingsScreen = 4
};

// The main window's date line: at start-up with the time ("2026年12月16日  水曜日　　11:05"),
// from the timer on without it ("2026年12月16日  水曜日"); and the timer's clock ("09時05分07秒").
QString StartupDateLine(const QDateTime& now);
QString TimerDateLine(const QDateTime& now);
QString ClockText(const QDateTime& now);

// The help text of toolbar button 1..6 ("explanation/Wnn.wav"); empty for any other number.
QString ToolbarHelpText(int button);

// The frame of the whole program: a band with the logo, the picture toolbar, the user name, the
// date line, the clock and the help bar, above the area where the screens are shown, maximised,
// one at a time. Closing it ends the program. It owns the about window.
class MDIForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit MDIForm1(SharedState& state, QWidget* parent = nullptr);
  ~MDIForm1() override;

  // ---- controls ----
  PictureBox* Picture5 = nullptr;                               // the band
  PictureBox* Image1 = nullptr;                                 // the logo
  std::array<PictureBox*, kToolbarButtonCount + 1> Picture3{};  // toolbar buttons 1..6
  QLabel* Label3 = nullptr;                                     // current user's name
  QLabel* Label8 = nullptr;                                     // date line
  QLabel* Label1 = nullptr;                                     // clock
  PictureBox* Picture4 = nullptr;                               // help bar
  QLabel* Label2 = nullptr;                                     // help line
  std::array<PictureBox*, 3> Picture7{};                        // speech switch: 1 off, 2 on

  QMdiArea* Area() const { return area_; }
  Form6* AboutWindow() const { return form6_; }

  // ---- screens ----
  // Puts a screen (1 registration, 2 entry list, 3 report, 4 settings) into the area, hidden.
  void SetScreen(int index, QWidget* screen);
  // Puts a further child window (month comparison, charts) into the area, hidden; the toolbar
  // hides it with the screens.
  void AddOtherWindow(QWidget* window);
  QWidget* Screen(int index) const;
  // The sub-window that holds a screen or other window in the area; null for any other widget.
  QMdiSubWindow* SubWindowOf(QWidget* window) const;
  // Hides every screen, every other window and the about window, then shows screen `index`
  // maximised. CurrentScreen is left to the caller.
  void ShowScreen(int index);
  // Shows one child window maximised and in front; the others stay as they are.
  void ShowMaximised(QWidget* window);
  // Hides one child window (and its sub-window); the others stay as they are.
  void HideWindow(QWidget* window);
  // Hides every screen, every other window and the about window.
  void HideAllWindows();

  // ---- toolbar pictures ----
  ButtonPicture PictureOf(int button) const;
  // Any button number outside 1..6 is passed over.
  void SetButtonPicture(int button, ButtonPicture kind);
  // Buttons 1..5 normal and the button of CurrentScreen selected.
  void ShowCurrentScreenSelected();

  // ---- start-up ----
  // Normal state, shown, at left 90, top 1075, 15200 x 11000 twips.
  void PlaceAtHome();
  void Minimise();
  void Restore();
  void ShowStartupDate(const QDateTime& now);
  // The timer's date line and clock.
  void ShowDateAndClock(const QDateTime& now);

  // ---- handlers ----
  void Picture3_Click(int button);
  void Picture3_MouseMove(int button);
  void Picture4_MouseMove();
  void Picture5_MouseMove();
  void Label3_MouseMove();
  void Label8_MouseMove();
  void Picture7_Click(int index);
  void Picture7_MouseMove(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildBand();
  // The last button under the mouse normal, the selected one selected.
  void RestoreToolbarPictures();
  QMdiSubWindow* AddToArea(QWidget* window);
  void UnloadAllAndEnd();
  void EndProgram();

  SharedState& state_;
  QMdiArea* area_ = nullptr;
  Form6* form6_ = nullptr;
  std::array<QWidget*, 5> screens_{};
  std::vector<QWidget*> otherWindows_;
  std::array<ButtonPicture, kToolbarButtonCount + 1> pictures_{};
  bool ended_ = false;
};
