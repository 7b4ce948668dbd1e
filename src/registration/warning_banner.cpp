/*
 * Shows a centred text in a label that grows to fit it. ShowWhole and paintEvent both lay the text
 * out through LayOut at the width inside the frame, so the height the banner is given matches the
 * lines that are painted.
 */
#include "registration/warning_banner.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace {

// Space kept free between the text and the banner's left and right edges, in pixels.
constexpr int kTextMargin = 4;

// Lays `layout` out in centred lines of `width` pixels and gives their height.
qreal LayOut(QTextLayout& layout, int width) {
  QTextOption option(Qt::AlignHCenter);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal height = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The margin comes off both sides; the floor of 1 keeps the line width positive in a banner
    // narrower than the two margins.
    line.setLineWidth(std::max(1, width - 2 * kTextMargin));
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  return height;
}

}  // namespace

WarningBanner::WarningBanner(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setWordWrap(true);
}

int WarningBanner::heightForWidth(int width) const {
  const QMargins frame = contentsMargins();
  QTextLayout layout(text(), font());
  return int(std::ceil(LayOut(layout, width - frame.left() - frame.right()))) + frame.top() +
         frame.bottom();
}

void WarningBanner::ShowWhole(const QString& text, int lowestHeight) {
  setText(text);
  // heightForWidth measures the stored text, so setText has to come first. The width is kept.
  resize(width(), std::max(lowestHeight, heightForWidth(width())));
  raise();
  show();
}

void WarningBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  QTextLayout layout(text(), font());
  const qreal height = LayOut(layout, area.width());
  painter.setPen(palette().color(foregroundRole()));
  // The layout starts at x 0, so the left margin is added here; half the spare height centres the
  // lines vertically.
  layout.draw(&painter,
              QPointF(area.left() + kTextMargin, area.top() + (area.height() - height) / 2));
}
