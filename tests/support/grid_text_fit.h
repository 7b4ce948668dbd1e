#pragma once

#include <QString>
#include <vector>

class FlexGrid;

// A cell whose text the grid cannot show whole.
struct CutCellText {
  int row = 0;
  int col = 0;
  QString text;
  int needed = 0;     // pixels the text takes, margins included
  int available = 0;  // pixels the cell shows
};

// Every shown one-line cell of the grid whose text is wider than its column leaves for it: the
// column's width less the text margins, measured with the cell's own font. Tall cells that wrap
// their text are not checked.
std::vector<CutCellText> CellTextsCutByTheirColumns(const FlexGrid& grid);

// Every shown cell of a grid on screen that the view does not show whole because the grid is too
// small for its rows and columns (a cell under a scroll bar or beyond the viewport).
std::vector<CutCellText> CellsOutsideTheView(const FlexGrid& grid);

// "row,col "text" needs N px, has M px" lines for failure messages.
QString Describe(const std::vector<CutCellText>& cells);
