#include "settings/settings_screen.h"

#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "calendar/company_holiday_panel.h"
#include "core/date_time.h"
#include "core/day_slot_table.h"
#include "core/guard.h"
#include "core/help_texts.h"
#include "core/messages.h"
#include "core/mouse_help.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "settings/delete_all.h"
#include "settings/sample_data.h"
#include "settings/users_panel.h"

namespace {

// Where the setting-values and display-items panels stand when shown, in twips.
constexpr int kPanelLeft = 2400;
constexpr int kPanelTop = 240;

// The display-items panel stops this far above the screen's bottom edge, and grows no taller
// than kDisplayPanelMaxHeight; its grid stops kGridBottomMargin above the panel's bottom edge.
constexpr int kDisplayPanelBottomMargin = 720;
constexpr int kDisplayPanelMaxHeight = 8400;
constexpr int kGridBottomMargin = 300;
// A screen narrower than this is not laid out (it is being minimised or built).
constexpr int kNarrowestLaidOut = 250;

// The setting-values panel and Load各種設定 address this button by its plain index 7, so moving it in
// the menu means changing them too.
constexpr int kDeleteAllButton = 7;

}  // namespace

// Menu and panels are built first because the help table, the free-area handling and the grid
// registration below use their widgets.
Form4::Form4(SharedState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setWindowTitle(QStringLiteral("各種設定"));
  help_ = new ControlHelp(state_, this);
  SetFontFamily(this, QStringLiteral("Meiryo UI"));
  SetBackColor(this, kScreenBackground);
  // Without tracking, Qt reports mouse moves only while a button is held, and the help line would
  // not clear on plain movement.
  setMouseTracking(true);

  BuildMenu();

  // Two panels receive this callback to clear the screen. It uses all four panel pointers, so it
  // must not be called before the last of them has been made.
  const auto hidePanels = [this] { HideSettingsPanels(); };
  Frame2 = new CompanyHolidayPanel(state_, this, hidePanels);
  Frame3 = new SettingValuesPanel(state_, *this);
  Frame4 = new DisplayItemsPanel(state_, *this);
  Frame31 = new UsersPanel(state_, this, hidePanels);

  Label1 = new QLabel(this);
  SetBackColor(Label1, PaletteColor(kPaletteYellow));
  Label1->setAlignment(Qt::AlignCenter);
  SetFontSize(Label1, 12);
  twips::Place(Label1, 2400, 0, 3600, 360);
  Label1->hide();

  static const std::pair<int, int> kMenuHelp[] = {
      {1, help::kSetCompanyHolidays},
      {2, help::kShowSettingValues},
      {3, help::kGenerateSampleData},
      {4, help::kRegisterUser},
      {5, help::kChooseUser},
      {6, help::kChooseShownItems},
      {7, help::kResetToInstalledState},
  };
  for (const auto& [i, text] : kMenuHelp) help_->Add(Command15[std::size_t(i)], HelpText(text));
  help_->Add(Frame3->Command25, HelpText(help::kSaveSettings));
  help_->Add(Frame3->Command11, HelpText(help::kSetAllToBracketedValues));
  help_->Add(Frame3->Command13, HelpText(help::kReturnToPreviousScreen));
  help_->Add(Frame4->Command12, HelpText(help::kRestoreDefaults));
  help_->Add(Frame4->Command6, HelpText(help::kReturnToPreviousScreen));
  // The panels' free areas clear the help line, as the screen's background does (the users
  // and company-holiday panels look after their own).
  for (QWidget* panel : std::initializer_list<QWidget*>{Frame3, Frame4}) {
    help_->Add(panel, HelpText(help::kNone));
  }

  // Lets code outside this screen reach the grid; the destructor takes the pointer back.
  state_.controls.DisplayItemGrid = Frame4->VSFlexGrid3;
}

void InstallSettingsOperations(SharedState& state, Form4& form) {
  QPointer<Form4> screen(&form);
  state.ops.SettingValue = [screen](int row) -> QString {
    if (!screen || row < 1 || row > kSettingRowCount) return {};
    QLineEdit* box = screen->Frame3->Text1[std::size_t(row)];
    // Read while it may still be typed: as it will stand once its edit ends.
    return box ? FoldTypedNumber(box->text()) : QString();
  };
}

Form4::~Form4() {
  // Clears the pointer only if it still names this screen's grid, so that a grid registered later
  // by another screen is kept. The child widgets still exist here, because Qt deletes them after
  // this body.
  if (state_.controls.DisplayItemGrid == Frame4->VSFlexGrid3) {
    state_.controls.DisplayItemGrid = nullptr;
  }
}

void Form4::BuildMenu() {
  Frame6 = MakeFrame(this, kScreenBackground);
  Frame6->setFrameShape(QFrame::NoFrame);
  twips::Place(Frame6, 0, 0, 2280, 5760);
  static const char* const kCaptions[] = {"会社休日設定", "各種設定",     "サンプルデータ生成",
                                          "ユーザー登録", "ユーザー選択", "項目表示変更",
                                          "全データ削除"};
  // Buttons count from 1 and captions from 0. With a pitch of 720 twips, button 7 stands at 240 +
  // 6 * 720 = 4560 and ends at 5160, inside the frame's height of 5760.
  for (int i = 1; i <= 7; ++i) {
    QPushButton* button = MakeButton(Frame6, QString::fromUtf8(kCaptions[i - 1]), kPaleCyan);
    twips::Place(button, 120, 240 + (i - 1) * 720, 2040, 600);
    Command15[std::size_t(i)] = button;
    connect(button, &QPushButton::clicked, this,
            [this, i] { HandleEvent(state_, [&] { Command15_Click(i); }); });
  }
  // Starts disarmed; typing "1" into box 17 of the setting values is what enables it.
  Command15[kDeleteAllButton]->setEnabled(false);
}

void Form4::mouseMoveEvent(QMouseEvent* event) {
  HandleEvent(state_, [&] { ShowMouseHelp(state_, QString()); });
  QWidget::mouseMoveEvent(event);
}

void Form4::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  HandleEvent(state_, [&] { LayoutSettingsScreen(); });
}

void Form4::Command15_Click(int i) {
  // The highlight marks the last choice, so the others are reset first. It stays even when the
  // chosen action is declined or refused as busy.
  for (int k = 1; k <= 7; ++k) SetBackColor(Command15[std::size_t(k)], kPaleCyan);
  SetBackColor(Command15[std::size_t(i)], PaletteColor(kPaletteLightCyan));

  switch (i) {
    case 1:
      OpenCompanyHolidayPanel();
      break;
    case 2:
      ShowSettingsValuesPanel();
      break;
    case 3:
      ConfirmSampleDataReset();
      break;
    case 4:
      OpenUsersPanel(1);
      break;
    case 5:
      OpenUsersPanel(2);
      break;
    case 6:
      ShowDisplayItemsPanel();
      break;
    case kDeleteAllButton: {
      // Disarmed however the deletion ends: declined, done, failed or refused as busy.
      struct Disarm {
        Form4& screen;
        ~Disarm() {
          // Each step is guarded because an exception leaving a destructor would end the program,
          // and a failure at the button must not keep the box from being reset.
          IgnoreErrors([&] { screen.Command15[kDeleteAllButton]->setEnabled(false); });
          IgnoreErrors([&] {
            QLineEdit* box = screen.Frame3->Text1[setting::kDeleteAllSwitch];
            if (!box) return;
            box->setText(QStringLiteral("0"));
            SetBackColor(box, kPaleCyan);
          });
        }
      } disarm{*this};
      RunExclusive([&] { 全データ削除(state_, *this); });
      break;
    }
    default:
      break;
  }
}

void Form4::HideSettingsPanels() {
  Frame2->hide();
  Frame3->hide();
  Frame4->hide();
  Frame31->hide();
  // Lets the hiding show on the screen before what follows. It also delivers waiting events, so
  // other handlers may run before this call returns.
  QCoreApplication::processEvents();
}

void Form4::ShowSettingsValuesPanel() {
  HideSettingsPanels();
  twips::Place(Frame3, kPanelLeft, kPanelTop, twips::GeometryOf(Frame3).width(),
               twips::GeometryOf(Frame3).height());
  Frame3->show();
  Frame3->raise();
}

// The panel is moved to its place before the layout, which derives the height from the panel's top
// edge.
void Form4::ShowDisplayItemsPanel() {
  HideSettingsPanels();
  Frame4->show();
  Frame4->raise();
  twips::Place(Frame4, kPanelLeft, kPanelTop, twips::GeometryOf(Frame4).width(),
               twips::GeometryOf(Frame4).height());
  LayoutSettingsScreen();
  Frame4->LockGrid();
}

void Form4::LayoutSettingsScreen() {
  const QRect screen = twips::GeometryOf(this);
  // A resize can arrive before the panel has been made, hence the test for null.
  if (screen.width() < kNarrowestLaidOut || !Frame4) return;
  IgnoreErrors([&] {
    const QRect panel = twips::GeometryOf(Frame4);
    // With the panel's top at 240, a screen 9000 twips high gives 9000 - 240 - 720 = 8040; one
    // 10000 high would give 9040 and is held at 8400. On a very low screen the height stops at 0
    // instead of turning negative.
    const int height =
        qMin(screen.height() - panel.top() - kDisplayPanelBottomMargin, kDisplayPanelMaxHeight);
    twips::Place(Frame4, panel.left(), panel.top(), panel.width(), qMax(0, height));
  });
  // Comes second because it measures the panel's new height. It is guarded separately, so it is
  // still tried when the panel could not be resized.
  IgnoreErrors([&] {
    FlexGrid* grid = Frame4->VSFlexGrid3;
    const QRect place = twips::GeometryOf(grid);
    const int height = twips::GeometryOf(Frame4).height() - place.top() - kGridBottomMargin;
    twips::Place(grid, place.left(), place.top(), place.width(), qMax(0, height));
  });
}

void Form4::OpenCompanyHolidayPanel() {
  Frame2->会社休日設定();
}

void Form4::OpenUsersPanel(int mode) {
  Frame31->ユーザー登録(mode);
}

void Form4::ConfirmSampleDataReset() {
  // The question is asked inside the exclusive section, so no second action can start while it
  // stands open.
  RunExclusive([&] {
    // Done before the question, so the panels stay hidden even when the user answers no.
    HideSettingsPanels();
    SetMsgLines(state_, {QStringLiteral("サンプルデータを初期化します。"),
                         QStringLiteral("修正したサンプルデータは初期化されますが"),
                         QStringLiteral("ユーザーが登録したデータは影響を受けません。"),
                         QStringLiteral("サンプルデータを初期化しますか？")});
    if (ShowMsgLines(state_, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::No) return;
    // A generation that stops half-way has changed files and the current user in memory:
    // start-up still runs, so that memory and screens follow the files again.
    WithLocation(state_, kUnhandledLocation, [&] { サンプルデータ生成(state_, Label1); });
    // Covers a generation that broke off before it hid the label itself.
    IgnoreErrors([&] { Label1->hide(); });
    state_.daySlots.Clear();
    RunStartup();
  });
}

// Does not test Busy: its callers here already hold the busy flag, and a test would refuse exactly
// them.
void Form4::RunStartup() {
  state_.ops.StartupInit();
  Frame4->LockGrid();
}

// Two flags, because a generation can also start outside RunExclusive, as Load各種設定 does when the
// settings file is missing.
bool Form4::Busy() const {
  return busy_ || state_.SampleGenerationRunning;
}

// True means that the body was run, not that it achieved anything: a question answered with no
// also gives true. False means that it was never started.
bool Form4::RunExclusive(const std::function<void()>& body) {
  if (Busy()) return false;
  // Tied to the scope, so the flag is released however the body ends, by an early return or by an
  // exception.
  FlagScope scope(busy_);
  body();
  return true;
}
