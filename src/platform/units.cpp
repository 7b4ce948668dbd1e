/*
 * Converts between twips and whole pixels, with both directions scaled by PerPixel, which asks the
 * primary screen anew on each call, and looks up palette colours.
 */
#include "platform/units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <array>
#include <cmath>

namespace twips {

double PerPixel() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen, or with a DPI that is not positive, 96 stands in, so the division below
  // never meets zero.
  const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
  return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int ToPixels(double twips) { return int(std::lround(twips / PerPixel())); }

// Rounding loses twips: at 15 per pixel, 100 twips become 7 pixels, which read back as 105.
int FromPixels(double pixels) { return int(std::lround(pixels * PerPixel())); }

QPoint ToPixels(QPoint p) { return QPoint(ToPixels(p.x()), ToPixels(p.y())); }

QRect ToPixels(int left, int top, int width, int height) {
  // Position and size round separately, so a right edge can land a pixel away from its own rounded
  // value.
  return QRect(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}

void Place(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(ToPixels(left, top, width, height));
}

QRect GeometryOf(const QWidget* widget) {
  const QRect g = widget->geometry();
  return QRect(FromPixels(g.x()), FromPixels(g.y()), FromPixels(g.width()),
               FromPixels(g.height()));
}

}  // namespace twips

QColor PaletteColor(int number) {
  static const std::array<QColor, 16> kColors = {
      QColor(0, 0, 0),       QColor(0, 0, 128),     QColor(0, 128, 0),     QColor(0, 128, 128),
      QColor(128, 0, 0),     QColor(128, 0, 128),   QColor(128, 128, 0),   QColor(192, 192, 192),
      QColor(128, 128, 128), QColor(0, 0, 255),     QColor(0, 255, 0),     QColor(0, 255, 255),
      QColor(255, 0, 0),     QColor(255, 0, 255),   QColor(255, 255, 0),   QColor(255, 255, 255),
  };
  if (number < 0 || number > 15) return kColors[0];
  return kColors[number];
}
