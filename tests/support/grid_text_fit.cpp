/*
 * Two searches over a grid collect cells that are not shown whole, and Describe turns either
 * result into text for a failure message. The first compares text widths with column widths in
 * grid coordinates; the second compares cell rectangles with the viewport in view coordinates and
 * maps them back through the model.
 */
#include "support/grid_text_fit.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include "platform/grid.h"
#include "platform/grid_model.h"
#include "platform/grid_view.h"
#include "platform/units.h"

namespace {

QFont CellFont(const FlexGrid& grid, int row, int col) {
  QFont font = grid.font();
  font.setPointSizeF(grid.CellFontSize(row, col));
  font.setBold(grid.CellFontBold(row, col));
  return font;
}

}  // namespace

std::vector<CutCellText> CellTextsCutByTheirColumns(const FlexGrid& grid) {
  std::vector<CutCellText> cut;
  for (int r = 0; r < grid.Rows(); ++r) {
    if (grid.RowHidden(r)) continue;
    for (int c = 0; c < grid.Cols(); ++c) {
      const QString text = grid.TextMatrix(r, c);
      if (grid.ColHidden(c) || text.isEmpty()) continue;
      const QFontMetrics metrics(CellFont(grid, r, c));
      // A row with room for two lines counts as wrapping: at a line spacing of 15 pixels, rows of
      // 30 pixels or more are skipped.
      if (twips::ToPixels(grid.RowHeight(r)) >= 2 * metrics.lineSpacing()) continue;
      const int needed = metrics.horizontalAdvance(text) + 2 * grid_detail::kCellTextMargin;
      const int available = twips::ToPixels(grid.ColWidth(c));
      if (needed > available) cut.push_back({r, c, text, needed, available});
    }
  }
  return cut;
}

std::vector<CutCellText> CellsOutsideTheView(const FlexGrid& grid) {
  std::vector<CutCellText> outside;
  const QTableView* view = grid.view();
  const auto* model = static_cast<const grid_detail::GridModel*>(view->model());
  const QRect viewport = view->viewport()->rect();
  for (int v = 0; v < model->rowCount(); ++v) {
    for (int h = 0; h < model->columnCount(); ++h) {
      if (view->isColumnHidden(h)) continue;
      const QRect cell = view->visualRect(model->index(v, h));
      // Height counts here too, but only widths are reported: a cell 80 wide with 50 in view gives
      // 80 and 50, one cut only at the bottom gives 80 and 80.
      if (viewport.contains(cell)) continue;
      const QString text = model->index(v, h).data().toString();
      outside.push_back({model->GridRow(v), model->GridCol(h), text, cell.width(),
                         cell.intersected(viewport).width()});
    }
  }
  return outside;
}

QString Describe(const std::vector<CutCellText>& cells) {
  QString lines;
  for (const CutCellText& c : cells) {
    lines += QStringLiteral("%1,%2 \"%3\" needs %4 px, has %5 px\n")
                 .arg(c.row)
                 .arg(c.col)
                 .arg(c.text)
                 .arg(c.needed)
                 .arg(c.available);
  }
  return lines;
}
