/*
 * Moves a panel by the gap between the mouse and the point that the left-button press stored.
 */
#include "registration/panel_drag.h"

#include <QMouseEvent>
#include <QWidget>

void RememberDragOrigin(const QMouseEvent& press, QPointF& origin) {
  if (press.button() == Qt::LeftButton) origin = press.position();
}

void FollowDrag(QWidget& panel, const QMouseEvent& move, const QPointF& origin) {
  if (!(move.buttons() & Qt::LeftButton)) return;
  // Grabbed at (10, 5) with the mouse now at (13, 9), the panel moves by (3, 4), which brings the
  // grabbed point back under the mouse.
  const QPointF offset = move.position() - origin;
  panel.move(panel.pos() + offset.toPoint());
}
