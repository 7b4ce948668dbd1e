#pragma once
// Mouse clicks and moves on grid cells, as the window system sends them.

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include "platform/grid.h"

namespace regtest {

// The centre of a cell in the grid's own pixels. The grid must be on screen with the cell in view.
inline QPoint CellPoint(FlexGrid& grid, int row, int col) {
  QTableView* view = grid.view();
  const int section = col - grid.FixedCols();
  if (row < grid.FixedRows()) {
    QHeaderView* header = view->horizontalHeader();
    const QPoint p(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                   header->height() / 2);
    return header->viewport()->mapTo(&grid, p);
  }
  const QRect r = view->visualRect(view->model()->index(row - grid.FixedRows(), section));
  return view->viewport()->mapTo(&grid, r.center());
}

// A mouse event to the widget under a point of `area`, as the window system sends it.
inline void SendMouse(QWidget& area, QEvent::Type type, QPoint point, Qt::MouseButton button,
                      Qt::MouseButtons held) {
  QWidget* target = area.childAt(point);
  if (!target) target = &area;
  const QPoint local = target->mapFrom(&area, point);
  QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// A click with `button` on a cell: press and release.
inline void PressCell(FlexGrid& grid, int row, int col, Qt::MouseButton button = Qt::LeftButton) {
  const QPoint p = CellPoint(grid, row, col);
  SendMouse(grid, QEvent::MouseButtonPress, p, button, button);
  SendMouse(grid, QEvent::MouseButtonRelease, p, button, Qt::NoButton);
}

inline void MoveOverCell(FlexGrid& grid, int row, int col) {
  SendMouse(grid, QEvent::MouseMove, CellPoint(grid, row, col), Qt::NoButton, Qt::NoButton);
}

}  // namespace regtest
