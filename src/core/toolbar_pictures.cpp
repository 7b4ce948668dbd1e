#include "core/toolbar_pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QtMath>
#include <array>
#include <functional>
#include <map>

#include "platform/units.h"

namespace {

const QString kFontFamily = QStringLiteral("IPAGothic");

// Sharp on high-density screens: drawn at the screen's pixel ratio, measured in logical pixels.
qreal PixelRatio() {
  // The ratio is rounded up, so a screen at 1.25 gets a picture drawn at 2 that is scaled down
  // rather than up. Without a screen the ratio is 1. A cached picture keeps the ratio that held
  // when it was drawn.
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? qMax<qreal>(1.0, qCeil(screen->devicePixelRatio())) : 1.0;
}

QImage Blank(int widthTwips, int heightTwips) {
  const qreal ratio = PixelRatio();
  const QSize logical(twips::ToPixels(widthTwips), twips::ToPixels(heightTwips));
  // The image holds real pixels: 100 by 40 logical pixels at ratio 2 become 200 by 80. Setting the
  // ratio before a painter is opened makes the painter count in logical pixels, so the drawing
  // code never multiplies by it.
  QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  // A new QImage has undefined contents; without this fill, stray pixels would show wherever
  // nothing is painted.
  image.fill(Qt::transparent);
  return image;
}

QSizeF LogicalSize(const QImage& image) {
  // The size in the painter's own units. image.size() would give real pixels, twice as much at
  // ratio 2, and the drawing would run out of the picture.
  return image.deviceIndependentSize();
}

void Prepare(QPainter& painter) {
  // Hints belong to one painter, so each Draw function calls this right after opening its own.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont Font(qreal pixelSize, bool bold = false) {
  QFont font(kFontFamily);
  // A pixel size ties the text to the picture's logical pixels and not to the screen's dots per
  // inch. Qt accepts only sizes above 0, hence the lower limit of 1 for very small fractions.
  font.setPixelSize(qMax(1, qRound(pixelSize)));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// The largest font up to `pixelSize` whose text fits `width`.
QFont FittingFont(const QString& text, qreal width, qreal pixelSize, bool bold = false) {
  QFont font = Font(pixelSize, bold);
  // Goes down one pixel at a time and stops at 7 even when the text is still too wide, so a very
  // narrow box can be overrun. A starting size of 7 or less comes back unchanged.
  while (font.pixelSize() > 7 && QFontMetricsF(font).horizontalAdvance(text) > width) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  return font;
}

// Draws each picture once; later calls hand back the same image.
const QImage& Cached(int key, const std::function<QImage()>& draw) {
  // The key alone decides: `draw` is ignored once a picture is stored under it, so two pictures
  // must not share a key. Map nodes do not move and nothing is erased, so the references handed
  // out stay valid while others are added. There is no lock; callers must stay on one thread.
  static std::map<int, QImage> cache;
  auto found = cache.find(key);
  if (found == cache.end()) found = cache.emplace(key, draw()).first;
  return found->second;
}

// ---- icons: white line drawings centred on `c`, `d` across ----

QPen IconPen(const QColor& color, qreal width) {
  // With round caps a single point drawn with this pen becomes a round dot as wide as the pen,
  // which the clock glyph uses for its hour marks.
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void ClockGlyph(QPainter& p, QPointF c, qreal d, const QColor& color) {
  const qreal r = d * 0.34;
  p.setPen(IconPen(color, d * 0.085));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r, r);
  for (int k = 0; k < 12; k += 3) {
    // The angle counts clockwise from the top, because y grows downwards: k = 0 gives (0, -1),
    // twelve o'clock, and k = 3 gives (1, 0), three o'clock. The step of 3 leaves four dots, at
    // 12, 3, 6 and 9.
    const qreal a = qDegreesToRadians(30.0 * k);
    p.drawPoint(c + QPointF(std::sin(a), -std::cos(a)) * r * 0.72);
  }
  p.setPen(IconPen(color, d * 0.075));
  p.drawLine(c, c + QPointF(0, -r * 0.62));
  p.drawLine(c, c + QPointF(r * 0.45, r * 0.18));
}

void SearchGlyph(QPainter& p, QPointF c, qreal d, const QColor& color) {
  // The lens sits up and left of the centre to balance the handle. With half the pen width added,
  // the lens reaches about 0.33 d to the left and the handle about 0.33 d to the right.
  const QPointF lens = c + QPointF(-d * 0.07, -d * 0.07);
  const qreal r = d * 0.22;
  p.setPen(IconPen(color, d * 0.085));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(lens, r, r);
  p.setPen(IconPen(color, d * 0.13));
  // 0.75 of r both across and down is about 1.06 r from the lens centre, so the handle starts on
  // the ring and does not enter the glass.
  const QPointF from = lens + QPointF(r, r) * 0.75;
  p.drawLine(from, from + QPointF(d * 0.17, d * 0.17));
}

void ChartGlyph(QPainter& p, QPointF c, qreal d, const QColor& color) {
  const qreal base = c.y() + d * 0.26;
  const qreal w = d * 0.13;
  const qreal heights[3] = {0.26, 0.46, 0.36};
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  for (int k = 0; k < 3; ++k) {
    const qreal x = c.x() - d * 0.27 + k * d * 0.2;
    // The bars stand on `base`, and since y grows downwards their top is base minus the height.
    // They start at -0.27, -0.07 and 0.13 d from the centre and are 0.13 d wide, which leaves gaps
    // of 0.07 d.
    p.drawRoundedRect(QRectF(x, base - d * heights[k], w, d * heights[k]), w * 0.25, w * 0.25);
  }
  p.setPen(IconPen(color, d * 0.05));
  p.drawLine(QPointF(c.x() - d * 0.32, base + d * 0.06),
             QPointF(c.x() + d * 0.32, base + d * 0.06));
}

void GearGlyph(QPainter& p, QPointF c, qreal d, const QColor& color, const QColor& hole) {
  const qreal outer = d * 0.34;
  const qreal inner = d * 0.25;
  QPainterPath gear;
  const int teeth = 8;
  for (int k = 0; k < teeth * 4; ++k) {
    // Each tooth takes four of the 32 corners, 11.25 degrees apart: two on the outer radius, then
    // two on the inner one. The -90 turns the start to the top and the last term adds half a step,
    // so the first tooth runs from -84.375 to -73.125 degrees.
    const qreal a = qDegreesToRadians(360.0 * k / (teeth * 4) - 90.0 + 360.0 / (teeth * 8));
    const qreal r = (k % 4 == 0 || k % 4 == 1) ? outer : inner;
    const QPointF pt = c + QPointF(std::cos(a), std::sin(a)) * r;
    if (k == 0) {
      gear.moveTo(pt);
    } else {
      gear.lineTo(pt);
    }
  }
  gear.closeSubpath();
  p.setPen(IconPen(color, d * 0.02));
  p.setBrush(color);
  p.drawPath(gear);
  p.setPen(Qt::NoPen);
  // The hole is painted over the gear, not cut out of it, so the caller must pass the colour that
  // lies behind.
  p.setBrush(hole);
  p.drawEllipse(c, d * 0.1, d * 0.1);
}

void InfoGlyph(QPainter& p, QPointF c, qreal d, const QColor& color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(c + QPointF(0, -d * 0.21), d * 0.065, d * 0.065);
  p.drawRoundedRect(QRectF(c.x() - d * 0.055, c.y() - d * 0.09, d * 0.11, d * 0.36), d * 0.04,
                    d * 0.04);
}

void PowerGlyph(QPainter& p, QPointF c, qreal d, const QColor& color) {
  const qreal r = d * 0.27;
  p.setPen(IconPen(color, d * 0.09));
  p.setBrush(Qt::NoBrush);
  const QRectF box(c.x() - r, c.y() - r + d * 0.04, 2 * r, 2 * r);
  // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. The arc starts
  // at 125 degrees and runs 290 to 55 degrees, leaving a gap of 70 degrees centred on the top for
  // the upright stroke.
  p.drawArc(box, (90 + 35) * 16, (360 - 70) * 16);
  p.drawLine(c + QPointF(0, -d * 0.33), c + QPointF(0, -d * 0.04));
}

// A round badge in the button's own colour with its glyph.
void Badge(QPainter& p, QPointF c, qreal d, const QColor& color, int button) {
  // The gradient starts up and left of the centre, which makes the disc look lit from there. The
  // far rim is about 0.78 d from that point, so the darkest shade is reached just before it.
  QRadialGradient fill(c + QPointF(-d * 0.18, -d * 0.22), d * 0.75);
  fill.setColorAt(0.0, color.lighter(135));
  fill.setColorAt(1.0, color.darker(118));
  p.setPen(QPen(QColor(255, 255, 255, 210), qMax<qreal>(1.0, d * 0.05)));
  p.setBrush(fill);
  p.drawEllipse(c, d / 2, d / 2);
  const QColor white(255, 255, 255);
  // The numbers must stay in step with LookOf, which gives the same buttons their caption and
  // colour. Each glyph sets its own pen and brush, so those left from the disc do not matter.
  switch (button) {
    case 1:
      ClockGlyph(p, c, d, white);
      break;
    case 2:
      SearchGlyph(p, c, d, white);
      break;
    case 3:
      ChartGlyph(p, c, d, white);
      break;
    case 4:
      GearGlyph(p, c, d, white, color);
      break;
    case 5:
      InfoGlyph(p, c, d, white);
      break;
    default:
      PowerGlyph(p, c, d, white);
      break;
  }
}

// ---- toolbar buttons ----

QColor BadgeColour(int button) {
  switch (button) {
    case 1:
      return QColor(33, 128, 214);
    case 2:
      return QColor(39, 164, 96);
    case 3:
      return QColor(230, 126, 34);
    case 4:
      return QColor(96, 125, 139);
    case 5:
      return QColor(142, 68, 173);
    default:
      return QColor(200, 57, 43);
  }
}

QImage DrawToolbarButton(int button, ButtonPicture kind) {
  QImage image = Blank(button <= 4 ? kToolbarWideWidth : kToolbarNarrowWidth, kToolbarHeight);
  const QSizeF size = LogicalSize(image);
  QPainter p(&image);
  Prepare(p);
  const QString caption = ToolbarCaption(button);
  const QRectF body = QRectF(QPointF(0, 0), size).adjusted(1.5, 1.5, -1.5, -2.5);
  const qreal radius = body.height() * 0.2;

  // A soft shadow under the button lifts it off the band.
  if (kind != ButtonPicture::Selected) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 100, 45));
    p.drawRoundedRect(body.translated(0, 1.5), radius, radius);
  }

  QLinearGradient fill(body.topLeft(), body.bottomLeft());
  QColor border;
  QColor text;
  switch (kind) {
    case ButtonPicture::Normal:
      fill.setColorAt(0.0, QColor(255, 255, 255));
      fill.setColorAt(0.55, QColor(238, 245, 252));
      fill.setColorAt(1.0, QColor(214, 230, 246));
      border = QColor(120, 158, 200);
      text = QColor(26, 54, 93);
      break;
    case ButtonPicture::UnderMouse:
      fill.setColorAt(0.0, QColor(255, 253, 240));
      fill.setColorAt(0.55, QColor(255, 240, 200));
      fill.setColorAt(1.0, QColor(255, 222, 150));
      border = QColor(222, 150, 40);
      text = QColor(92, 56, 0);
      break;
    case ButtonPicture::Selected:
      fill.setColorAt(0.0, QColor(28, 78, 140));
      fill.setColorAt(0.5, QColor(38, 100, 172));
      fill.setColorAt(1.0, QColor(60, 128, 200));
      border = QColor(16, 50, 96);
      text = QColor(255, 255, 255);
      break;
  }
  p.setPen(QPen(border, 1.2));
  p.setBrush(fill);
  p.drawRoundedRect(body, radius, radius);

  // A gloss on the upper half (normal and under the mouse) or an inner shadow (selected).
  QPainterPath clip;
  clip.addRoundedRect(body.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
  p.save();
  p.setClipPath(clip);
  p.setPen(Qt::NoPen);
  if (kind == ButtonPicture::Selected) {
    QLinearGradient shade(body.topLeft(), body.topLeft() + QPointF(0, body.height() * 0.35));
    shade.setColorAt(0.0, QColor(0, 0, 0, 70));
    shade.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setBrush(shade);
    p.drawRect(body);
  } else {
    QLinearGradient gloss(body.topLeft(), body.topLeft() + QPointF(0, body.height() * 0.5));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 170));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawRect(QRectF(body.left(), body.top(), body.width(), body.height() * 0.5));
  }
  p.restore();

  const qreal d = body.height() * 0.7;
  const QPointF centre(body.left() + body.height() * 0.55, body.center().y());
  Badge(p, centre, d, BadgeColour(button), button);

  const qreal textLeft = centre.x() + d / 2 + body.height() * 0.18;
  const QRectF textBox(textLeft, body.top(), body.right() - textLeft - body.height() * 0.15,
                       body.height());
  p.setFont(FittingFont(caption, textBox.width(), body.height() * 0.36, true));
  p.setPen(text);
  p.drawText(textBox, Qt::AlignCenter, caption);
  return image;
}

// ---- the band's logo ----

void ClockTile(QPainter& p, const QRectF& tile) {
  // Used for the logo, the about picture and the window icon. Measures come from the tile's width,
  // so a square tile is expected; the minimum of 1 keeps the outline visible on a small one.
  QLinearGradient fill(tile.topLeft(), tile.bottomRight());
  fill.setColorAt(0.0, QColor(70, 150, 230));
  fill.setColorAt(1.0, QColor(20, 70, 140));
  p.setPen(QPen(QColor(255, 255, 255, 220), qMax<qreal>(1.0, tile.width() * 0.03)));
  p.setBrush(fill);
  const qreal radius = tile.width() * 0.22;
  p.drawRoundedRect(tile, radius, radius);

  const QPointF c = tile.center();
  const qreal r = tile.width() * 0.31;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255));
  p.drawEllipse(c, r, r);
  p.setPen(IconPen(QColor(20, 70, 140), tile.width() * 0.025));
  for (int k = 0; k < 12; ++k) {
    const qreal a = qDegreesToRadians(30.0 * k);
    const QPointF dir(std::sin(a), -std::cos(a));
    // The marks end at 0.9 r. Those for 12, 3, 6 and 9 start at 0.74 r and are twice as long as
    // the others, which start at 0.82 r.
    p.drawLine(c + dir * r * (k % 3 == 0 ? 0.74 : 0.82), c + dir * r * 0.9);
  }
  p.setPen(IconPen(QColor(20, 50, 90), tile.width() * 0.05));
  p.drawLine(c, c + QPointF(-r * 0.35, -r * 0.35));
  p.setPen(IconPen(QColor(20, 50, 90), tile.width() * 0.035));
  p.drawLine(c, c + QPointF(0, -r * 0.72));
  // A quarter of an hour marked in the clock's face: the program counts in quarter hours.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 153, 0, 150));
  // A start of 90 degrees is twelve o'clock and the negative span runs clockwise, to three
  // o'clock; a positive one would fill the quarter towards nine. The colour is translucent, so the
  // long hand under its edge still shows, and the dot drawn last covers the joint of the hands.
  p.drawPie(QRectF(c.x() - r * 0.66, c.y() - r * 0.66, r * 1.32, r * 1.32), 90 * 16, -90 * 16);
  p.setBrush(QColor(230, 60, 40));
  p.drawEllipse(c, tile.width() * 0.04, tile.width() * 0.04);
}

QImage DrawLogo() {
  QImage image = Blank(kLogoWidth, kLogoHeight);
  const QSizeF size = LogicalSize(image);
  QPainter p(&image);
  Prepare(p);

  // A light panel that fades into the band towards the toolbar.
  QLinearGradient panel(QPointF(0, 0), QPointF(size.width(), 0));
  panel.setColorAt(0.0, QColor(255, 255, 255, 235));
  panel.setColorAt(0.7, QColor(255, 255, 255, 150));
  panel.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(panel);
  p.drawRect(QRectF(QPointF(0, 0), size));

  const qreal tileSize = size.height() * 0.62;
  // In picture heights: the tile lies from 0.1 to 0.72 across and starts at 0.16 from the top,
  // slightly above the middle. The text then begins at 0.82.
  const QRectF tile(size.height() * 0.1, (size.height() - tileSize) / 2 - size.height() * 0.03,
                    tileSize, tileSize);
  ClockTile(p, tile);

  const qreal textLeft = tile.right() + size.height() * 0.1;
  const qreal textWidth = size.width() - textLeft - 6;
  const QString name = QStringLiteral("ぽのろノクタ管理");
  const QFont nameFont = FittingFont(name, textWidth, size.height() * 0.24, true);
  p.setFont(nameFont);
  p.setPen(QColor(20, 52, 98));
  // drawText with a point takes the baseline, not the top. The name stands on 0.5 of the height,
  // the line below it starts at 0.56 and the small text stands on 0.74.
  const qreal nameBase = size.height() * 0.5;
  p.drawText(QPointF(textLeft, nameBase), name);

  // Measured with the fitted font, so that the line is as long as the name really drawn, also
  // after the font was made smaller.
  const qreal nameWidth = QFontMetricsF(nameFont).horizontalAdvance(name);
  QLinearGradient rule(QPointF(textLeft, 0), QPointF(textLeft + nameWidth, 0));
  rule.setColorAt(0.0, QColor(255, 153, 0));
  rule.setColorAt(1.0, QColor(255, 153, 0, 0));
  p.setBrush(rule);
  p.drawRect(QRectF(textLeft, nameBase + size.height() * 0.06, nameWidth,
                    qMax<qreal>(1.5, size.height() * 0.025)));

  QFont small = Font(size.height() * 0.11);
  small.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  p.setFont(small);
  p.setPen(QColor(60, 96, 140));
  p.drawText(QPointF(textLeft, nameBase + size.height() * 0.24),
             QStringLiteral("WORK TIME RECORDER"));
  return image;
}

// ---- the help bar and the speech switch ----

QImage DrawHelpBar() {
  QImage image = Blank(kHelpBarWidth, kHelpBarHeight);
  const QSizeF size = LogicalSize(image);
  QPainter p(&image);
  Prepare(p);
  const QRectF body = QRectF(QPointF(0, 0), size).adjusted(2, 2, -2, -2);
  const qreal radius = body.height() * 0.3;
  QLinearGradient fill(body.topLeft(), body.bottomLeft());
  fill.setColorAt(0.0, QColor(255, 255, 255));
  fill.setColorAt(1.0, QColor(232, 241, 250));
  p.setPen(QPen(QColor(128, 162, 200), 1));
  p.setBrush(fill);
  p.drawRoundedRect(body, radius, radius);

  // A question-mark bubble before the help line.
  const qreal d = body.height() * 0.62;
  const QPointF c(body.left() + body.height() * 0.5, body.center().y());
  QRadialGradient bubble(c + QPointF(-d * 0.2, -d * 0.2), d * 0.8);
  bubble.setColorAt(0.0, QColor(100, 170, 240));
  bubble.setColorAt(1.0, QColor(28, 90, 170));
  p.setPen(Qt::NoPen);
  p.setBrush(bubble);
  p.drawEllipse(c, d / 2, d / 2);
  p.setFont(Font(d * 0.72, true));
  p.setPen(Qt::white);
  p.drawText(QRectF(c.x() - d / 2, c.y() - d / 2, d, d), Qt::AlignCenter, QStringLiteral("?"));

  // The speech switch sits at the right end, behind a divider.
  const qreal dividerX = size.width() - twips::ToPixels(900);
  p.setPen(QPen(QColor(170, 195, 222), 1));
  p.drawLine(QPointF(dividerX, body.top() + body.height() * 0.2),
             QPointF(dividerX, body.bottom() - body.height() * 0.2));
  return image;
}

void Speaker(QPainter& p, QPointF c, qreal d, const QColor& color) {
  QPainterPath body;
  // The outline goes from the narrow back part, 0.1 d to each side of the middle, to the cone's
  // mouth at 0.27 d. The pen has the fill's colour and its round joins soften the corners.
  body.moveTo(c + QPointF(-d * 0.3, -d * 0.1));
  body.lineTo(c + QPointF(-d * 0.14, -d * 0.1));
  body.lineTo(c + QPointF(d * 0.04, -d * 0.27));
  body.lineTo(c + QPointF(d * 0.04, d * 0.27));
  body.lineTo(c + QPointF(-d * 0.14, d * 0.1));
  body.lineTo(c + QPointF(-d * 0.3, d * 0.1));
  body.closeSubpath();
  p.setPen(IconPen(color, d * 0.04));
  p.setBrush(color);
  p.drawPath(body);
}

QImage DrawSpeechIcon(int index) {
  QImage image = Blank(kSpeechIconSize, kSpeechIconSize);
  const QSizeF size = LogicalSize(image);
  QPainter p(&image);
  Prepare(p);
  const QRectF body = QRectF(QPointF(0, 0), size).adjusted(1.5, 1.5, -1.5, -1.5);
  const qreal radius = body.width() * 0.24;
  // Index 2 is the switched-on picture; another index gives the switched-off one.
  const bool on = index == 2;
  QLinearGradient fill(body.topLeft(), body.bottomLeft());
  if (on) {
    fill.setColorAt(0.0, QColor(120, 210, 130));
    fill.setColorAt(1.0, QColor(36, 150, 70));
  } else {
    fill.setColorAt(0.0, QColor(250, 250, 250));
    fill.setColorAt(1.0, QColor(212, 218, 226));
  }
  p.setPen(QPen(on ? QColor(24, 110, 50) : QColor(150, 160, 175), 1));
  p.setBrush(fill);
  p.drawRoundedRect(body, radius, radius);

  const qreal d = body.width();
  // The speaker is moved left to leave space for the waves or the cross on its right.
  const QPointF c = body.center() + QPointF(-d * 0.06, 0);
  const QColor ink = on ? QColor(255, 255, 255) : QColor(110, 120, 135);
  Speaker(p, c, d, ink);
  if (on) {
    p.setPen(IconPen(ink, d * 0.055));
    p.setBrush(Qt::NoBrush);
    for (int k = 1; k <= 2; ++k) {
      // The two radii are 0.23 d and 0.34 d. The arcs are centred on the cone's mouth, 0.04 d
      // right of the speaker's centre, and run from -45 to 45 degrees, so they open to the right.
      const qreal r = d * (0.12 + 0.11 * k);
      p.drawArc(QRectF(c.x() - r + d * 0.04, c.y() - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
  } else {
    p.setPen(IconPen(QColor(210, 50, 40), d * 0.07));
    const QPointF x = c + QPointF(d * 0.24, 0);
    p.drawLine(x + QPointF(-d * 0.09, -d * 0.09), x + QPointF(d * 0.09, d * 0.09));
    p.drawLine(x + QPointF(-d * 0.09, d * 0.09), x + QPointF(d * 0.09, -d * 0.09));
  }
  return image;
}

// ---- the about window ----

QImage DrawAboutPicture() {
  QImage image = Blank(6600, 2205);
  const QSizeF size = LogicalSize(image);
  QPainter p(&image);
  Prepare(p);
  const QRectF body(QPointF(0, 0), size);
  const qreal radius = size.height() * 0.08;
  QPainterPath shape;
  shape.addRoundedRect(body, radius, radius);
  // This clip stays on until the end: it rounds the corners of everything painted after it and
  // leaves them transparent.
  p.setClipPath(shape);

  QLinearGradient sky(body.topLeft(), body.bottomRight());
  sky.setColorAt(0.0, QColor(16, 58, 118));
  sky.setColorAt(0.6, QColor(40, 110, 190));
  sky.setColorAt(1.0, QColor(110, 175, 235));
  p.fillRect(body, sky);

  // Faint clock rings on the right, the band's blue as a soft glow.
  const QPointF ring(size.width() * 0.86, size.height() * 0.35);
  for (int k = 1; k <= 4; ++k) {
    p.setPen(QPen(QColor(255, 255, 255, 26 + 6 * k), size.height() * 0.02));
    p.setBrush(Qt::NoBrush);
    // The rings grow by 0.18 of the height and become less faint outwards, alpha 32 to 50. From
    // the second on they pass the top edge, 0.36 against a centre at 0.35, and the clip cuts them
    // off.
    const qreal r = size.height() * (0.18 * k);
    p.drawEllipse(ring, r, r);
  }
  p.setPen(Qt::NoPen);
  // The gradient runs upwards from the bottom edge and is fully transparent at 0.6 of the height,
  // so the upper edge of the swell shows only faintly.
  QLinearGradient wave(QPointF(0, size.height()), QPointF(0, size.height() * 0.6));
  wave.setColorAt(0.0, QColor(166, 201, 231, 130));
  wave.setColorAt(1.0, QColor(166, 201, 231, 0));
  QPainterPath swell;
  swell.moveTo(0, size.height() * 0.78);
  swell.cubicTo(size.width() * 0.3, size.height() * 0.62, size.width() * 0.6, size.height() * 0.98,
                size.width(), size.height() * 0.72);
  swell.lineTo(size.width(), size.height());
  swell.lineTo(0, size.height());
  swell.closeSubpath();
  p.setBrush(wave);
  p.drawPath(swell);

  const qreal tileSize = size.height() * 0.5;
  const QRectF tile(size.height() * 0.14, size.height() * 0.14, tileSize, tileSize);
  ClockTile(p, tile);

  const qreal textLeft = tile.right() + size.height() * 0.12;
  const QString name = QStringLiteral("ぽのろノクタ管理");
  // The text starts at about a quarter of the width, so a name fitted to 0.62 of it ends before
  // 0.88.
  p.setFont(FittingFont(name, size.width() * 0.62, size.height() * 0.2, true));
  p.setPen(QColor(0, 0, 0, 60));
  // The same text drawn first in translucent black, 1.5 to the right and down, gives the white
  // name its shadow; the order matters.
  p.drawText(QPointF(textLeft + 1.5, size.height() * 0.36 + 1.5), name);
  p.setPen(Qt::white);
  p.drawText(QPointF(textLeft, size.height() * 0.36), name);
  p.setFont(Font(size.height() * 0.085));
  p.setPen(QColor(225, 238, 252));
  p.drawText(QPointF(textLeft, size.height() * 0.52),
             QStringLiteral("勤務時間の記録・検索・レポート"));
  return image;
}

QImage DrawAboutBadge() {
  QImage image = Blank(1995, 435);
  const QSizeF size = LogicalSize(image);
  QPainter p(&image);
  Prepare(p);
  const QRectF body = QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1);
  p.setPen(QPen(QColor(255, 255, 255, 200), 1));
  p.setBrush(QColor(255, 255, 255, 60));
  // A radius of half the height turns the box into a pill. Its fill is translucent, so what lies
  // behind the badge shows through.
  p.drawRoundedRect(body, body.height() / 2, body.height() / 2);
  QFont font = FittingFont(QStringLiteral("WORK TIME RECORDER"), body.width() * 0.86,
                           body.height() * 0.46, true);
  // Set after the fitting, so the 0.4 added to each letter is not in the measured width; fitting
  // to 0.86 of the body leaves a margin for it.
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(body, Qt::AlignCenter, QStringLiteral("WORK TIME RECORDER"));
  return image;
}

QImage DrawManualButton() {
  QImage image = Blank(2295, 735);
  const QSizeF size = LogicalSize(image);
  QPainter p(&image);
  Prepare(p);
  const QRectF body = QRectF(QPointF(0, 0), size).adjusted(1.5, 1.5, -1.5, -2.5);
  const qreal radius = body.height() * 0.2;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 60, 100, 40));
  p.drawRoundedRect(body.translated(0, 1.5), radius, radius);
  QLinearGradient fill(body.topLeft(), body.bottomLeft());
  fill.setColorAt(0.0, QColor(255, 255, 255));
  fill.setColorAt(1.0, QColor(224, 236, 249));
  p.setPen(QPen(QColor(90, 135, 190), 1.2));
  p.setBrush(fill);
  p.drawRoundedRect(body, radius, radius);

  // A book with a PDF corner.
  const qreal h = body.height() * 0.62;
  const QRectF book(body.left() + body.height() * 0.25, body.center().y() - h / 2, h * 0.78, h);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 50, 45));
  p.drawRoundedRect(book, 2, 2);
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(QRectF(book.left() + book.width() * 0.2, book.top() + h * 0.2, book.width() * 0.62,
                    h * 0.08));
  p.drawRect(QRectF(book.left() + book.width() * 0.2, book.top() + h * 0.36, book.width() * 0.45,
                    h * 0.08));
  p.setFont(Font(h * 0.26, true));
  p.setPen(Qt::white);
  p.drawText(QRectF(book.left(), book.top() + h * 0.55, book.width(), h * 0.35), Qt::AlignCenter,
             QStringLiteral("PDF"));

  const qreal textLeft = book.right() + body.height() * 0.2;
  const QRectF textBox(textLeft, body.top(), body.right() - textLeft - 4, body.height());
  const QString& caption = kManualButtonCaption;
  p.setFont(FittingFont(caption, textBox.width(), body.height() * 0.33, true));
  p.setPen(QColor(22, 56, 100));
  p.drawText(textBox.adjusted(0, 0, 0, -body.height() * 0.36), Qt::AlignCenter, caption);
  p.setFont(Font(body.height() * 0.2));
  p.setPen(QColor(80, 110, 150));
  p.drawText(textBox.adjusted(0, body.height() * 0.58, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
             QStringLiteral("ユーザーマニュアル"));
  return image;
}

QImage DrawCloseButton() {
  QImage image = Blank(1395, 480);
  const QSizeF size = LogicalSize(image);
  QPainter p(&image);
  Prepare(p);
  const QRectF body = QRectF(QPointF(0, 0), size).adjusted(1.5, 1.5, -1.5, -1.5);
  const qreal radius = body.height() * 0.5;
  QLinearGradient fill(body.topLeft(), body.bottomLeft());
  fill.setColorAt(0.0, QColor(255, 255, 255, 245));
  fill.setColorAt(1.0, QColor(228, 234, 242, 245));
  p.setPen(QPen(QColor(140, 160, 185), 1));
  p.setBrush(fill);
  p.drawRoundedRect(body, radius, radius);
  const qreal d = body.height() * 0.42;
  const QPointF c(body.left() + body.height() * 0.5, body.center().y());
  p.setPen(IconPen(QColor(190, 55, 45), d * 0.22));
  p.drawLine(c + QPointF(-d / 2, -d / 2), c + QPointF(d / 2, d / 2));
  p.drawLine(c + QPointF(-d / 2, d / 2), c + QPointF(d / 2, -d / 2));
  const qreal textLeft = c.x() + d;
  p.setFont(
      FittingFont(kCloseButtonCaption, body.right() - textLeft - 4, body.height() * 0.44, true));
  p.setPen(QColor(40, 50, 70));
  p.drawText(
      QRectF(textLeft, body.top(), body.right() - textLeft - body.height() * 0.2, body.height()),
      Qt::AlignCenter, kCloseButtonCaption);
  return image;
}

QImage DrawWindowIcon() {
  // Made without Blank: the icon is always 64 by 64 real pixels, whatever the screen's ratio, and
  // the tile keeps 2 pixels free on each side.
  QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  Prepare(p);
  ClockTile(p, QRectF(2, 2, 60, 60));
  return image;
}

enum Key {
  // Toolbar pictures use the keys from 3 upwards, so the others start at 100 to stay clear of
  // them; more buttons or kinds must not bring those keys up to 100.
  kLogoKey = 100,
  kWindowIconKey,
  kHelpBarKey,
  kSpeechOffKey,
  kSpeechOnKey,
  kAboutKey,
  kAboutBadgeKey,
  kManualKey,
  kCloseKey,
};

}  // namespace

QString ToolbarCaption(int button) {
  static const std::array<QString, kToolbarButtonCount + 1> kCaptions = {
      QString(),
      QStringLiteral("勤務時間登録"),
      QStringLiteral("検索"),
      QStringLiteral("レポート"),
      QStringLiteral("設定"),
      QStringLiteral("About"),
      QStringLiteral("終了"),
  };
  return button >= 1 && button <= kToolbarButtonCount ? kCaptions[std::size_t(button)] : QString();
}

const QImage& ToolbarPicture(int button, ButtonPicture kind) {
  static const QImage kNone;
  // A number outside the toolbar gives a null image and leaves the cache alone. It is static
  // because a reference to it is returned.
  if (button < 1 || button > kToolbarButtonCount) return kNone;
  // Three keys are set aside for each button: button 2 has 6 plus the kind's number. A fourth kind
  // would run into the next button's keys unless the factor grows with it.
  return Cached(button * 3 + int(kind), [=] { return DrawToolbarButton(button, kind); });
}

const QImage& WindowIconPicture() {
  return Cached(kWindowIconKey, DrawWindowIcon);
}
const QImage& LogoPicture() {
  return Cached(kLogoKey, DrawLogo);
}
const QImage& HelpBarPicture() {
  return Cached(kHelpBarKey, DrawHelpBar);
}
const QImage& SpeechIconPicture(int index) {
  // Anything but 2 is turned into 1 here, so odd indexes share the one switched-off picture and do
  // not add entries to the cache.
  return index == 2 ? Cached(kSpeechOnKey, [] { return DrawSpeechIcon(2); })
                    : Cached(kSpeechOffKey, [] { return DrawSpeechIcon(1); });
}
const QImage& AboutPicture() {
  return Cached(kAboutKey, DrawAboutPicture);
}
const QImage& AboutBadgePicture() {
  return Cached(kAboutBadgeKey, DrawAboutBadge);
}
const QImage& ManualButtonPicture() {
  return Cached(kManualKey, DrawManualButton);
}
const QImage& CloseButtonPicture() {
  return Cached(kCloseKey, DrawCloseButton);
}
