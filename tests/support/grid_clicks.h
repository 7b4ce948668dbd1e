#pragma once
// Mouse clicks and moves on grid cells, as the window system sends them.

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include "platform/grid.h"

namespace clicks {

// The centre of a shown cell in the grid's own pixels. The grid must be on screen with the cell
// in view. Hidden rows are not in the view; a fixed row is the view's horizontal header and a
// fixed column its vertical header.
inline QPoint CellPoint(FlexGrid& grid, int row, int col) {
  QTableView* view = grid.view();
  const int section = col - grid.FixedCols();
  if (row < grid.FixedRows()) {
    QHeaderView* header = view->horizontalHeader();
    const QPoint p(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                   header->height() / 2);
    return header->viewport()->mapTo(&grid, p);
  }
  int viewRow = -1;
  for (int r = grid.FixedRows(); r <= row; ++r) viewRow += grid.RowHidden(r) ? 0 : 1;
  if (col < grid.FixedCols()) {
    QHeaderView* header = view->verticalHeader();
    const QPoint p(header->width() / 2,
                   header->sectionViewportPosition(viewRow) + header->sectionSize(viewRow) / 2);
    return header->viewport()->mapTo(&grid, p);
  }
  const QRect r = view->visualRect(view->model()->index(viewRow, section));
  return view->viewport()->mapTo(&grid, r.center());
}

// A mouse event to the widget under a point of `area`, as the window system sends it.
inline void SendMouse(QWidget& area, QEvent::Type type, QPoint point, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = area.childAt(point);
  if (!target) target = &area;
  const QPoint local = target->mapFrom(&area, point);
  QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held,
                    modifiers);
  QApplication::sendEvent(target, &event);
}

// A click with `button` on a cell: press and release.
inline void PressCell(FlexGrid& grid, int row, int col, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPoint p = CellPoint(grid, row, col);
  SendMouse(grid, QEvent::MouseButtonPress, p, button, button, modifiers);
  SendMouse(grid, QEvent::MouseButtonRelease, p, button, Qt::NoButton, modifiers);
}

// A double click: press, release, the double-click press, release.
inline void DoubleClickCell(FlexGrid& grid, int row, int col) {
  PressCell(grid, row, col);
  const QPoint p = CellPoint(grid, row, col);
  SendMouse(grid, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
  SendMouse(grid, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

inline void MoveOverCell(FlexGrid& grid, int row, int col) {
  SendMouse(grid, QEvent::MouseMove, CellPoint(grid, row, col), Qt::NoButton, Qt::NoButton);
}

}  // namespace clicks
