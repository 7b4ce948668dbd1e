/*
 * Sends a mouse move straight to a widget, without the real pointer, and works out from the sound
 * number which help line should follow.
 */
#include "support/mouse_hover.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "core/help_texts.h"

void HoverOver(QWidget* target) {
  QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
}

QString HelpLineAfterHover(int sound, const QString& unchanged) {
  if (sound > 0) return HelpExplanation(sound);
  return sound == help::kNone ? QString() : unchanged;
}
