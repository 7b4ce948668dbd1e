#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <functional>

#include "core/picture_canvas.h"

// A picture box: shows one picture (at its own size or stretched over the box) on an optional
// back colour, and hands its click and its mouse moves to the window that owns it. Without a
// mouse-move handler, moves go on to the box's parent.
//
// It is also a canvas: what is drawn on it (in pixels or a user scale) goes into its persistent
// drawing, the size of the box when it was last cleared, which stays when the box is covered and
// is what Drawing() hands to the clipboard. The drawing shows over the back colour and the
// picture.
class PictureBox : public QWidget, public PictureCanvas {
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  void SetStretch(bool stretch);
  void SetBackColor(const QColor& color);

  // The persistent drawing; null before the first drawing.
  const QImage& Drawing() const { return drawing_; }
  // The family texts are drawn in (the box's own font family when it is not installed).
  void SetFontFamily(const QString& family);

  // ---- PictureCanvas ----
  void Clear(const QColor& background) override;
  void SetScale(double left, double top, double right, double bottom) override;
  void SetPixelScale() override;
  double ScaleWidth() const override;
  double ScaleHeight() const override;
  void SetFont(double points, bool bold) override;
  void SetForeColor(const QColor& color) override;
  void SetDrawWidth(int pixels) override;
  void SetFill(FillStyle style, const QColor& color) override;
  void Line(QPointF from, QPointF to, const QColor& color) override;
  void Box(QPointF from, QPointF to, const QColor& color) override;
  void FilledBox(QPointF from, QPointF to, const QColor& color) override;
  void Circle(QPointF centre, double radius, const QColor& color) override;
  QSizeF TextSize(const QString& text) const override;
  void Print(QPointF topLeft, const QString& text) override;

  std::function<void()> onClick;
  std::function<void()> onMouseMove;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The drawing, made at the box's size (white) when something is drawn before any clearing.
  QImage& Canvas();
  QPointF ToPixels(QPointF point) const;
  // Pixels per unit along x and along y.
  double XFactor() const;
  double YFactor() const;
  QPen Pen(const QColor& color) const;

  QImage picture_;
  QColor backColor_;
  bool stretch_ = false;
  bool pressed_ = false;

  QImage drawing_;
  bool pixelScale_ = true;
  double scaleLeft_ = 0;
  double scaleTop_ = 0;
  double scaleRight_ = 1;
  double scaleBottom_ = 1;
  QFont font_;
  QColor foreColor_{Qt::black};
  int drawWidth_ = 1;
  FillStyle fillStyle_ = FillStyle::Transparent;
  QColor fillColor_{Qt::black};
};

// A command button that shows a picture instead of a caption; it lightens under the mouse and
// darkens while pressed.
class PictureButton : public QAbstractButton {
 public:
  explicit PictureButton(QWidget* parent = nullptr);

  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QImage picture_;
  bool hovered_ = false;
};
