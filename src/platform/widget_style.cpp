/*
 * Sets colours and fonts on widgets and tells which label in a list was clicked. BackRole and
 * ForeRole pick the palette role that a kind of widget paints with, and the colour setters and
 * BackColorOf go through them, so a colour is read from the role it was written to. The setters
 * change a copy of the palette or font and hand it back to the widget.
 */
#include "platform/widget_style.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

namespace {

// Text boxes, and lists and other scrolled views, paint their field (a view its viewport) in
// the base role; the window role is only the frame around it.
bool HasField(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget);
}

QPalette::ColorRole BackRole(const QWidget* widget) {
  if (HasField(widget)) return QPalette::Base;
  if (qobject_cast<const QPushButton*>(widget)) return QPalette::Button;
  return QPalette::Window;
}

QPalette::ColorRole ForeRole(const QWidget* widget) {
  if (HasField(widget)) return QPalette::Text;
  if (qobject_cast<const QPushButton*>(widget)) return QPalette::ButtonText;
  return QPalette::WindowText;
}

}  // namespace

void SetBackColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  const QPalette::ColorRole role = BackRole(widget);
  palette.setColor(role, color);
  // A plain child widget does not paint its Window colour unless auto-fill is on; fields and
  // buttons draw their own roles.
  if (role == QPalette::Window) widget->setAutoFillBackground(true);
  widget->setPalette(palette);
}

QColor BackColorOf(const QWidget* widget) {
  return widget->palette().color(BackRole(widget));
}

void SetForeColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(ForeRole(widget), color);
  widget->setPalette(palette);
}

void SetFontSize(QWidget* widget, double points, bool bold) {
  QFont font = widget->font();
  font.setPointSizeF(points);
  font.setBold(bold);
  widget->setFont(font);
}

void SetFontFamily(QWidget* widget, const QString& family) {
  QFont font = widget->font();
  font.setFamilies({family, font.family()});
  widget->setFont(font);
}

QFrame* MakeFrame(QWidget* parent, const QColor& background) {
  auto* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::StyledPanel);
  SetBackColor(frame, background);
  return frame;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, const QColor& background) {
  auto* button = new QPushButton(caption, parent);
  SetBackColor(button, background);
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

int ClickedIndex(const QObject* watched, const QEvent* event, QWidget* const* controls, int count) {
  if (event->type() != QEvent::MouseButtonRelease) return 0;
  const auto* release = static_cast<const QMouseEvent*>(event);
  if (release->button() != Qt::LeftButton) return 0;
  // Index 0 is never tested, because 0 is the result for no click.
  for (int i = 1; i < count; ++i) {
    QWidget* control = controls[i];
    // Qt sends the release to the widget that took the press, with the position in that widget's
    // coordinates. Dragging off before letting go therefore fails the rect test and gives 0. Null
    // entries are skipped.
    if (control && watched == control && control->rect().contains(release->position().toPoint()))
      return i;
  }
  return 0;
}
