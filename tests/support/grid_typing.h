#pragma once

#include <QString>

class FlexGrid;

// Types `text` into cell (row, col) of an editable grid as a user does: the cell's editor is
// opened, filled and closed with Enter. A cell that takes no edit fails the calling test.
void TypeIntoCell(FlexGrid& grid, int row, int col, const QString& text);

// Sends the keys of `text` (letters and digits) and then Enter now, one after the other, each to
// the widget that has the focus when it comes: typing faster than any timer can run, since no
// event is processed in between.
void TypeAtOnce(const QString& text);

// Queues the keys of `text` (letters and digits) and then Enter as the keyboard sends them: each
// key reaches, when the event loop comes to it, the widget that has the focus at that moment, so
// an editor that the first key opens takes the later ones. Nothing is delivered before the
// event loop runs.
void QueueTyping(const QString& text);
