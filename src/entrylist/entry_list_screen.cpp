#include "entrylist/entry_list_screen.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "core/guard.h"
#include "core/help_texts.h"
#include "core/mouse_help.h"
#include "core/shared_state.h"
#include "entrylist/entry_list.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "platform/widget_style.h"

namespace {


}  // namespace

Form2::Form2(SharedState& state, QWidget* parent) : QWidget(parent), state_(state) {
  QFont font = this->font();
  font.setFamilies({QStringLiteral("Meiryo UI"), font.family()});
  setFont(font);
  SetBackColor(this, kScreenBackground);
  // Moves over the background clear the help line.
  setMouseTracking(true);

  VSFlexGrid1 = new FlexGrid(this);
  twips::Place(VSFlexGrid1, kEntryGridLeft, kEntryGridTop, 15000, 8000);
  SetMouseHelp(VSFlexGrid1, HelpText(help::kSortAndTransferRows));
  connect(VSFlexGrid1, &FlexGrid::MouseMove, this, [this] {
    HandleEvent(state_, [&] { ShowMouseHelp(state_, MouseHelpText(VSFlexGrid1)); });
  });

  BuildSearchFrame();

  Command2 = MakeButton(this, QStringLiteral("勤務時間登録画面"), kPaleCyan);
  twips::Place(Command2, 9240, 180, 2640, 600);
  SetMouseHelp(Command2, HelpText(help::kTransferRowToRegistration));

  Command9 = MakeButton(this, QStringLiteral("再読込"), kPaleCyan);
  twips::Place(Command9, 12120, 180, 1440, 600);
  SetMouseHelp(Command9, HelpText(help::kReloadData));
  connect(Command9, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command9_Click(); }); });

  Text3 = new QLineEdit(this);
  Text3->setReadOnly(true);
  Text3->setFocusPolicy(Qt::NoFocus);
  Text3->setAlignment(Qt::AlignCenter);
  QFont noticeFont = font;
  noticeFont.setPointSize(12);
  noticeFont.setBold(true);
  Text3->setFont(noticeFont);
  SetBackColor(Text3, QColor(192, 192, 255));
  twips::Place(Text3, 3600, 3600, 6000, 600);
  Text3->hide();

  Label5 = new QLabel(QStringLiteral("Label5"), this);
  twips::Place(Label5, 14000, 300, 900, 300);
  Label5->hide();

  state_.controls.EntryList = VSFlexGrid1;
}

Form2::~Form2() {
  if (state_.controls.EntryList == VSFlexGrid1) state_.controls.EntryList = nullptr;
}

void Form2::BuildSearchFrame() {
  Frame16 = new QFrame(this);
  Frame16->setFrameShape(QFrame::StyledPanel);
  SetBackColor(Frame16, QColor(189, 215, 238));
  // Moves inside the frame belong to the frame, not to the screen's background.
  Frame16->setAttribute(Qt::WA_NoMousePropagation);
  twips::Place(Frame16, kEntryGridLeft, 120, 8520, 720);

  検索箱 = new QLineEdit(Frame16);
  SetBackColor(検索箱, QColor(255, 255, 0));
  twips::Place(検索箱, 120, 150, 3600, 420);
  SetMouseHelp(検索箱, HelpText(help::kSearchKeywordBox));

  全検索 = MakeButton(Frame16, QStringLiteral("全検索"), QColor(255, 224, 192));
  twips::Place(全検索, 3840, 120, 1440, 480);
  SetMouseHelp(全検索, HelpText(help::kSearchAllData));

  絞込検索 = MakeButton(Frame16, QStringLiteral("絞込検索"), QColor(255, 192, 128));
  twips::Place(絞込検索, 5400, 120, 1440, 480);
  SetMouseHelp(絞込検索, HelpText(help::kNarrowSearch));

  再表示2 = MakeButton(Frame16, QStringLiteral("再表示"), kPaleCyan);
  twips::Place(再表示2, 6960, 120, 1440, 480);
  SetMouseHelp(再表示2, HelpText(help::kDiscardSearchResult));
}

void Form2::SetMouseHelp(QWidget* control, const QString& text) {
  helpTexts_.insert(control, text);
  if (control == VSFlexGrid1) {
    // The grid raises its own MouseMove; it only must not reach the background.
    control->setAttribute(Qt::WA_NoMousePropagation);
    return;
  }
  control->setMouseTracking(true);
  control->setAttribute(Qt::WA_NoMousePropagation);
  control->installEventFilter(this);
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove && helpTexts_.contains(watched)) {
    HandleEvent(state_, [&] { ShowMouseHelp(state_, helpTexts_.value(watched)); });
  }
  return QWidget::eventFilter(watched, event);
}

void Form2::mouseMoveEvent(QMouseEvent* event) {
  HandleEvent(state_, [&] { ShowMouseHelp(state_, QString()); });
  QWidget::mouseMoveEvent(event);
}

void Form2::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  HandleEvent(state_, [&] { Form_Resize(); });
}

void Form2::Form_Resize() {
  // The grid ends a margin short of the screen's outer edges; a size it cannot take is skipped.
  const QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget());
  const QSize size = outer ? outer->frameGeometry().size() : frameGeometry().size();
  const QRect now = twips::GeometryOf(VSFlexGrid1);
  int width = now.width();
  int height = now.height();
  IgnoreErrors([&] {
    const int w = twips::FromPixels(size.width()) - kEntryGridLeft - kEntryGridMargin;
    if (w >= 0) width = w;
  });
  IgnoreErrors([&] {
    const int h = twips::FromPixels(size.height()) - kEntryGridTop - kEntryGridMargin;
    if (h >= 0) height = h;
  });
  IgnoreErrors([&] { twips::Place(VSFlexGrid1, kEntryGridLeft, kEntryGridTop, width, height); });
}

void Form2::LoadEntryList() {
  ::LoadEntryList(state_, *VSFlexGrid1, Text3);
}

void Form2::Command9_Click() {
  LoadEntryList();
  VSFlexGrid1->ShowAllRows();
}

void InstallEntryListOperations(SharedState& state, Form2& form) {
  QPointer<Form2> screen(&form);
  state.ops.LoadEntryList = [screen] {
    if (screen) screen->LoadEntryList();
  };
}
