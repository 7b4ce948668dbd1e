#pragma once

#include <QString>

class QWidget;

// Why a text control does not show its text whole; empty when it does.
// - A box (QLineEdit) or a one-line label: its text is wider than the control leaves for it.
// - A label that wraps its text: its lines need more height than it has.
// - Any control: a part of it lies outside a widget that holds it, which cuts it off there.
QString TextCutByItsControl(const QWidget& control);
