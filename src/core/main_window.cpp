#include "core/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/about_window.h"
#include "core/date_time.h"
#include "core/guard.h"
#include "core/help_texts.h"
#include "core/mouse_help.h"
#include "core/picture_box.h"
#include "core/shared_state.h"
#include "platform/services.h"
#include "platform/units.h"

namespace {

// Measures here are in twips. At 15 twips to a pixel the two rules lie at 100 and 102 pixels, just
// above the help bar, which BuildBand places at 1560.
constexpr int kBandHeight = 2235;
constexpr int kGreyLineY = 1500;
constexpr int kBlackLineY = 1530;
const QColor kWorkspace{171, 171, 171};  // the classic application-workspace grey

// The last seven characters are the sound name and nothing stands before the slash, so
// ShowMouseHelp empties the help line and, with speech on, stops the last voice instead of playing
// one.
const QString kBackgroundHelp = QStringLiteral("/S00.wav");

// The band: the screens' blue with the two rules under the toolbar.
class Band : public PictureBox {
 public:
  using PictureBox::PictureBox;

 protected:
  void paintEvent(QPaintEvent* event) override {
    // The base class paints first; after the rules it would cover them.
    PictureBox::paintEvent(event);
    QPainter painter(this);
    const int grey = twips::ToPixels(kGreyLineY);
    const int black = twips::ToPixels(kBlackLineY);
    painter.setPen(QColor(224, 224, 224));
    painter.drawLine(0, grey, width(), grey);
    painter.setPen(Qt::black);
    painter.drawLine(0, black, width(), black);
  }
};

// The label belongs to `parent`, which deletes it. Sizes are fractional (15.75, 14.25), hence
// setPointSizeF.
QLabel* BlueLabel(QWidget* parent, double pointSize, int left, int top, int height) {
  auto* label = new QLabel(parent);
  QFont font(QStringLiteral("IPAGothic"));
  font.setPointSizeF(pointSize);
  label->setFont(font);
  QPalette ink = label->palette();
  ink.setColor(QPalette::WindowText, QColor(0, 0, 255));
  label->setPalette(ink);
  // A fixed width that holds the longest date line.
  twips::Place(label, left, top, 5000, height);
  return label;
}

struct ButtonPlace {
  int left;
  int top;
  int width;
};

// Indexed by button number, with slot 0 as a filler. The numbers do not run row by row: 1 and 4
// share the left column, 2 and 3 the middle one, 5 and 6 the narrow right one.
constexpr std::array<ButtonPlace, kToolbarButtonCount + 1> kButtonPlaces = {{
    {0, 0, 0},
    {3720, 60, kToolbarWideWidth},
    {5970, 60, kToolbarWideWidth},
    {5970, 780, kToolbarWideWidth},
    {3720, 780, kToolbarWideWidth},
    {8220, 60, kToolbarNarrowWidth},
    {8220, 780, kToolbarNarrowWidth},
}};

// Guards every array indexed by button number: slot 0 exists in them but stands for no button.
bool IsButton(int button) {
  return button >= 1 && button <= kToolbarButtonCount;
}

// dayOfWeek() runs from 1 for Monday to 7 for Sunday, so a Wednesday gives 3 and picks index 2, 水.
// The date must be valid: an invalid one gives 0, and with it index -1.
QString Weekday(const QDate& date) {
  static const QString kNames = QStringLiteral("月火水木金土日");
  return QString(kNames.at(date.dayOfWeek() - 1));
}

// The first arg() fills %1 with a year padded to four digits, the second fills %2 and %3 together.
QString JapaneseDate(const QDate& date) {
  return QStringLiteral("%1年%2月%3日")
      .arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(TwoDigits(date.month()), TwoDigits(date.day()));
}

}  // namespace

QString StartupDateLine(const QDateTime& now) {
  return TimerDateLine(now) + QStringLiteral("　　") + now.time().toString(QStringLiteral("HH:mm"));
}

QString TimerDateLine(const QDateTime& now) {
  return JapaneseDate(now.date()) + QStringLiteral("  ") + Weekday(now.date()) +
         QStringLiteral("曜日");
}

QString ClockText(const QDateTime& now) {
  const QTime t = now.time();
  return QStringLiteral("%1時%2分%3秒")
      .arg(TwoDigits(t.hour()), TwoDigits(t.minute()), TwoDigits(t.second()));
}

QString ToolbarHelpText(int button) {
  // Slot 0 is no button.
  static constexpr std::array<int, kToolbarButtonCount + 1> kHelps = {
      help::kNone,           help::kShowRegistrationScreen, help::kSearchRecordedData,
      help::kMakeWorkReport, help::kShowSettings,           help::kShowManualScreen,
      help::kQuitProgram};
  return IsButton(button) ? HelpText(kHelps[button]) : QString();
}

MDIForm1::MDIForm1(SharedState& state, QWidget* parent) : QMainWindow(parent), state_(state) {
  setWindowTitle(kProgramTitle);
  setWindowIcon(QIcon(QPixmap::fromImage(WindowIconPicture())));

  auto* frame = new QWidget(this);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The band keeps its fixed height, while the area's stretch of 1 gives it all the remaining
  // height when the window is resized.
  Picture5 = new Band(frame);
  Picture5->setFixedHeight(twips::ToPixels(kBandHeight));
  area_ = new QMdiArea(frame);
  area_->setBackground(kWorkspace);
  layout->addWidget(Picture5);
  layout->addWidget(area_, 1);
  setCentralWidget(frame);
  // Needs Picture5, the parent of all it creates, so it comes after the band.
  BuildBand();

  // A child of this window: Qt deletes it with the frame, and UnloadAllAndEnd can find it among
  // the children.
  form6_ = new Form6(state_, this);
  twips::Place(this, 90, 1075, 15200, 11000);
}

MDIForm1::~MDIForm1() {
  // The shared state can outlive the label, and a null pointer is what the mouse help tests for.
  // The comparison leaves alone a help line that another window has registered since.
  if (state_.mouseHelp.helpLine == Label2) state_.mouseHelp.helpLine = nullptr;
}

void MDIForm1::BuildBand() {
  Picture5->SetBackColor(kScreenBackground);
  Picture5->onMouseMove = [this] { Picture5_MouseMove(); };

  Image1 = new PictureBox(Picture5);
  Image1->SetPicture(LogoPicture());
  twips::Place(Image1, 0, -15, kLogoWidth, kLogoHeight);

  for (int i = 1; i <= kToolbarButtonCount; ++i) {
    auto* button = new PictureBox(Picture5);
    const ButtonPlace& at = kButtonPlaces[i];
    twips::Place(button, at.left, at.top, at.width, kToolbarHeight);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(ToolbarCaption(i));
    button->onClick = [this, i] { Picture3_Click(i); };
    button->onMouseMove = [this, i] { Picture3_MouseMove(i); };
    Picture3[i] = button;
    pictures_[i] = ButtonPicture::Normal;
    button->SetPicture(ToolbarPicture(i, ButtonPicture::Normal));
  }
  SetButtonPicture(state_.ToolbarSelected, ButtonPicture::Selected);

  Label3 = BlueLabel(Picture5, 15.75, 10140, 180, 450);
  Label8 = BlueLabel(Picture5, 12, 10140, 660, 360);
  Label1 = BlueLabel(Picture5, 14.25, 10140, 1020, 420);
  Label8->setText(QString());
  Label1->setText(QString());
  // The user name and the date line clear the help line; the clock has no mouse handling, so it
  // keeps moves over it to itself.
  for (QLabel* label : {Label3, Label8, Label1}) {
    label->setMouseTracking(true);
    label->installEventFilter(this);
  }

  Picture4 = new PictureBox(Picture5);
  Picture4->SetPicture(HelpBarPicture());
  twips::Place(Picture4, 0, 1560, kHelpBarWidth, kHelpBarHeight);
  Picture4->onMouseMove = [this] { Picture4_MouseMove(); };

  Label2 = new QLabel(Picture4);
  QFont helpFont(QStringLiteral("IPAGothic"));
  helpFont.setPointSizeF(10.5);
  Label2->setFont(helpFont);
  QPalette ink = Label2->palette();
  ink.setColor(QPalette::WindowText, PaletteColor(kPaletteBlack));
  Label2->setPalette(ink);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  twips::Place(Label2, 600, 120, 13300, 375);
  // Moves over the help line belong to the help bar.
  Label2->setMouseTracking(true);
  state_.mouseHelp.helpLine = Label2;

  for (int i = 1; i <= 2; ++i) {
    auto* icon = new PictureBox(Picture4);
    icon->SetPicture(SpeechIconPicture(i));
    icon->setCursor(Qt::PointingHandCursor);
    icon->onClick = [this, i] { Picture7_Click(i); };
    icon->onMouseMove = [this, i] { Picture7_MouseMove(i); };
    Picture7[i] = icon;
  }
  twips::Place(Picture7[1], 14250, 60, kSpeechIconSize, kSpeechIconSize);
  twips::Place(Picture7[2], 13680, 60, kSpeechIconSize, kSpeechIconSize);
  Picture7[1]->setToolTip(QStringLiteral("発話しない"));
  Picture7[2]->setToolTip(QStringLiteral("発話する"));
  Picture7[2]->setVisible(state_.mouseHelp.speechOn);
  Picture7[1]->setVisible(!state_.mouseHelp.speechOn);
}

// ---- screens ----

QMdiSubWindow* MDIForm1::AddToArea(QWidget* window) {
  // A window added twice keeps its first sub-window instead of being wrapped again.
  if (QMdiSubWindow* known = SubWindowOf(window)) return known;
  // Screens are shown one at a time and fill the area: they need no frame of their own.
  QMdiSubWindow* sub = area_->addSubWindow(window, Qt::FramelessWindowHint);
  // Closing a screen only hides it: screens live until the program ends.
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  sub->hide();
  return sub;
}

void MDIForm1::SetScreen(int index, QWidget* screen) {
  if (index < kRegistrationScreen || index > kSettingsScreen || !screen) return;
  AddToArea(screen);
  screens_[index] = screen;
}

void MDIForm1::AddOtherWindow(QWidget* window) {
  if (!window) return;
  AddToArea(window);
  // Keeps the list free of duplicates when the same window is added again.
  if (std::find(otherWindows_.begin(), otherWindows_.end(), window) == otherWindows_.end()) {
    otherWindows_.push_back(window);
  }
}

QWidget* MDIForm1::Screen(int index) const {
  if (index < kRegistrationScreen || index > kSettingsScreen) return nullptr;
  return screens_[index];
}

QMdiSubWindow* MDIForm1::SubWindowOf(QWidget* window) const {
  if (!window) return nullptr;
  // addSubWindow makes the sub-window the parent of the widget it holds, so one step up is enough.
  // The area is compared too, so that a sub-window of another area does not count.
  auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  return sub && sub->mdiArea() == area_ ? sub : nullptr;
}

void MDIForm1::HideAllWindows() {
  for (QWidget* screen : screens_) {
    // Slots not filled yet are null, for which SubWindowOf returns null, so they are skipped.
    if (QMdiSubWindow* sub = SubWindowOf(screen)) sub->hide();
  }
  for (QWidget* window : otherWindows_) {
    if (QMdiSubWindow* sub = SubWindowOf(window)) sub->hide();
  }
  form6_->hide();
}

void MDIForm1::ShowMaximised(QWidget* window) {
  QMdiSubWindow* sub = SubWindowOf(window);
  if (!sub) return;
  // HideWindow hides the widget as well as its sub-window; showing only the sub-window would then
  // bring up an empty frame.
  window->show();
  sub->showMaximized();
  area_->setActiveSubWindow(sub);
  sub->raise();
}

void MDIForm1::HideWindow(QWidget* window) {
  if (QMdiSubWindow* sub = SubWindowOf(window)) sub->hide();
  if (window) window->hide();
}

void MDIForm1::ShowScreen(int index) {
  // Hiding comes first, so an index without a screen leaves the area empty.
  HideAllWindows();
  ShowMaximised(Screen(index));
}

// ---- toolbar pictures ----

ButtonPicture MDIForm1::PictureOf(int button) const {
  return IsButton(button) ? pictures_[button] : ButtonPicture::Normal;
}

void MDIForm1::SetButtonPicture(int button, ButtonPicture kind) {
  // Lets callers pass ToolbarHover, ToolbarSelected or CurrentScreen unchecked, even while it is
  // 0. Going through here keeps pictures_ in step with what the button shows.
  if (!IsButton(button)) return;
  pictures_[button] = kind;
  Picture3[button]->SetPicture(ToolbarPicture(button, kind));
}

void MDIForm1::ShowCurrentScreenSelected() {
  // Button 6 is left out: it ends the program and has no screen to return from.
  for (int i = 1; i <= 5; ++i) SetButtonPicture(i, ButtonPicture::Normal);
  SetButtonPicture(state_.CurrentScreen, ButtonPicture::Selected);
}

// ---- start-up ----

void MDIForm1::PlaceAtHome() {
  // Leaves a minimised or maximised state first, so that the placement below applies to the normal
  // window.
  setWindowState(Qt::WindowNoState);
  show();
  twips::Place(this, 90, 1075, 15200, 11000);
}

void MDIForm1::Minimise() {
  showMinimized();
}

void MDIForm1::Restore() {
  showNormal();
}

void MDIForm1::ShowStartupDate(const QDateTime& now) {
  Label8->setText(StartupDateLine(now));
}

void MDIForm1::ShowDateAndClock(const QDateTime& now) {
  // Replaces the start-up line, whose time would stand still; the running time goes to Label1,
  // blank until the first call.
  Label8->setText(TimerDateLine(now));
  Label1->setText(ClockText(now));
}

// ---- handlers ----

void MDIForm1::Picture3_Click(int button) {
  HandleEvent(state_, [&] {
    if (!IsButton(button)) return;
    for (int i = 1; i <= 5; ++i) SetButtonPicture(i, ButtonPicture::Normal);
    SetButtonPicture(button, ButtonPicture::Selected);
    state_.ToolbarSelected = int16_t(button);

    // Button 5 opens a window over the current screen, so CurrentScreen stays. With screen 2
    // showing, ToolbarSelected goes from 2 to 5 and back to 2; the next move over the band then
    // makes the hovered button 5 normal and button 2 selected again.
    if (button == 5) {
      form6_->ShowOverOwner();
      state_.ToolbarSelected = state_.CurrentScreen;
      return;
    }

    state_.CurrentScreen = int16_t(button);
    HideAllWindows();
    switch (button) {
      case kRegistrationScreen:
        ShowMaximised(Screen(kRegistrationScreen));
        break;
      case kEntryListScreen:
        ShowMaximised(Screen(kEntryListScreen));
        // The list is loaded at each click, after its screen is in front.
        state_.ops.LoadEntryList();
        break;
      case kReportScreen:
        // Runs while the screen is still hidden, the reverse of the entry list's order.
        state_.ops.FillReportWhenEmpty();
        ShowMaximised(Screen(kReportScreen));
        break;
      case kSettingsScreen:
        ShowMaximised(Screen(kSettingsScreen));
        break;
      // Only button 6 gets here: other numbers were turned away above and 5 has returned.
      default:
        UnloadAllAndEnd();
        break;
    }
  });
}

void MDIForm1::Picture3_MouseMove(int button) {
  HandleEvent(state_, [&] {
    // The order decides which picture wins. With 1 selected and the mouse going from 2 to 3,
    // button 2 turns normal, 3 gets the hover picture and 1 is drawn selected. Because the
    // selected one comes last, it keeps its picture even when the mouse is on it.
    SetButtonPicture(state_.ToolbarHover, ButtonPicture::Normal);
    state_.ToolbarHover = int16_t(button);
    SetButtonPicture(button, ButtonPicture::UnderMouse);
    SetButtonPicture(state_.ToolbarSelected, ButtonPicture::Selected);
    ShowMouseHelp(state_, ToolbarHelpText(button));
  });
}

void MDIForm1::RestoreToolbarPictures() {
  // ToolbarHover keeps its number, so repeated moves over the band just set the same pictures
  // again.
  SetButtonPicture(state_.ToolbarHover, ButtonPicture::Normal);
  SetButtonPicture(state_.ToolbarSelected, ButtonPicture::Selected);
}

void MDIForm1::Picture4_MouseMove() {
  // Restores only the pictures: the help text stays while the mouse is on the help bar.
  HandleEvent(state_, [&] { RestoreToolbarPictures(); });
}

void MDIForm1::Picture5_MouseMove() {
  HandleEvent(state_, [&] {
    ShowMouseHelp(state_, kBackgroundHelp);
    RestoreToolbarPictures();
  });
}

void MDIForm1::Label3_MouseMove() {
  HandleEvent(state_, [&] { ShowMouseHelp(state_, kBackgroundHelp); });
}

void MDIForm1::Label8_MouseMove() {
  HandleEvent(state_, [&] { ShowMouseHelp(state_, kBackgroundHelp); });
}

void MDIForm1::Picture7_Click(int index) {
  HandleEvent(state_, [&] {
    if (index != 1 && index != 2) return;
    // Icon 2 is created at 13680, left of icon 1 at 14250. Moving it onto icon 1's place makes the
    // two act as one switch that stays put.
    Picture7[2]->move(Picture7[1]->x(), Picture7[2]->y());
    // The clicked icon shows the old state, so a click on 1 (off) turns speech on and a click on 2
    // turns it off.
    const bool on = index == 1;
    Picture7[1]->setVisible(!on);
    Picture7[2]->setVisible(on);
    state_.mouseHelp.speechOn = on;
  });
}

void MDIForm1::Picture7_MouseMove(int) {
  HandleEvent(state_, [&] { ShowMouseHelp(state_, HelpText(help::kSpeakMouseHelp)); });
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    if (watched == Label3) {
      // Returning true ends the event here; otherwise it would go on to the label and from there
      // to the band.
      Label3_MouseMove();
      return true;
    }
    if (watched == Label8) {
      Label8_MouseMove();
      return true;
    }
    if (watched == Label1) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- the end ----

void MDIForm1::UnloadAllAndEnd() {
  // Every window but this one, one at a time: the screens in the area, then the windows this
  // one owns (the about window, the day copy, the whole-day list).
  QList<QPointer<QWidget>> windows;
  // The windows are gathered before any is closed, since closing can change both lists. QPointer
  // turns null if closing one window deletes another, and the loop below skips it.
  for (QMdiSubWindow* sub : area_->subWindowList()) windows << sub;
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child->isWindow()) windows << child;
  }
  for (const QPointer<QWidget>& window : windows) {
    if (window) window->close();
  }
  // Goes through closeEvent, the same way out as the frame's own close button.
  close();
}

void MDIForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  EndProgram();
}

void MDIForm1::EndProgram() {
  if (ended_) return;
  // Set before the call, so a second close, even one that arrives while the program is ending,
  // does not end it again.
  ended_ = true;
  HandleEvent(state_, [&] { state_.ops.EndProgram(); });
}
