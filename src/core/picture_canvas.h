#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

// Drawing on a picture box as its owner sees it: every position and length in the box's current
// units (pixels from the top-left corner, or a user scale), texts placed by their top-left
// corner, and what is drawn kept as the box's persistent picture. The picture box draws for
// real; tests put a recording canvas in its place and check the geometry.
class PictureCanvas {
 public:
  enum class FillStyle { Solid, Transparent };

  virtual ~PictureCanvas() = default;

  // Empties the picture to `background`; pen and font settings stay.
  virtual void Clear(const QColor& background) = 0;
  // The user scale: x runs from `left` at the left edge to `right` at the right edge, y from
  // `top` at the top edge to `bottom` at the bottom edge.
  virtual void SetScale(double left, double top, double right, double bottom) = 0;
  // Back to pixels with (0, 0) at the top-left corner.
  virtual void SetPixelScale() = 0;
  // The inner area's width and height in the current units.
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;

  virtual void SetFont(double points, bool bold) = 0;
  virtual void SetForeColor(const QColor& color) = 0;
  // Line width in pixels.
  virtual void SetDrawWidth(int pixels) = 0;
  // How closed shapes (outlined boxes and circles) are filled.
  virtual void SetFill(FillStyle style, const QColor& color) = 0;

  virtual void Line(QPointF from, QPointF to, const QColor& color) = 0;
  // A box with corners `from` and `to`: outlined in `color` and filled as the fill style says.
  virtual void Box(QPointF from, QPointF to, const QColor& color) = 0;
  // A box with corners `from` and `to` filled wholly in `color`.
  virtual void FilledBox(QPointF from, QPointF to, const QColor& color) = 0;
  // A circle whose radius is measured along the x axis; round on the screen whatever the scale.
  // Outlined in `color` and filled as the fill style says.
  virtual void Circle(QPointF centre, double radius, const QColor& color) = 0;

  // A text's width and height in the current units and font.
  virtual QSizeF TextSize(const QString& text) const = 0;
  // Draws `text` in the fore colour with its top-left corner at `topLeft`.
  virtual void Print(QPointF topLeft, const QString& text) = 0;
};
