#include "support/grid_typing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <functional>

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

namespace {

void SendKeyToFocus(int key, const QString& text) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "no widget has the focus for a typed key";
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(focus, &press);
  // The press may have opened an editor: the release goes where the focus is now.
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(QApplication::focusWidget(), &release);
}

// Hands each key of `text`, then Enter, to `deliver`.
void ForEachKey(const QString& text, const std::function<void(int, const QString&)>& deliver) {
  for (const QChar c : text) {
    ASSERT_TRUE(c.isLetterOrNumber() && c.unicode() < 0x80) << "only plain letters and digits";
    deliver(c.toUpper().unicode(), QString(c));
  }
  deliver(Qt::Key_Return, QStringLiteral("\r"));
}

}  // namespace

void TypeAtOnce(const QString& text) {
  ForEachKey(text, SendKeyToFocus);
}

void QueueTyping(const QString& text) {
  ForEachKey(text, [](int key, const QString& keyText) {
    QMetaObject::invokeMethod(
        qApp, [key, keyText] { SendKeyToFocus(key, keyText); }, Qt::QueuedConnection);
  });
}
