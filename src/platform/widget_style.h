#pragma once

#include <QColor>

class QWidget;

// The back colour of a control as the screens set it: the field of a text box, the face of a
// button, the background of anything else.
void SetBackColor(QWidget* widget, const QColor& color);
QColor BackColorOf(const QWidget* widget);

// The colour of a control's text.
void SetForeColor(QWidget* widget, const QColor& color);
