#include "platform/grid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QtDebug>
#include <algorithm>
#include <exception>
#include <functional>

#include "platform/grid_model.h"
#include "platform/grid_view.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "platform/xls_writer.h"

using grid_detail::CellLook;
using grid_detail::CellPaint;
using grid_detail::CellStyle;
using grid_detail::GridColumn;
using grid_detail::GridHeader;
using grid_detail::GridRow;
using grid_detail::HAlign;

namespace {

[[noreturn]] void ThrowInvalidCall(const char* what) {
  throw RunTimeError(errnum::kInvalidCall, QString::fromUtf8(what));
}

}  // namespace

// Builds the store first, since the model, the view and the headers all get a pointer to this
// grid. The closing layout pass gives even an empty grid a valid row map, and clears the dirty
// state before anybody calls a setter.
FlexGrid::FlexGrid(QWidget* parent)
    : QWidget(parent), store_(std::make_unique<grid_detail::GridStore>()) {
  // This font is the base of each cell's look: LookOf starts from font() and changes only the size
  // or weight a cell sets itself. The second family is the fallback when the first is not
  // installed.
  QFont gridFont(QStringLiteral("IPAGothic"));
  gridFont.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic")});
  gridFont.setPointSizeF(9);
  setFont(gridFont);

  model_ = new grid_detail::GridModel(this);
  view_ = new grid_detail::GridView(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);

  auto* horizontal = new GridHeader(Qt::Horizontal, this, view_);
  auto* vertical = new GridHeader(Qt::Vertical, this, view_);
  view_->setHorizontalHeader(horizontal);
  view_->setVerticalHeader(vertical);
  view_->setModel(model_);
  view_->setItemDelegate(new grid_detail::GridDelegate(this, view_));
  // The cells draw their own lines, because a merged run has to leave out the lines between its
  // cells.
  view_->setShowGrid(false);
  view_->setWordWrap(false);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Scrolling by item makes the scroll bar's value a view row number. ApplyTop and
  // OnScrollBarMoved depend on that; with scrolling by pixel they would take a pixel offset for a
  // row.
  view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
  // Whether a cell takes an edit is decided by the model's flags. A click on the selected cell
  // opens its editor too, through the view's own click edit (see GridView), not Qt's
  // SelectedClicked.
  view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  view_->setCornerButtonEnabled(false);
  QPalette palette = view_->palette();
  palette.setColor(QPalette::Base, Qt::white);
  view_->setPalette(palette);

  corner_ = new grid_detail::GridCorner(this, view_);
  for (QWidget* source : {view_->viewport(), horizontal->viewport(), vertical->viewport(),
                          static_cast<QWidget*>(corner_)}) {
    // Without tracking, Qt reports moves only while a button is down, and MouseMove would not be
    // raised for a plain hover.
    source->setMouseTracking(true);
    source->installEventFilter(this);
  }
  connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { OnScrollBarMoved(); });
  // The classic flat scroll bars, as the grid's users know them, draw in a fraction of the time
  // of the shaded ones: showing all 32,767 rows again changes the bar and repaints it.
  if (QStyle* bars = QStyleFactory::create(QStringLiteral("Windows"))) {
    // QWidget::setStyle does not take ownership, so the grid becomes the parent and the style is
    // freed with it.
    bars->setParent(this);
    view_->verticalScrollBar()->setStyle(bars);
    view_->horizontalScrollBar()->setStyle(bars);
  }
  // Focus given to the grid goes to the view, which is where keys are handled and editors are
  // opened.
  setFocusProxy(view_);

  DoFlushLayout();
}

// Members are destroyed before the QWidget base deletes its children, so without these deletes the
// store would be gone while the view and the model still exist. The view goes first because it
// uses the model.
FlexGrid::~FlexGrid() {
  // The view and the model read the store while they go; let them go first.
  delete view_;
  delete model_;
}

// ---------------------------------------------------------------------------------------------
// Checks

void FlexGrid::CheckRow(int row) const {
  // Fixed rows count as valid here: with 5 rows, 0 to 4 pass, and -1 or 5 throws. Methods that
  // must spare the fixed row test for it themselves.
  if (row < 0 || row >= store_->rows()) ThrowSubscriptError("Row", row);
}

void FlexGrid::CheckCol(int col) const {
  if (col < 0 || col >= store_->cols()) ThrowSubscriptError("Col", col);
}

// Checks both corners, which may come in any order. As the corners bound the rectangle, every cell
// in it is then valid, and a caller that checks first changes nothing when it throws.
void FlexGrid::CheckRect(int row1, int col1, int row2, int col2) const {
  CheckRow(row1);
  CheckRow(row2);
  CheckCol(col1);
  CheckCol(col2);
}

// Runs an emit and stops any exception that a directly connected handler throws. The emits happen
// inside Qt event handling and halfway through setters, where an escaping exception would skip the
// remaining steps. The failure is only logged, so the caller carries on as if the handler had
// returned.
template <typename F>
void FlexGrid::Raise(F&& emitter) {
  try {
    emitter();
  } catch (const std::exception& e) {
    qWarning("FlexGrid: an event handler failed: %s", e.what());
  } catch (...) {
    qWarning("FlexGrid: an event handler failed");
  }
}

// ---------------------------------------------------------------------------------------------
// Size

int FlexGrid::Rows() const {
  return store_->rows();
}
int FlexGrid::Cols() const {
  return store_->cols();
}
int FlexGrid::FixedRows() const {
  return fixedRows_;
}
int FlexGrid::FixedCols() const {
  return fixedCols_;
}

// Shrinking to fewer rows than are fixed lowers the fixed count too, so fixedRows_ never exceeds
// the row count here. That must come before KeepCurrentInRange, which uses both numbers to choose
// a new current row.
void FlexGrid::SetRows(int rows) {
  if (rows < 0) ThrowInvalidCall("Rows");
  if (rows == store_->rows()) return;
  store_->SetRows(rows);
  fixedRows_ = std::min(fixedRows_, rows);
  MarkLayoutDirty();
  KeepCurrentInRange();
}

void FlexGrid::SetCols(int cols) {
  if (cols < 0) ThrowInvalidCall("Cols");
  if (cols == store_->cols()) return;
  store_->SetCols(cols);
  fixedCols_ = std::min(fixedCols_, cols);
  MarkLayoutDirty();
  KeepCurrentInRange();
}

// At most one row can be fixed, because the view has a single horizontal header to show it. Fixing
// a row in an empty grid first creates that row. The row leaves or joins the data rows, so the
// view map has to be rebuilt.
void FlexGrid::SetFixedRows(int count) {
  if (count < 0 || count > 1) ThrowInvalidCall("FixedRows");
  if (count > store_->rows()) store_->SetRows(count);
  fixedRows_ = count;
  MarkLayoutDirty();
  KeepCurrentInRange();
}

// Mirrors SetFixedRows for the vertical header: 0 or 1 column, added to the store when the grid
// has none.
void FlexGrid::SetFixedCols(int count) {
  if (count < 0 || count > 1) ThrowInvalidCall("FixedCols");
  if (count > store_->cols()) store_->SetCols(count);
  fixedCols_ = count;
  MarkLayoutDirty();
  KeepCurrentInRange();
}

// ---------------------------------------------------------------------------------------------
// Texts

QString FlexGrid::TextMatrix(int row, int col) const {
  CheckRow(row);
  CheckCol(col);
  return store_->Text(row, col);
}

// Writes from code do not raise AfterEdit and leave TextBeforeEdit alone; only UserEdit does both.
// The repaint is queued, so filling a grid cell by cell costs one repaint and not one per call.
void FlexGrid::SetTextMatrix(int row, int col, const QString& text) {
  CheckRow(row);
  CheckCol(col);
  store_->SetText(row, col, text);
  ScheduleRepaint();
}

void FlexGrid::SetCellText(int row1, int col1, int row2, int col2, const QString& text) {
  CheckRect(row1, col1, row2, col2);
  for (int r = std::min(row1, row2); r <= std::max(row1, row2); ++r) {
    for (int c = std::min(col1, col2); c <= std::max(col1, col2); ++c) store_->SetText(r, c, text);
  }
  ScheduleRepaint();
}

// ---------------------------------------------------------------------------------------------
// Formatting

namespace {

// Calls change(style) for every cell of the rectangle, corners in any order.
template <typename F>
void ChangeRect(grid_detail::GridStore& store, int row1, int col1, int row2, int col2, F change) {
  // GridStore gets the corners in ascending order, both ends included.
  store.ChangeStyle(std::min(row1, row2), std::min(col1, col2), std::max(row1, row2),
                    std::max(col1, col2), change);
}

}  // namespace

// A style value counts only when its bit is in `set`; without the bit, LookOf falls back to the
// default. Each setter adds its own bit and leaves the others, so colour, size, weight and
// alignment can be set independently in any order.
void FlexGrid::SetCellBackColor(int row1, int col1, int row2, int col2, const QColor& color) {
  CheckRect(row1, col1, row2, col2);
  const QRgb rgb = color.rgba();
  ChangeRect(*store_, row1, col1, row2, col2, [rgb](CellStyle& s) {
    s.set |= CellStyle::kBack;
    s.back = rgb;
  });
  ScheduleRepaint();
}

void FlexGrid::SetCellBackColor(int row, int col, const QColor& color) {
  SetCellBackColor(row, col, row, col, color);
}

// Gives the colour the cell is shown with, not just what was set: an unstyled cell answers white,
// or the header colour when it is fixed.
QColor FlexGrid::CellBackColor(int row, int col) const {
  CheckRow(row);
  CheckCol(col);
  return LookOf(row, col).back;
}

void FlexGrid::SetCellForeColor(int row1, int col1, int row2, int col2, const QColor& color) {
  CheckRect(row1, col1, row2, col2);
  const QRgb rgb = color.rgba();
  ChangeRect(*store_, row1, col1, row2, col2, [rgb](CellStyle& s) {
    s.set |= CellStyle::kFore;
    s.fore = rgb;
  });
  ScheduleRepaint();
}

void FlexGrid::SetCellForeColor(int row, int col, const QColor& color) {
  SetCellForeColor(row, col, row, col, color);
}

QColor FlexGrid::CellForeColor(int row, int col) const {
  CheckRow(row);
  CheckCol(col);
  return LookOf(row, col).fore;
}

void FlexGrid::SetCellFontSize(int row1, int col1, int row2, int col2, double points) {
  CheckRect(row1, col1, row2, col2);
  // Written as a negated range so that NaN, for which both comparisons are false, is refused
  // together with 0, negative sizes and 1000 or more.
  if (!(points > 0 && points < 1000)) ThrowInvalidCall("CellFontSize");
  const float size = float(points);
  ChangeRect(*store_, row1, col1, row2, col2, [size](CellStyle& s) {
    s.set |= CellStyle::kSize;
    s.fontSize = size;
  });
  ScheduleRepaint();
}

void FlexGrid::SetCellFontSize(int row, int col, double points) {
  SetCellFontSize(row, col, row, col, points);
}

double FlexGrid::CellFontSize(int row, int col) const {
  CheckRow(row);
  CheckCol(col);
  return LookOf(row, col).font.pointSizeF();
}

void FlexGrid::SetCellFontBold(int row1, int col1, int row2, int col2, bool bold) {
  CheckRect(row1, col1, row2, col2);
  ChangeRect(*store_, row1, col1, row2, col2, [bold](CellStyle& s) {
    // The bit is set even for `bold` false, so a cell can be explicitly not bold in a grid whose
    // own font is bold.
    s.set |= CellStyle::kBold;
    s.bold = bold;
  });
  ScheduleRepaint();
}

void FlexGrid::SetCellFontBold(int row, int col, bool bold) {
  SetCellFontBold(row, col, row, col, bold);
}

bool FlexGrid::CellFontBold(int row, int col) const {
  CheckRow(row);
  CheckCol(col);
  return LookOf(row, col).font.bold();
}

void FlexGrid::SetCellAlignment(int row1, int col1, int row2, int col2, Qt::Alignment alignment) {
  CheckRect(row1, col1, row2, col2);
  const HAlign align = grid_detail::ToHAlign(alignment);
  ChangeRect(*store_, row1, col1, row2, col2, [align](CellStyle& s) {
    s.set |= CellStyle::kAlign;
    s.align = align;
  });
  ScheduleRepaint();
}

void FlexGrid::SetCellAlignment(int row, int col, Qt::Alignment alignment) {
  SetCellAlignment(row, col, row, col, alignment);
}

Qt::Alignment FlexGrid::CellAlignment(int row, int col) const {
  CheckRow(row);
  CheckCol(col);
  return grid_detail::ToQt(LookOf(row, col).align);
}

void FlexGrid::SetColAlignment(int col, Qt::Alignment alignment) {
  CheckCol(col);
  // Column alignment is a fallback: it reaches the cells below the fixed row that have no
  // alignment of their own. hasAlign tells a column set to left from one that was never set.
  GridColumn& column = store_->Column(col);
  column.hasAlign = true;
  column.align = grid_detail::ToHAlign(alignment);
  ScheduleRepaint();
}

Qt::Alignment FlexGrid::ColAlignment(int col) const {
  CheckCol(col);
  return grid_detail::ToQt(store_->Column(col).align);
}

// Resolves the stored style to what is drawn. Does no range check, so callers must pass a valid
// cell. It copies and may alter a QFont, which is why MergesWith compares colours without it.
CellLook FlexGrid::LookOf(int row, int col) const {
  const CellStyle& s = store_->Style(row, col);
  const bool fixed = row < fixedRows_ || col < fixedCols_;
  CellLook look;
  look.back = (s.set & CellStyle::kBack) ? QColor::fromRgba(s.back)
                                         : (fixed ? grid_detail::kHeaderBack : QColor(Qt::white));
  look.fore = (s.set & CellStyle::kFore) ? QColor::fromRgba(s.fore) : QColor(Qt::black);
  look.font = font();
  if (s.set & CellStyle::kSize) look.font.setPointSizeF(s.fontSize);
  if (s.set & CellStyle::kBold) look.font.setBold(s.bold);
  look.align = AlignOf(row, col);
  return look;
}

// The cell's own alignment wins, then the column's, then left. The column's is skipped for the
// fixed row, so right-aligning a column of numbers leaves its heading on the left unless the
// heading cell is set itself.
grid_detail::HAlign FlexGrid::AlignOf(int row, int col) const {
  const CellStyle& s = store_->Style(row, col);
  if (s.set & CellStyle::kAlign) return s.align;
  const GridColumn& column = store_->Column(col);
  if (row >= fixedRows_ && column.hasAlign) return column.align;
  return grid_detail::HAlign::kLeft;
}

// ---------------------------------------------------------------------------------------------
// Widths and heights

int FlexGrid::ColWidth(int col) const {
  CheckCol(col);
  // A stored width below zero means "use the default", while 0 is a real width of nothing. A later
  // change of the default therefore reaches only the columns that have no width of their own.
  const int own = store_->Column(col).widthTwips;
  return own >= 0 ? own : store_->defaultColWidth;
}

void FlexGrid::SetColWidth(int col, int twips) {
  CheckCol(col);
  // Any negative width becomes -1, the mark for the default.
  store_->Column(col).widthTwips = std::max(-1, twips);
  // With a rebuild pending, the view's sections may not match the store yet; the rebuild reads the
  // stored width anyway.
  if (layoutDirty_) return;
  // The fixed column is no section of the horizontal header, so its width needs a fresh layout of
  // the view. For the others the section number is the column less the fixed ones: with one fixed
  // column, column 3 is section 2.
  if (col < fixedCols_) {
    view_->Relayout();
  } else {
    view_->horizontalHeader()->resizeSection(col - fixedCols_, twips::ToPixels(ColWidth(col)));
  }
}

void FlexGrid::SetAllColWidths(int twips) {
  if (twips < 0) ThrowInvalidCall("ColWidth");
  store_->defaultColWidth = twips;
  // Drops the columns' own widths, since otherwise they would keep overriding the new default.
  for (int c = 0; c < store_->cols(); ++c) store_->Column(c).widthTwips = -1;
  if (layoutDirty_) return;
  view_->horizontalHeader()->setDefaultSectionSize(twips::ToPixels(twips));
  ApplyColumnGeometry();
  view_->Relayout();
}

int FlexGrid::RowHeight(int row) const {
  CheckRow(row);
  const int own = store_->Row(row).heightTwips;
  return own >= 0 ? own : store_->defaultRowHeight;
}

void FlexGrid::SetRowHeight(int row, int twips) {
  CheckRow(row);
  GridRow& r = store_->Row(row);
  const int height = std::max(-1, twips);
  // heightOverrides counts the rows with a height of their own, so only a change between default
  // and own moves it. Going from -1 to 300 adds one, 300 to 450 leaves it, and 450 back to -1
  // takes one off. The rebuild, Sort and SetAllRowHeights skip work when it is 0, so a wrong count
  // would leave heights unapplied.
  if ((r.heightTwips >= 0) != (height >= 0)) store_->heightOverrides += height >= 0 ? 1 : -1;
  r.heightTwips = height;
  if (layoutDirty_) return;
  if (row < fixedRows_) {
    view_->Relayout();
    return;
  }
  // A hidden row has no view row and so no section to resize; its stored height is applied by the
  // rebuild that shows it again.
  const int viewRow = model_->ViewRow(row);
  if (viewRow >= 0) {
    view_->verticalHeader()->resizeSection(viewRow, twips::ToPixels(RowHeight(row)));
  }
}

void FlexGrid::SetAllRowHeights(int twips) {
  if (twips < 0) ThrowInvalidCall("RowHeight");
  store_->defaultRowHeight = twips;
  // The walk over the rows is needed only if some row has its own height; for a large grid with
  // uniform rows this is a constant-time change.
  if (store_->heightOverrides > 0) {
    for (int r = 0; r < store_->rows(); ++r) store_->Row(r).heightTwips = -1;
    store_->heightOverrides = 0;
  }
  MarkLayoutDirty();
}

int FlexGrid::ClientWidth() const {
  // The frame takes its width from both sides. The clamp keeps a grid narrower than its frame from
  // giving a negative width.
  return twips::FromPixels(std::max(0, width() - 2 * view_->frameWidth()));
}

int FlexGrid::HeaderHeightPixels() const {
  // Tests the row count before reading row 0, which does not exist in an empty grid.
  if (fixedRows_ == 0 || store_->rows() == 0) return 0;
  const int own = store_->Row(0).heightTwips;
  return twips::ToPixels(own >= 0 ? own : store_->defaultRowHeight);
}

int FlexGrid::HeaderWidthPixels() const {
  if (fixedCols_ == 0 || store_->cols() == 0) return 0;
  const int own = store_->Column(0).widthTwips;
  return twips::ToPixels(own >= 0 ? own : store_->defaultColWidth);
}

// Columns differ from rows in that hidden ones stay in the model and are hidden in the view, so
// their numbering does not shift. Width and hidden state are both set for each column because
// installing a new map starts from default sections.
void FlexGrid::ApplyColumnGeometry() {
  QHeaderView* header = view_->horizontalHeader();
  for (int viewCol = 0; viewCol < model_->ViewCols(); ++viewCol) {
    const int col = model_->GridCol(viewCol);
    if (col < 0) continue;
    header->resizeSection(viewCol, twips::ToPixels(ColWidth(col)));
    view_->setColumnHidden(viewCol, store_->Column(col).hidden);
  }
}

void FlexGrid::ApplyHeaderVisibility() {
  // A header is shown only if its fixed row or column exists and is not itself hidden. The count
  // is tested before the store is read, so an empty grid is handled as well.
  const bool headerRow = fixedRows_ > 0 && store_->rows() > 0 && !store_->Row(0).hidden;
  const bool headerCol = fixedCols_ > 0 && store_->cols() > 0 && !store_->Column(0).hidden;
  view_->horizontalHeader()->setHidden(!headerRow);
  view_->verticalHeader()->setHidden(!headerCol);
}

// ---------------------------------------------------------------------------------------------
// Hidden rows and columns

bool FlexGrid::RowHidden(int row) const {
  CheckRow(row);
  return store_->Row(row).hidden;
}

void FlexGrid::SetRowHidden(int row, bool hidden) {
  CheckRow(row);
  GridRow& r = store_->Row(row);
  // Setting the state a row already has costs nothing; a real change needs a new map, because
  // hidden rows are left out of the model altogether.
  if (r.hidden == hidden) return;
  r.hidden = hidden;
  MarkLayoutDirty();
}

void FlexGrid::ShowAllRows() {
  for (int r = 0; r < store_->rows(); ++r) {
    GridRow& row = store_->Row(r);
    // Marks the layout only when a row really was hidden, so calling this on a fully shown grid
    // triggers no rebuild. Repeated marks collapse into one.
    if (row.hidden) {
      row.hidden = false;
      MarkLayoutDirty();
    }
  }
}

void FlexGrid::TakeOpenEdit() {
  view_->EndEdit();
}

bool FlexGrid::ColHidden(int col) const {
  CheckCol(col);
  return store_->Column(col).hidden;
}

void FlexGrid::SetColHidden(int col, bool hidden) {
  CheckCol(col);
  GridColumn& column = store_->Column(col);
  if (column.hidden == hidden) return;
  column.hidden = hidden;
  if (layoutDirty_) return;
  if (col < fixedCols_) {
    ApplyHeaderVisibility();
    view_->Relayout();
  } else {
    view_->setColumnHidden(col - fixedCols_, hidden);
    // A current cell in a column just hidden cannot be the view's current index, so that is
    // cleared; when the column returns, the index is restored from row_ and col_, which did not
    // change.
    SyncCurrentToView();
  }
}

// ---------------------------------------------------------------------------------------------
// Merging

FlexGrid::MergeMode FlexGrid::MergeCells() const {
  return merge_;
}

void FlexGrid::SetMergeCells(MergeMode mode) {
  merge_ = mode;
  ScheduleRepaint();
}

bool FlexGrid::MergeCol(int col) const {
  CheckCol(col);
  return store_->Column(col).merge;
}

void FlexGrid::SetMergeCol(int col, bool merge) {
  CheckCol(col);
  store_->Column(col).merge = merge;
  ScheduleRepaint();
}

// Returns the first and last grid row of the run that holds the cell, or the row itself twice if
// nothing merges. Hidden rows neither break a run nor get compared: if rows 2 and 4 match and row
// 3 is hidden, asking for row 4 gives {2, 4}. The range can thus contain hidden rows whose text
// differs.
std::pair<int, int> FlexGrid::MergedRows(int row, int col) const {
  CheckRow(row);
  CheckCol(col);
  if (row < fixedRows_ || merge_ != MergeMode::kFree || !store_->Column(col).merge) {
    return {row, row};
  }
  const auto shownNeighbour = [&](int from, int step) {
    for (int r = from + step; r >= fixedRows_ && r < store_->rows(); r += step) {
      if (!store_->Row(r).hidden) return r;
    }
    return -1;
  };
  int first = row;
  for (int r = shownNeighbour(row, -1); r >= 0 && MergesWith(r, first, col);
       r = shownNeighbour(r, -1)) {
    first = r;
  }
  int last = row;
  for (int r = shownNeighbour(row, 1); r >= 0 && MergesWith(last, r, col);
       r = shownNeighbour(r, 1)) {
    last = r;
  }
  return {first, last};
}

// Two cells merge only if they hold the same non-empty text and the same colours. Empty cells stay
// separate, so blank stretches keep their lines. An unset colour equals an explicit white
// background or black text.
bool FlexGrid::MergesWith(int row, int otherRow, int col) const {
  const QString& text = store_->Text(row, col);
  if (text.isEmpty() || store_->Text(otherRow, col) != text) return false;
  // Colours only: building the whole look (its font) for every neighbour is too slow to paint.
  const auto colours = [&](int r) {
    const CellStyle& s = store_->Style(r, col);
    const QRgb back = (s.set & CellStyle::kBack) ? s.back : QColor(Qt::white).rgba();
    const QRgb fore = (s.set & CellStyle::kFore) ? s.fore : QColor(Qt::black).rgba();
    return std::make_pair(back, fore);
  };
  return colours(row) == colours(otherRow);
}

// Repaints merged columns over their full height. PaintDataCell centres a run's text in its
// visible part, so when that part changes, cells that were merely moved on screen would show the
// text at its old place.
void FlexGrid::UpdateMergedColumns() {
  if (merge_ != MergeMode::kFree || layoutDirty_) return;
  QWidget* viewport = view_->viewport();
  for (int viewCol = 0; viewCol < model_->ViewCols(); ++viewCol) {
    const int col = model_->GridCol(viewCol);
    if (col < 0 || !store_->Column(col).merge || view_->isColumnHidden(viewCol)) continue;
    viewport->update(QRect(view_->columnViewportPosition(viewCol), 0, view_->columnWidth(viewCol),
                           viewport->height()));
  }
}

void FlexGrid::SetMergeHeaderRow(bool merge) {
  mergeHeader_ = merge;
  ScheduleRepaint();
}

// ---------------------------------------------------------------------------------------------
// Editing

bool FlexGrid::Editable() const {
  return editable_;
}
void FlexGrid::SetEditable(bool editable) {
  editable_ = editable;
  view_->FollowCurrentEditability();
}

void FlexGrid::SetColEditable(int col, bool editable) {
  CheckCol(col);
  store_->Column(col).locked = !editable;
  view_->FollowCurrentEditability();
}

bool FlexGrid::RowEditable(int row) const {
  CheckRow(row);
  return !store_->Row(row).locked;
}

void FlexGrid::SetRowEditable(int row, bool editable) {
  CheckRow(row);
  store_->Row(row).locked = !editable;
  view_->FollowCurrentEditability();
}

// Four conditions must hold together: the grid is editable, the cell is not fixed, and neither its
// row nor its column is locked. The grid-wide switch does not touch the locks, so turning it off
// and on again brings back the same editable cells.
bool FlexGrid::CellEditable(int row, int col) const {
  CheckRow(row);
  CheckCol(col);
  return editable_ && row >= fixedRows_ && col >= fixedCols_ && !store_->Row(row).locked &&
         !store_->Column(col).locked;
}

// Opens the editor on the current cell and reports whether one is really open. The map must be
// current first, as the view's index is derived from it. A current cell in a hidden row or column
// has no index, and the result is false.
bool FlexGrid::EditCell() {
  FlushLayout();
  if (row_ < 0 || col_ < 0 || !CellEditable(row_, col_)) return false;
  SyncCurrentToView();
  const QModelIndex index = view_->currentIndex();
  if (!index.isValid()) return false;
  view_->edit(index);
  return view_->Editing();
}

QString FlexGrid::TextBeforeEdit() const {
  return textBeforeEdit_;
}

void FlexGrid::UserEdit(int row, int col, const QString& text) {
  // The old text is saved before it is overwritten, so that an AfterEdit handler can compare
  // TextBeforeEdit with the new text, which is already in the store by then.
  textBeforeEdit_ = store_->Text(row, col);
  store_->SetText(row, col, text);
  ScheduleRepaint();
  Raise([&] { emit AfterEdit(row, col); });
}

// ---------------------------------------------------------------------------------------------
// Current cell

int FlexGrid::Row() const {
  return row_;
}
int FlexGrid::Col() const {
  return col_;
}

void FlexGrid::SetRow(int row) {
  CheckRow(row);
  SetCurrent(row, col_);
}

void FlexGrid::SetCol(int col) {
  CheckCol(col);
  SetCurrent(row_, col);
}

void FlexGrid::SetRowCol(int row, int col) {
  CheckRow(row);
  CheckCol(col);
  SetCurrent(row, col);
}

void FlexGrid::SetCurrent(int row, int col) {
  if (row == row_ && col == col_) return;
  row_ = row;
  col_ = col;
  SyncCurrentToView();
  ScheduleRepaint();
  Raise([this] { emit RowColChange(); });
  view_->FollowCurrentEditability();  // the change's handlers may have made the cell editable
}

void FlexGrid::KeepCurrentInRange() {
  // Keeps an index that is still valid, otherwise picks the last one, or the first that is not
  // fixed. With 5 rows, 1 of them fixed, 7 becomes 4 and -1 becomes 1. With only the fixed row
  // left, 3 becomes -1: no current cell.
  const auto fit = [](int index, int count, int fixed) {
    if (index >= count) index = count > fixed ? count - 1 : -1;
    if (index < 0 && count > fixed) index = fixed;
    return index;
  };
  SetCurrent(fit(row_, store_->rows(), fixedRows_), fit(col_, store_->cols(), fixedCols_));
}

// Pushes row_ and col_ to the view's selection. While a rebuild is pending or running it does
// nothing, since view rows would be wrong; DoFlushLayout calls it again at its end. A cell that is
// fixed or hidden has no index, so the view then has no current cell although the grid still has
// one.
void FlexGrid::SyncCurrentToView() {
  if (layoutDirty_ || flushing_) return;
  QModelIndex index;
  const int viewRow = model_->ViewRow(row_);
  if (viewRow >= 0 && col_ >= fixedCols_ && col_ < store_->cols() && !store_->Column(col_).hidden) {
    index = model_->index(viewRow, col_ - fixedCols_);
  }
  QItemSelectionModel* selection = view_->selectionModel();
  if (selection->currentIndex() == index) return;
  // Makes OnViewCurrentChanged ignore the change made below; otherwise the grid would take its own
  // update for a move by the user.
  syncingCurrent_ = true;
  // A current cell set from code does not scroll, now or when the grid is shown.
  const bool autoScroll = view_->hasAutoScroll();
  view_->setAutoScroll(false);
  if (index.isValid()) {
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  } else {
    selection->clear();
  }
  view_->setAutoScroll(autoScroll);
  syncingCurrent_ = false;
}

// The way back: a current cell chosen in the view by mouse or keys becomes the grid's. Changes
// that come from a rebuild are skipped, and so is an invalid index, so clearing the view's
// selection does not lose the grid's current cell.
void FlexGrid::OnViewCurrentChanged() {
  if (syncingCurrent_ || flushing_ || layoutDirty_) return;
  const QModelIndex index = view_->currentIndex();
  if (!index.isValid()) return;
  const int row = model_->GridRow(index.row());
  const int col = model_->GridCol(index.column());
  if (row >= 0 && col >= 0) SetCurrent(row, col);
}

int FlexGrid::MouseRow() const {
  // Looks up the last mouse position in the present layout, so after a scroll or a hidden row the
  // answer can change although the mouse has not moved.
  FlushLayout();
  return RowAtPoint(mousePos_);
}

int FlexGrid::MouseCol() const {
  FlushLayout();
  return ColAtPoint(mousePos_);
}

namespace {

// Where a grid point lies relative to the viewport, and whether it is over the cell area (the
// viewport with the headers above and left of it).
struct CellAreaPoint {
  QPoint inViewport;
  bool inside = false;
};

CellAreaPoint LocateInCells(const QTableView* view, const QWidget* grid, QPoint pixel) {
  const QWidget* viewport = view->viewport();
  CellAreaPoint result;
  // The viewport starts below and right of the headers, so a point over a header has a negative
  // coordinate. With a header 20 pixels high, a point 5 pixels below its top has y = -15, which is
  // inside, and RowAtPoint answers row 0.
  result.inViewport = viewport->mapFrom(grid, pixel);
  const QHeaderView* h = view->horizontalHeader();
  const QHeaderView* v = view->verticalHeader();
  const int top = h->isHidden() ? 0 : h->height();
  const int left = v->isHidden() ? 0 : v->width();
  const QPoint& q = result.inViewport;
  result.inside =
      q.x() >= -left && q.x() < viewport->width() && q.y() >= -top && q.y() < viewport->height();
  return result;
}

}  // namespace

int FlexGrid::RowAtPoint(QPoint pixel) const {
  FlushLayout();
  const CellAreaPoint at = LocateInCells(view_, this, pixel);
  if (!at.inside) return -1;
  if (at.inViewport.y() < 0) return 0;  // the header row
  return model_->GridRow(view_->rowAt(at.inViewport.y()));
}

int FlexGrid::ColAtPoint(QPoint pixel) const {
  FlushLayout();
  const CellAreaPoint at = LocateInCells(view_, this, pixel);
  if (!at.inside) return -1;
  if (at.inViewport.x() < 0) return 0;  // the fixed column
  return model_->GridCol(view_->columnAt(at.inViewport.x()));
}

// ---------------------------------------------------------------------------------------------
// Scrolling

int FlexGrid::TopRow() const {
  FlushLayout();
  return topRow_;
}

void FlexGrid::SetTopRow(int row) {
  CheckRow(row);
  FlushLayout();
  ApplyTop(NormalizedTop(row));
}

// Turns a wanted top row into one the view can show: clamped to the rows that are not fixed, then
// the next shown row, then the nearest shown one before it. With 10 rows, 1 fixed and rows 4 to 6
// hidden, 5 gives 7; if 4 to 9 are hidden, it gives 3.
int FlexGrid::NormalizedTop(int row) const {
  const int rows = store_->rows();
  if (rows <= fixedRows_) return fixedRows_;
  row = std::clamp(row, fixedRows_, rows - 1);
  if (layoutDirty_ || model_->ViewRowCount() == 0) return row;
  for (int r = row; r < rows; ++r) {
    if (model_->ViewRow(r) >= 0) return r;
  }
  for (int r = row - 1; r >= fixedRows_; --r) {
    if (model_->ViewRow(r) >= 0) return r;
  }
  return row;
}

// Moves the scroll bar and records the row that really ended up on top. The bar limits its value:
// if 80 is its maximum, asking for view row 95 leaves 80, and the row there is what TopRow
// reports.
void FlexGrid::ApplyTop(int target) {
  if (layoutDirty_ || flushing_) return;
  QScrollBar* bar = view_->verticalScrollBar();
  const int viewRow = model_->ViewRow(target);
  if (viewRow >= 0 && bar->value() != viewRow) {
    // Keeps OnScrollBarMoved quiet during the move, so AfterScroll is raised once, below, with the
    // final row.
    applyingTop_ = true;
    bar->setValue(viewRow);
    applyingTop_ = false;
  }
  int actual = target;
  // Off screen the scroll range is not known yet: keep the wish until the grid is shown.
  if (view_->isVisible()) {
    const int shown = model_->GridRow(bar->value());
    if (shown >= 0) actual = shown;
  }
  // Remembers whether the view stands at its first row, which ApplyTopToView uses after the next
  // rebuild. A row without a view row gives a negative number and counts as the start.
  topAtStart_ = model_->ViewRow(actual) <= 0;
  ChangeTopRow(actual);
}

void FlexGrid::ApplyTopToView() {
  if (layoutDirty_ || flushing_ || applyingTop_) return;
  // A view at its start stays there when rows above its old top row come back into view;
  // otherwise the first rows would stay scrolled out of sight although nobody scrolled.
  ApplyTop(NormalizedTop(topAtStart_ ? fixedRows_ : topRow_));
}

// Handles scrolling done through the view. Movements caused by ApplyTop or by a rebuild are
// ignored, as they are not the user's and the row map may be in transition.
void FlexGrid::OnScrollBarMoved() {
  if (applyingTop_ || flushing_ || layoutDirty_ || !view_->isVisible()) return;
  const int value = view_->verticalScrollBar()->value();
  const int shown = model_->GridRow(value);
  if (shown < 0) return;
  topAtStart_ = value == 0;
  ChangeTopRow(shown);
}

// Stores the new row before raising AfterScroll, so TopRow is already right inside the handler. An
// unchanged row raises nothing.
void FlexGrid::ChangeTopRow(int newTop) {
  if (newTop == topRow_) return;
  const int oldTop = topRow_;
  topRow_ = newTop;
  Raise([&] { emit AfterScroll(oldTop, newTop); });
}

// ---------------------------------------------------------------------------------------------
// Sorting and rows

void FlexGrid::Sort(SortOrder order, int col) {
  CheckCol(col);
  store_->Sort(fixedRows_, col, order);
  // Hidden rows and heights moved with their rows: the view's map must follow.
  bool mapChanges = store_->heightOverrides > 0;
  for (int r = fixedRows_; r < store_->rows() && !mapChanges; ++r) {
    mapChanges = store_->Row(r).hidden;
  }
  if (mapChanges) MarkLayoutDirty();
  view_->FollowCurrentEditability();  // the current row may now be one that takes no typing
  ScheduleRepaint();
}

void FlexGrid::Sort(SortOrder order) {
  if (col_ < 0) ThrowSubscriptError("Col", col_);
  Sort(order, col_);
}

const grid_detail::GridStore& FlexGrid::Store() const {
  return *store_;
}

void FlexGrid::SetRowsHidden(const std::vector<int>& rows, bool hidden) {
  // All or nothing: every row is checked before the first one changes.
  for (int row : rows) CheckRow(row);
  bool changed = false;
  for (int row : rows) {
    GridRow& r = store_->Row(row);
    // Collects whether anything differs, so that a call that changes nothing causes no rebuild. A
    // row listed twice does no harm, as the second time it already has the state.
    changed = changed || r.hidden != hidden;
    r.hidden = hidden;
  }
  if (changed) MarkLayoutDirty();
}

void FlexGrid::SetCellForeColor(const std::vector<uint32_t>& columns, const QColor& color) {
  const QRgb rgb = color.rgba();
  // The store reads from the marks which cells to change, so there is no rectangle to check; the
  // change itself is the same as in the rectangle overload.
  store_->ChangeStyleOfMarked(columns, [rgb](CellStyle& s) {
    s.set |= CellStyle::kFore;
    s.fore = rgb;
  });
  ScheduleRepaint();
}

void FlexGrid::InsertRow(int before) {
  // `before` may equal the row count, which appends a row. A value above the first data row is
  // refused, as it would push the fixed row down.
  if (before < fixedRows_ || before > store_->rows()) ThrowSubscriptError("Row", before);
  store_->InsertRow(before);
  MarkLayoutDirty();
  KeepCurrentInRange();
}

void FlexGrid::RemoveRow(int row) {
  CheckRow(row);
  if (row < fixedRows_) ThrowInvalidCall("RemoveRow (固定行)");
  store_->RemoveRow(row);
  MarkLayoutDirty();
  KeepCurrentInRange();
}

void FlexGrid::Clear() {
  // ClearRows takes both ends as included, so an empty grid would otherwise ask for rows 0 to -1.
  if (store_->rows() > 0) store_->ClearRows(0, store_->rows() - 1);
  ScheduleRepaint();
}

void FlexGrid::ClearBelowFixedRows() {
  if (store_->rows() > fixedRows_) store_->ClearRows(fixedRows_, store_->rows() - 1);
  ScheduleRepaint();
}

// ---------------------------------------------------------------------------------------------
// Layout

void FlexGrid::MarkLayoutDirty() {
  layoutDirty_ = true;
  if (flushPosted_) return;
  flushPosted_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Reset before the flush, so a change made by a handler during the flush can queue the
        // next one.
        flushPosted_ = false;
        FlushLayout();
      },
      Qt::QueuedConnection);
}

void FlexGrid::FlushLayout() const {
  // Const queries need an up-to-date map too. The cast changes cached view state and may, through
  // the top row, raise AfterScroll.
  if (layoutDirty_) const_cast<FlexGrid*>(this)->DoFlushLayout();
}

void FlexGrid::DoFlushLayout() {
  layoutDirty_ = false;
  flushing_ = true;
  const int rows = store_->rows();
  std::vector<int> viewRows;
  viewRows.reserve(rows);
  std::vector<int> gridToView(rows, -1);
  for (int r = fixedRows_; r < rows; ++r) {
    if (store_->Row(r).hidden) continue;
    gridToView[r] = int(viewRows.size());
    viewRows.push_back(r);
  }
  QHeaderView* horizontal = view_->horizontalHeader();
  QHeaderView* vertical = view_->verticalHeader();
  model_->Empty();
  vertical->setDefaultSectionSize(twips::ToPixels(store_->defaultRowHeight));
  horizontal->setDefaultSectionSize(twips::ToPixels(store_->defaultColWidth));
  model_->Install(std::move(viewRows), std::move(gridToView), fixedCols_,
                  std::max(0, store_->cols() - fixedCols_));
  if (store_->heightOverrides > 0) {
    for (int viewRow = 0; viewRow < model_->ViewRowCount(); ++viewRow) {
      const int own = store_->Row(model_->GridRow(viewRow)).heightTwips;
      if (own >= 0) vertical->resizeSection(viewRow, twips::ToPixels(own));
    }
  }
  ApplyColumnGeometry();
  ApplyHeaderVisibility();
  view_->Relayout();
  flushing_ = false;
  SyncCurrentToView();
  view_->FollowCurrentEditability();
  ApplyTopToView();
  ScheduleRepaint();
}

// Collects any number of changes into one repaint in the event loop. The headers and the corner
// are included because fixed cells are changed through the same setters as data cells.
void FlexGrid::ScheduleRepaint() {
  if (repaintPending_) return;
  repaintPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        repaintPending_ = false;
        view_->viewport()->update();
        view_->horizontalHeader()->viewport()->update();
        view_->verticalHeader()->viewport()->update();
        corner_->update();
      },
      Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------------
// Painting

void FlexGrid::PaintDataCell(QPainter* painter, const QRect& rect, int viewRow, int viewCol) const {
  const int row = model_->GridRow(viewRow);
  const int col = model_->GridCol(viewCol);
  if (row < 0 || col < 0) {
    painter->fillRect(rect, Qt::white);
    return;
  }
  const QString& text = store_->Text(row, col);
  CellPaint cell;
  cell.cell = rect;
  cell.textArea = rect;
  if (merge_ == MergeMode::kFree && store_->Column(col).merge) {
    // View rows leave out hidden ones, so the next view row is the next shown row. The comparison
    // with fixedRows_ also refuses a negative row.
    const auto sameAt = [&](int v) {
      const int r = model_->GridRow(v);
      return r >= fixedRows_ && MergesWith(row, r, col);
    };
    cell.lineBottom = !sameAt(viewRow + 1);
    // The merged text is centred in the part of the run that is on screen.
    const int height = view_->viewport()->height();
    // Limits the search for the run to the rows on screen, so painting does not walk a run of
    // thousands of rows. rowAt gives -1 where no row lies, as below a short grid; the ends of the
    // model then serve as limits.
    int first = view_->rowAt(0);
    int last = view_->rowAt(height - 1);
    if (first < 0) first = 0;
    if (last < 0) last = model_->ViewRowCount() - 1;
    int top = viewRow;
    while (top > first && sameAt(top - 1)) --top;
    int bottom = viewRow;
    while (bottom < last && sameAt(bottom + 1)) ++bottom;
    if (top != bottom) {
      const int y1 = view_->rowViewportPosition(top);
      const int y2 = view_->rowViewportPosition(bottom) + view_->rowHeight(bottom);
      // Each cell of the run gets the same text area. If four rows of 20 pixels are visible from y
      // = 0, it is 80 high for all four, so the parts drawn cell by cell fit together to one text.
      cell.textArea = QRect(rect.left(), y1, rect.width(), y2 - y1);
    }
  }
  const CellLook look = LookOf(row, col);
  cell.text = &text;
  cell.look = &look;
  cell.current = row == row_ && col == col_;
  grid_detail::PaintCell(painter, cell);
}

// Draws a section of either header: the horizontal one shows grid row 0, the vertical one grid
// column 0. Only the horizontal one merges.
void FlexGrid::PaintHeaderSection(QPainter* painter, const QRect& rect, const GridHeader* header,
                                  int section) const {
  int row = 0;
  int col = 0;
  if (header->orientation() == Qt::Horizontal) {
    col = model_->GridCol(section);
    if (fixedRows_ == 0 || col < 0) return;
  } else {
    row = model_->GridRow(section);
    if (fixedCols_ == 0 || row < 0) return;
  }
  const QString& text = store_->Text(row, col);
  CellPaint cell;
  cell.cell = rect;
  cell.textArea = rect;
  cell.fixed = true;
  if (header->orientation() == Qt::Horizontal && mergeHeader_) {
    // Compares texts alone, without colours, and unlike MergesWith it lets neighbouring empty
    // headings merge.
    const auto sameAt = [&](int s) {
      const int c = model_->GridCol(s);
      return c >= 0 && store_->Text(0, c) == text;
    };
    // Hidden columns are skipped: the run continues across them.
    int left = section;
    for (int s = section - 1; s >= 0; --s) {
      if (header->isSectionHidden(s)) continue;
      if (!sameAt(s)) break;
      left = s;
    }
    int right = section;
    for (int s = section + 1; s < header->count(); ++s) {
      if (header->isSectionHidden(s)) continue;
      if (!sameAt(s)) break;
      right = s;
    }
    // Only the last section of a run keeps its right-hand line.
    if (right != section) cell.lineRight = false;
    if (left != right) {
      const int x1 = header->sectionViewportPosition(left);
      const int x2 = header->sectionViewportPosition(right) + header->sectionSize(right);
      // Cutting the area to the viewport keeps the text within the visible part: a run from x =
      // -40 to 60 gets an area from 0 to 60.
      cell.textArea =
          QRect(x1, rect.top(), x2 - x1, rect.height())
              .intersected(QRect(0, rect.top(), header->viewport()->width(), rect.height()));
    }
  }
  const CellLook look = LookOf(row, col);
  cell.text = &text;
  cell.look = &look;
  grid_detail::PaintCell(painter, cell);
}

void FlexGrid::PaintCorner(QPainter* painter, const QRect& rect) const {
  // The corner is cell (0, 0), which exists and is fixed both ways only if there is a fixed row
  // and a fixed column.
  if (fixedRows_ == 0 || fixedCols_ == 0 || store_->rows() == 0 || store_->cols() == 0) return;
  const CellLook look = LookOf(0, 0);
  CellPaint cell;
  cell.cell = rect;
  cell.textArea = rect;
  cell.fixed = true;
  cell.text = &store_->Text(0, 0);
  cell.look = &look;
  grid_detail::PaintCell(painter, cell);
}

QImage FlexGrid::Picture() const {
  std::vector<int> rows;
  std::vector<int> cols;
  std::vector<int> y{0};
  std::vector<int> x{0};
  for (int r = 0; r < store_->rows(); ++r) {
    if (store_->Row(r).hidden) continue;
    rows.push_back(r);
    y.push_back(y.back() + twips::ToPixels(RowHeight(r)));
  }
  for (int c = 0; c < store_->cols(); ++c) {
    if (store_->Column(c).hidden) continue;
    cols.push_back(c);
    x.push_back(x.back() + twips::ToPixels(ColWidth(c)));
  }
  const qint64 width = std::max(1, x.back());
  const qint64 height = std::max(1, y.back());
  if (width * height > 100'000'000) {
    throw RunTimeError(errnum::kOverflow, QStringLiteral("表が大きすぎて画像にできません"));
  }
  QImage image(int(width), int(height), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);

  // Header cells of row 0 merge across columns; data cells down a column.
  std::vector<int> headerRunStart(cols.size());
  std::vector<int> headerRunEnd(cols.size());
  for (size_t i = 0; i < cols.size(); ++i) {
    headerRunStart[i] = headerRunEnd[i] = int(i);
    const bool merges =
        mergeHeader_ && fixedRows_ > 0 && !rows.empty() && rows[0] == 0 && cols[i] >= fixedCols_;
    if (merges && i > 0 && cols[i - 1] >= fixedCols_ &&
        store_->Text(0, cols[i - 1]) == store_->Text(0, cols[i])) {
      headerRunStart[i] = headerRunStart[i - 1];
    }
  }
  for (size_t i = cols.size(); i-- > 0;) {
    if (i + 1 < cols.size() && headerRunStart[i + 1] == headerRunStart[i]) {
      headerRunEnd[i] = headerRunEnd[i + 1];
    }
  }

  std::vector<int> runStart(rows.size());
  std::vector<int> runEnd(rows.size());
  for (size_t ci = 0; ci < cols.size(); ++ci) {
    const int col = cols[ci];
    const bool merges = merge_ == MergeMode::kFree && store_->Column(col).merge;
    for (size_t ri = 0; ri < rows.size(); ++ri) {
      runStart[ri] = int(ri);
      if (merges && ri > 0 && rows[ri - 1] >= fixedRows_ && rows[ri] >= fixedRows_ &&
          MergesWith(rows[ri - 1], rows[ri], col)) {
        runStart[ri] = runStart[ri - 1];
      }
    }
    for (size_t ri = rows.size(); ri-- > 0;) {
      runEnd[ri] = int(ri);
      if (ri + 1 < rows.size() && runStart[ri + 1] == runStart[ri]) runEnd[ri] = runEnd[ri + 1];
    }
    for (size_t ri = 0; ri < rows.size(); ++ri) {
      const int row = rows[ri];
      const CellLook look = LookOf(row, col);
      CellPaint cell;
      cell.cell = QRect(x[ci], y[ri], x[ci + 1] - x[ci], y[ri + 1] - y[ri]);
      cell.fixed = row < fixedRows_ || col < fixedCols_;
      if (row < fixedRows_) {
        const int a = headerRunStart[ci];
        const int b = headerRunEnd[ci];
        cell.textArea = QRect(x[a], y[ri], x[b + 1] - x[a], y[ri + 1] - y[ri]);
        cell.lineRight = b == int(ci);
      } else {
        const int a = runStart[ri];
        const int b = runEnd[ri];
        cell.textArea = QRect(x[ci], y[a], x[ci + 1] - x[ci], y[b + 1] - y[a]);
        cell.lineBottom = b == int(ri);
      }
      cell.text = &store_->Text(row, col);
      cell.look = &look;
      grid_detail::PaintCell(&painter, cell);
    }
  }
  return image;
}

// ---------------------------------------------------------------------------------------------
// Excel workbook

namespace {

// The grid's store as the workbook writer reads it, without copying a text.
class GridSheet : public xls::SheetSource {
 public:
  GridSheet(const grid_detail::GridStore& store, bool boldFont,
            std::function<HAlign(int, int)> alignOf)
      : store_(store), boldFont_(boldFont), alignOf_(std::move(alignOf)) {}

  int Rows() const override { return store_.rows(); }
  int Cols() const override { return store_.cols(); }
  const QString& Text(int row, int col) const override { return store_.Text(row, col); }
  xls::CellFormat Format(int row, int col) const override {
    const CellStyle& s = store_.Style(row, col);
    xls::CellFormat format;
    // Follows LookOf: the cell's own weight if set, otherwise that of the grid's font.
    format.bold = (s.set & CellStyle::kBold) ? s.bold : boldFont_;
    switch (alignOf_(row, col)) {
      case HAlign::kCenter:
        format.align = xls::Align::kCenter;
        break;
      case HAlign::kRight:
        format.align = xls::Align::kRight;
        break;
      case HAlign::kLeft:
        // Left is also the answer for cells without any alignment, so it is written as general,
        // where Excel itself puts text on the left.
        format.align = xls::Align::kGeneral;
        break;
    }
    return format;
  }
  bool RowHidden(int row) const override { return store_.Row(row).hidden; }
  bool ColHidden(int col) const override { return store_.Column(col).hidden; }
  int ColWidthTwips(int col) const override {
    const int own = store_.Column(col).widthTwips;
    return own >= 0 ? own : store_.defaultColWidth;
  }

 private:
  const grid_detail::GridStore& store_;
  bool boldFont_;
  std::function<HAlign(int, int)> alignOf_;
};

}  // namespace

void FlexGrid::SaveAsExcel(const QString& path, const QString& sheetName) const {
  const GridSheet sheet(*store_, font().bold(),
                        [this](int row, int col) { return AlignOf(row, col); });
  xls::SaveWorkbook(sheet, sheetName, path);
}

QTableView* FlexGrid::view() const {
  return view_;
}

// ---------------------------------------------------------------------------------------------
// Events

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      HandleMouseEvent(static_cast<QWidget*>(watched), event);
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FlexGrid::HandleMouseEvent(QWidget* source, QEvent* event) {
  const auto* mouse = static_cast<QMouseEvent*>(event);
  // The position is converted to grid coordinates, so it means the same whichever widget the event
  // came from; MouseRow and MouseCol read it later. Handlers get it in twips.
  mousePos_ = source->mapTo(this, mouse->position().toPoint());
  const int x = twips::FromPixels(mousePos_.x());
  const int y = twips::FromPixels(mousePos_.y());
  // A press, and the second press of a double click, ends a click's wait for its editor first:
  // MouseDown's handlers may wait, and the editor must not open meanwhile.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    view_->CancelClickEdit();
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      mousePressed_ = true;
      // The pressed point is looked up in the view's layout, so pending changes must be applied
      // first, or a just hidden row could still be hit.
      FlushLayout();
      // The view moves the current cell only after this filter: the pressed cell becomes current
      // first, so that MouseDown's handlers, and the keys that come in while they wait, find it
      // current. An edit still open on the old cell is taken into that cell on the way.
      if (source == view_->viewport()) view_->MakePressedCellCurrent(mouse->position().toPoint());
      Raise([&] { emit MouseDown(mouse->button(), mouse->modifiers(), x, y); });
      break;
    case QEvent::MouseButtonDblClick:
      // The second half of a double click: its press came as a press already, so it raises
      // neither MouseDown nor, at its release, Click (a header click sorts once).
      mousePressed_ = false;
      break;
    case QEvent::MouseMove:
      Raise([&] { emit MouseMove(mouse->buttons(), mouse->modifiers(), x, y); });
      break;
    case QEvent::MouseButtonRelease:
      // Click needs a press seen here before the release, and only the left button raises it. A
      // double click therefore gives one MouseDown and one Click in total, both from its first
      // half.
      if (mousePressed_ && mouse->button() == Qt::LeftButton) Raise([this] { emit Click(); });
      // The press is forgotten only when the last button is up. If the right button is pressed and
      // released while the left is held, the left button's release still raises Click.
      if (mouse->buttons() == Qt::NoButton) mousePressed_ = false;
      break;
    default:
      break;
  }
}

// Passes a key on as KeyDown; a failing handler is caught in Raise, so it cannot disturb the
// caller's key handling.
void FlexGrid::HandleKey(int key, Qt::KeyboardModifiers modifiers) {
  Raise([&] { emit KeyDown(key, modifiers); });
}
