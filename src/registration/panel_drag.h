#pragma once

#include <QPointF>

class QMouseEvent;
class QWidget;

// The calendar and time-picker panels move with the mouse while the left button is held: a
// press remembers where the panel was grabbed (`FrameDragOrigin`, shared by both panels, in the
// panel's own coordinates), and each move shifts the panel so that point stays under the mouse.
void RememberDragOrigin(const QMouseEvent& press, QPointF& origin);
void FollowDrag(QWidget& panel, const QMouseEvent& move, const QPointF& origin);
