/*
 * Explains in one line why a control's text is cut, or returns an empty string. OwnCut first
 * measures the text against the control itself; only when that fits does TextCutByItsControl walk
 * up the parents to find one that clips the control. The first problem found is the one reported.
 */
#include "support/widget_text_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace {

QString Name(const QWidget& widget) {
  return widget.objectName().isEmpty() ? QString::fromUtf8(widget.metaObject()->className())
                                       : widget.objectName();
}

// The space a box leaves for its text: inside its frame and its text margins.
int BoxTextWidth(const QLineEdit& box) {
  QStyleOptionFrame option;
  // initFrom leaves the frame width unset, and the style needs it to work out the contents
  // rectangle.
  option.initFrom(&box);
  option.rect = box.rect();
  option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
  const QRect field = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
  const QMargins margins = box.textMargins();
  // QLineEdit keeps a further 2 pixels free on each side of its text.
  return field.width() - margins.left() - margins.right() - 4;
}

QString OwnCut(const QWidget& control) {
  if (const auto* box = qobject_cast<const QLineEdit*>(&control)) {
    const int needed = QFontMetrics(box->font()).horizontalAdvance(box->text());
    const int available = BoxTextWidth(*box);
    if (needed <= available) return {};
    return QStringLiteral("\"%1\" needs %2 px, the box has %3 px")
        .arg(box->text())
        .arg(needed)
        .arg(available);
  }
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    // Wrapped text adapts to the width, so the height it needs at the present width decides.
    if (label->wordWrap()) {
      const int needed = label->heightForWidth(label->width());
      if (needed <= label->height()) return {};
      return QStringLiteral("\"%1\" needs %2 px of height, the label has %3 px")
          .arg(label->text())
          .arg(needed)
          .arg(label->height());
    }
    // contentsRect leaves out the frame but not the label's margin, so the margin is added to the
    // need on both sides. A negative indent, QLabel's default, adds nothing.
    const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text()) +
                       2 * label->margin() + std::max(0, label->indent());
    const int available = label->contentsRect().width();
    if (needed <= available) return {};
    return QStringLiteral("\"%1\" needs %2 px, the label has %3 px")
        .arg(label->text())
        .arg(needed)
        .arg(available);
  }
  return {};
}

}  // namespace

QString TextCutByItsControl(const QWidget& control) {
  if (QString cut = OwnCut(control); !cut.isEmpty()) return Name(control) + ": " + cut;
  // Each holder shows only what lies inside it.
  QRect place = control.rect();
  // inner is the widget whose coordinates place is in; adding its position moves place into its
  // parent's. A control at (10,5) in a holder at (100,0) is checked at (10,5) there, then at
  // (110,5) one level up.
  const QWidget* inner = &control;
  for (const QWidget* holder = control.parentWidget(); holder;
       inner = holder, holder = holder->parentWidget()) {
    place.translate(inner->pos());
    if (!holder->rect().contains(place)) {
      return QStringLiteral("%1 at (%2,%3) %4 x %5 px reaches outside %6, %7 x %8 px")
          .arg(Name(control))
          .arg(place.x())
          .arg(place.y())
          .arg(place.width())
          .arg(place.height())
          .arg(Name(*holder))
          .arg(holder->width())
          .arg(holder->height());
    }
    // A window's position is relative to the screen or its frame, not to a widget that clips it,
    // so the walk ends here.
    if (holder->isWindow()) break;
  }
  return {};
}
