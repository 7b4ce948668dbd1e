#pragma once

#include <QWidget>

class MDIForm1;
class PictureBox;
class PictureButton;
class QLabel;
class SharedState;

// The user manual, supplied in the program folder.
inline const QString kManualFileName = QStringLiteral("【ユーザーマニュアル】ぽのろノクタ管理.pdf");

// The about window. During start-up it is the splash window that shows the progress texts; from
// the end of start-up on it shows the product, its version and the buttons that open the manual
// and close the window. A tool window owned by the main window: made once, only ever hidden.
class Form6 : public QWidget {
  Q_OBJECT

 public:
  // `owner` is the main window: the window stays over it and its buttons reset its toolbar.
  explicit Form6(SharedState& state, MDIForm1* owner = nullptr);

  PictureBox* Image1 = nullptr;       // the product picture
  PictureBox* Image2 = nullptr;       // the badge over its lower right corner
  QLabel* Label2 = nullptr;           // "Ver1.02"
  QLabel* Label1 = nullptr;           // status and splash texts
  PictureButton* Command1 = nullptr;  // opens the manual
  PictureButton* Command3 = nullptr;  // closes the window

  // Shows the window without blocking, 3000 twips below and 4500 right of the owner's corner.
  void ShowOverOwner();

  // Start-up: the window as the splash window (status emptied, buttons hidden), its texts
  // (each shown at once, with pending events processed), and the change back into the about
  // window (hidden, status emptied, buttons shown).
  void ShowAsSplash();
  void SetSplashText(const QString& text);
  void EndSplash();

  // Handlers.
  void Command1_Click();
  void Command3_Click();

 private:
  SharedState& state_;
  MDIForm1* owner_;
};
