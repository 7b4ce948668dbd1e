#include "core/about_window.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>

#include "core/guard.h"
#include "core/main_window.h"
#include "core/messages.h"
#include "core/picture_box.h"
#include "core/shared_state.h"
#include "core/toolbar_pictures.h"
#include "platform/units.h"

namespace {

constexpr int kWidth = 7350;
constexpr int kHeight = 3855;
constexpr int kOffsetLeft = 4500;
constexpr int kOffsetTop = 3000;

}  // namespace

Form6::Form6(SharedState& state, MDIForm1* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state),
      owner_(owner) {
  setWindowTitle(kProgramTitle);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  const QRect size = twips::ToPixels(0, 0, kWidth, kHeight);
  setFixedSize(size.size());

  Image1 = new PictureBox(this);
  Image1->SetStretch(true);
  Image1->SetPicture(AboutPicture());
  twips::Place(Image1, 600, 240, 6600, 2205);

  Image2 = new PictureBox(this);
  Image2->SetStretch(true);
  Image2->SetPicture(AboutBadgePicture());
  twips::Place(Image2, 5010, 1980, 1995, 435);

  Label2 = new QLabel(QStringLiteral("Ver1.02"), this);
  QPalette versionInk = Label2->palette();
  versionInk.setColor(QPalette::WindowText, QColor(70, 90, 120));
  Label2->setPalette(versionInk);
  Label2->adjustSize();
  Label2->move(twips::ToPixels(QPoint(6240, 3480)));

  Label1 = new QLabel(this);
  Label1->setAlignment(Qt::AlignCenter);
  QFont statusFont = Label1->font();
  statusFont.setPointSizeF(9.75);
  Label1->setFont(statusFont);
  twips::Place(Label1, 1140, 3360, 5415, 375);

  Command1 = new PictureButton(this);
  Command1->SetPicture(ManualButtonPicture());
  Command1->setAccessibleName(kManualButtonCaption);
  Command1->setToolTip(QStringLiteral("取扱説明書を開きます"));
  twips::Place(Command1, 3900, 2580, 2295, 735);
  connect(Command1, &QAbstractButton::clicked, this, [this] { Command1_Click(); });

  Command3 = new PictureButton(this);
  Command3->SetPicture(CloseButtonPicture());
  Command3->setAccessibleName(kCloseButtonCaption);
  twips::Place(Command3, 5790, 120, 1395, 480);
  connect(Command3, &QAbstractButton::clicked, this, [this] { Command3_Click(); });

  // The buttons belong to the about window; start-up shows them when it has done.
  Command1->hide();
  Command3->hide();
}

void Form6::ShowOverOwner() {
  if (owner_) {
    // Inner corner to inner corner, as the owner itself is placed.
    const QPoint at =
        owner_->geometry().topLeft() + twips::ToPixels(QPoint(kOffsetLeft, kOffsetTop));
    setGeometry(QRect(at, size()));
  }
  show();
  raise();
}

void Form6::ShowAsSplash() {
  // Start-up keeps the main window minimised, and a window it owns would be hidden with it:
  // the splash stands on its own until start-up ends.
  if (parentWidget()) setParent(nullptr, windowFlags() | Qt::WindowStaysOnTopHint);
  ShowOverOwner();
  Label1->clear();
  // The manual button hides the label when it has done; the splash texts need it.
  Label1->show();
  Command1->hide();
  Command3->hide();
}

void Form6::SetSplashText(const QString& text) {
  Label1->setText(text);
  QCoreApplication::processEvents();
}

void Form6::EndSplash() {
  hide();
  if (owner_ && parentWidget() != owner_) {
    setParent(owner_, windowFlags() & ~Qt::WindowStaysOnTopHint);
  }
  Label1->clear();
  Command1->show();
  Command3->show();
}

void Form6::Command1_Click() {
  HandleEvent(state_, [&] {
    const QString path = state_.ProgramFolder() + kManualFileName;
    if (!QFileInfo(path).isFile()) {
      ShowText(state_, QStringLiteral("起動するファイルの存在を確認出来ません。 "));
      return;
    }
    Label1->setText(QStringLiteral("ぽのろノクタ管理の取扱説明書を起動します。"));
    Label1->show();
    state_.Shell().Open(path);  // the viewer reports its own failures
    WaitSeconds(state_, 5);
    Label1->hide();
    hide();
    if (owner_) owner_->ShowCurrentScreenSelected();
  });
}

void Form6::Command3_Click() {
  HandleEvent(state_, [&] {
    if (owner_) owner_->ShowCurrentScreenSelected();
    hide();
  });
}
