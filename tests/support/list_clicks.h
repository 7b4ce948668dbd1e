#pragma once
// Mouse clicks on the cells of a list grid whose rows may be hidden and whose column 0 is the
// position column, as the user gives them.

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include "platform/grid.h"
#include "support/grid_clicks.h"

namespace listtest {

// The centre of a shown cell in the grid's own pixels: hidden rows are not in the view, and the
// position column is the view's vertical header.
inline QPoint ShownCellPoint(FlexGrid& grid, int row, int col) {
  QTableView* view = grid.view();
  int viewRow = -1;
  for (int r = 1; r <= row; ++r) viewRow += grid.RowHidden(r) ? 0 : 1;
  if (col == 0 && row > 0) {
    QHeaderView* header = view->verticalHeader();
    const QPoint p(header->width() / 2,
                   header->sectionViewportPosition(viewRow) + header->sectionSize(viewRow) / 2);
    return header->viewport()->mapTo(&grid, p);
  }
  if (row == 0) return regtest::CellPoint(grid, 0, col);
  const QRect r = view->visualRect(view->model()->index(viewRow, col - 1));
  return view->viewport()->mapTo(&grid, r.center());
}

// A press and release of a mouse button on a shown cell, as the user gives them; with `twice`
// a double click: press, release, the double-click press, release.
inline void PressCell(FlexGrid& grid, int row, int col, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool twice = false) {
  QApplication::processEvents();
  const QPoint p = ShownCellPoint(grid, row, col);
  QWidget* target = grid.childAt(p);
  if (!target) target = &grid;
  const QPoint local = target->mapFrom(&grid, p);
  for (QEvent::Type pressType : {QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}) {
    if (pressType == QEvent::MouseButtonDblClick && !twice) break;
    QMouseEvent press(pressType, QPointF(local), QPointF(target->mapToGlobal(local)), button,
                      button, modifiers);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local),
                        QPointF(target->mapToGlobal(local)), button, Qt::NoButton, modifiers);
    QApplication::sendEvent(target, &release);
  }
  QApplication::processEvents();
}

inline void DoubleClickCell(FlexGrid& grid, int row, int col) {
  PressCell(grid, row, col, Qt::LeftButton, Qt::NoModifier, true);
}

}  // namespace listtest
