#include "core/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  // Moves without a pressed button reach the box only with tracking on.
  setMouseTracking(true);
}

void PictureBox::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void PictureBox::SetStretch(bool stretch) {
  stretch_ = stretch;
  update();
}

void PictureBox::SetBackColor(const QColor& color) {
  backColor_ = color;
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (backColor_.isValid()) painter.fillRect(rect(), backColor_);
  if (picture_.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (stretch_) {
    painter.drawImage(rect(), picture_);
  } else {
    painter.drawImage(QPoint(0, 0), picture_);
  }
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  if (!onMouseMove) {
    event->ignore();
    return;
  }
  onMouseMove();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  if (!onClick) event->ignore();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
  pressed_ = false;
  if (!onClick) {
    event->ignore();
    return;
  }
  if (click) onClick();
}

PictureButton::PictureButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void PictureButton::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  QImage shown = picture_;
  if (isDown() || hovered_) {
    // Tint only where the picture is drawn, so its rounded corners stay clear.
    QPainter tint(&shown);
    tint.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    tint.fillRect(QRect(QPoint(), shown.size()),
                  isDown() ? QColor(0, 20, 60, 45) : QColor(255, 255, 255, 60));
  }
  const QPoint shift = isDown() ? QPoint(1, 1) : QPoint();
  painter.drawImage(rect().translated(shift), shown);
  if (hasFocus()) {
    painter.setPen(QPen(QColor(40, 90, 160, 140), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), 5, 5);
  }
}

void PictureButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}
