#pragma once

#include <QString>

// What an input method does with the widget it serves, the focus object, offscreen where there is
// no input method of the platform.

// Whether the focus object takes input-method text, asked as an input method asks.
bool FocusTakesInputMethodText();

// Sends the focus object a composition (pre-edit text) not yet committed.
void Compose(const QString& preedit);

// Sends the focus object text the input method commits, ending a composition.
void CommitComposition(const QString& text);
