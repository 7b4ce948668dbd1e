#pragma once

#include <QString>

class FlexGrid;

// Types `text` into cell (row, col) of an editable grid as a user does: the cell's editor is
// opened, filled and closed with Enter. A cell that takes no edit fails the calling test.
void TypeIntoCell(FlexGrid& grid, int row, int col, const QString& text);
