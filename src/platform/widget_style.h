#pragma once

#include <QColor>

class QWidget;

// The back colour of a control as the screens set it: the field of a text box, the face of a
// button, the background of anything else.
void SetBackColor(QWidget* widget, const QColor& color);
QColor BackColorOf(const QWidget* widget);

// The colour of a control's text.
void SetForeColor(QWidget* widget, const QColor& color);

class QFrame;
class QPushButton;
class QString;

// The font size (and weight) of a control; the family stays what the screen gave it.
void SetFontSize(QWidget* widget, double points, bool bold = false);
// The font family of a control and of the controls it holds; where that family is not installed
// the control's present family stands in.
void SetFontFamily(QWidget* widget, const QString& family);

// A framed panel and a button on a back colour, as the screens build them. Buttons take the
// focus from the keyboard only, so a click leaves it where the user was typing.
QFrame* MakeFrame(QWidget* parent, const QColor& background);
QPushButton* MakeButton(QWidget* parent, const QString& caption, const QColor& background);

class QEvent;
class QObject;

// Labels that act as buttons: the index i (1..count - 1) of `controls[i]` when `event` is a
// left-button release over that control, the one that was pressed; 0 for any other event.
int ClickedIndex(const QObject* watched, const QEvent* event, QWidget* const* controls, int count);
