#include "support/grid_typing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include "platform/grid.h"

void TypeIntoCell(FlexGrid& grid, int row, int col, const QString& text) {
  grid.SetRowCol(row, col);
  ASSERT_TRUE(grid.EditCell()) << "cell " << row << "," << col << " takes no edit";
  // An earlier edit's editor may still wait for its deletion: take the open one.
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : grid.view()->viewport()->findChildren<QLineEdit*>()) {
    if (e->isVisible()) editor = e;
  }
  ASSERT_NE(editor, nullptr);
  editor->setText(text);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  QApplication::processEvents();
}
