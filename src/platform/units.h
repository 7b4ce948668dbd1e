#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>

class QWidget;

// Twips (1/1440 inch), the unit every position and size of the screens is given in: 15 twips a
// pixel at 96 dpi, following the screen's logical DPI.
namespace twips {

// Twips per pixel on the primary screen (15 at 96 dpi).
double PerPixel();
int ToPixels(double twips);
int FromPixels(double pixels);
QPoint ToPixels(QPoint twipsPoint);
QRect ToPixels(int left, int top, int width, int height);
// Places `widget` at left/top with width/height, all in twips.
void Place(QWidget* widget, int left, int top, int width, int height);
// The widget's geometry read back in twips.
QRect GeometryOf(const QWidget* widget);

}  // namespace twips

// The classic 16-colour palette by number (0 black ... 11 light cyan, 12 light red, 14 yellow,
// 15 bright white). A number outside 0..15 gives black.
QColor PaletteColor(int number);

inline constexpr int kPaletteBlack = 0;
inline constexpr int kPaletteLightCyan = 11;
inline constexpr int kPaletteLightRed = 12;
inline constexpr int kPaletteYellow = 14;
inline constexpr int kPaletteBrightWhite = 15;

// The screens' background.
inline const QColor kScreenBackground{166, 201, 231};
// Pickers and panel buttons.
inline const QColor kPaleYellow{255, 255, 192};
inline const QColor kPaleCyan{192, 255, 255};
inline const QColor kPaleGreen{192, 255, 192};
