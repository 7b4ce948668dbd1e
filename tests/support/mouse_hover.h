#pragma once

#include <QString>

class QWidget;

// Sends a mouse move onto `target`, as the window system does when the pointer passes over it.
void HoverOver(QWidget* target);

// What the help line shows after the pointer passed over a control whose help is `sound`: the
// help's explanation, nothing for help::kNone, or `unchanged` for a control without help (-1).
QString HelpLineAfterHover(int sound, const QString& unchanged);
