/*
 * Draws shapes and text into a persistent off-screen image and paints that image over a back
 * colour and a picture. Each drawing call gets the image through Canvas(), which creates it on
 * first use, maps its coordinates with ToPixels and asks for a repaint; paintEvent only composes
 * the layers. Scale, font, pen width and fill are shared state, so they must be set before the
 * call they are meant for. The button class keeps no drawing and tints a copy of its picture at
 * each paint.
 */
#include "core/picture_box.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  // Moves without a pressed button reach the box only with tracking on.
  setMouseTracking(true);
  // A copy of the widget's font, so SetFont and SetFontFamily change drawn text without touching
  // the widget itself.
  font_ = font();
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
  if (!picture_.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (stretch_) {
      painter.drawImage(rect(), picture_);
    } else {
      painter.drawImage(QPoint(0, 0), picture_);
    }
  }
  // The drawing has no alpha channel, so it hides all beneath it; if the box has grown since the
  // last Clear, the lower layers show beyond the drawing's edges.
  if (!drawing_.isNull()) painter.drawImage(QPoint(0, 0), drawing_);
}

// ---- drawing ----

void PictureBox::SetFontFamily(const QString& family) {
  font_.setFamilies({family, font().family()});
}

QImage& PictureBox::Canvas() {
  if (drawing_.isNull()) Clear(Qt::white);
  return drawing_;
}

void PictureBox::Clear(const QColor& background) {
  // At least 1 x 1, because an image of zero size is null and cannot be painted on. The scale is
  // kept and from here on maps to the new size.
  drawing_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  drawing_.fill(background);
  update();
}

void PictureBox::SetScale(double left, double top, double right, double bottom) {
  // A scale without extent would divide by zero: it is refused as the platform refuses it.
  if (right == left || bottom == top) return;
  pixelScale_ = false;
  scaleLeft_ = left;
  scaleTop_ = top;
  scaleRight_ = right;
  scaleBottom_ = bottom;
}

void PictureBox::SetPixelScale() {
  pixelScale_ = true;
}

// Signed: a scale running from 200 down to 0 gives -200, and the factors rely on that sign to
// mirror the axis.
double PictureBox::ScaleWidth() const {
  const double pixels = drawing_.isNull() ? width() : drawing_.width();
  return pixelScale_ ? pixels : scaleRight_ - scaleLeft_;
}

double PictureBox::ScaleHeight() const {
  const double pixels = drawing_.isNull() ? height() : drawing_.height();
  return pixelScale_ ? pixels : scaleBottom_ - scaleTop_;
}

double PictureBox::XFactor() const {
  const double pixels = drawing_.isNull() ? width() : drawing_.width();
  return pixels / ScaleWidth();
}

double PictureBox::YFactor() const {
  const double pixels = drawing_.isNull() ? height() : drawing_.height();
  return pixels / ScaleHeight();
}

// With SetScale(0, 100, 200, 0) on a 400 x 300 drawing the factors are 2 and -3, so (50, 25) lands
// on pixel (100, 225).
QPointF PictureBox::ToPixels(QPointF point) const {
  if (pixelScale_) return point;
  return {(point.x() - scaleLeft_) * XFactor(), (point.y() - scaleTop_) * YFactor()};
}

void PictureBox::SetFont(double points, bool bold) {
  font_.setPointSizeF(points);
  font_.setBold(bold);
}

void PictureBox::SetForeColor(const QColor& color) {
  foreColor_ = color;
}

void PictureBox::SetDrawWidth(int pixels) {
  drawWidth_ = std::max(1, pixels);
}

void PictureBox::SetFill(FillStyle style, const QColor& color) {
  fillStyle_ = style;
  fillColor_ = color;
}

// Flat caps end a line at its end points however wide it is, and mitred joins keep box corners
// square.
QPen PictureBox::Pen(const QColor& color) const {
  QPen pen(color, drawWidth_);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

void PictureBox::Line(QPointF from, QPointF to, const QColor& color) {
  QPainter painter(&Canvas());
  QPointF a = ToPixels(from);
  QPointF b = ToPixels(to);
  if (a.x() == b.x() || a.y() == b.y()) {
    // Upright lines stay sharp: drawn on whole pixels.
    a = QPointF(std::floor(a.x()) + 0.5, std::floor(a.y()) + 0.5);
    // The half puts the line on pixel centres: 10.7 becomes 10.5.
    b = QPointF(std::floor(b.x()) + 0.5, std::floor(b.y()) + 0.5);
  } else {
    painter.setRenderHint(QPainter::Antialiasing);
  }
  painter.setPen(Pen(color));
  painter.drawLine(a, b);
  update();
}

void PictureBox::Box(QPointF from, QPointF to, const QColor& color) {
  QPainter painter(&Canvas());
  // Normalized because the corners may come in any order and a reversed scale swaps them again.
  const QRectF pixels = QRectF(ToPixels(from), ToPixels(to)).normalized();
  const QRectF whole(QPointF(std::floor(pixels.left()) + 0.5, std::floor(pixels.top()) + 0.5),
                     QPointF(std::floor(pixels.right()) + 0.5, std::floor(pixels.bottom()) + 0.5));
  painter.setPen(Pen(color));
  painter.setBrush(fillStyle_ == FillStyle::Solid ? QBrush(fillColor_) : QBrush(Qt::NoBrush));
  painter.drawRect(whole);
  update();
}

void PictureBox::FilledBox(QPointF from, QPointF to, const QColor& color) {
  QPainter painter(&Canvas());
  const QRectF pixels = QRectF(ToPixels(from), ToPixels(to)).normalized();
  // A QRect built from two points includes both: edges at 10.2 and 19.9 fill columns 10 to 19, ten
  // pixels.
  const QRect whole(QPoint(int(std::floor(pixels.left())), int(std::floor(pixels.top()))),
                    QPoint(int(std::floor(pixels.right())), int(std::floor(pixels.bottom()))));
  painter.fillRect(whole, color);
  update();
}

void PictureBox::Circle(QPointF centre, double radius, const QColor& color) {
  QPainter painter(&Canvas());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Pen(color));
  painter.setBrush(fillStyle_ == FillStyle::Solid ? QBrush(fillColor_) : QBrush(Qt::NoBrush));
  // The x factor serves both radii, so unequal scales do not make an ellipse; a reversed x axis
  // would make it negative.
  const double pixels = std::abs(radius * XFactor());
  painter.drawEllipse(ToPixels(centre), pixels, pixels);
  update();
}

QSizeF PictureBox::TextSize(const QString& text) const {
  const QFontMetricsF metrics(font_, drawing_.isNull() ? nullptr : &drawing_);
  return {metrics.horizontalAdvance(text) / std::abs(XFactor()),
          metrics.height() / std::abs(YFactor())};
}

void PictureBox::Print(QPointF topLeft, const QString& text) {
  QPainter painter(&Canvas());
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font_);
  painter.setPen(foreColor_);
  const QFontMetricsF metrics(font_, &drawing_);
  const QPointF at = ToPixels(topLeft);
  // drawText places the baseline, so the ascent is added to make `topLeft` the top of the text.
  painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
  update();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
  if (!onMouseMove) {
    event->ignore();
    return;
  }
  onMouseMove();
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  // Pressing another button while the left one is held clears the flag, so that left release no
  // longer counts as a click.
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
  // Called last, with the press state already reset and no member used afterwards.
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
  // Shares its pixels with picture_ until the tint painter opens on it and detaches it, so the
  // stored picture stays untinted.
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
