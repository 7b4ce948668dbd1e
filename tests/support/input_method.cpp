#include "support/input_method.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

bool FocusTakesInputMethodText() {
  QObject* focus = QGuiApplication::focusObject();
  if (!focus) return false;
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QCoreApplication::sendEvent(focus, &query);
  return query.value(Qt::ImEnabled).toBool();
}

void Compose(const QString& preedit) {
  QInputMethodEvent event(preedit, {});
  QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
}

void CommitComposition(const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
}
