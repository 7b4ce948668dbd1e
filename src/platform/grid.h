#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QTableView;

namespace grid_detail {
enum class HAlign : uint8_t;
class GridStore;
class GridModel;
class GridView;
class GridHeader;
class GridCorner;
class GridDelegate;
struct CellLook;
}  // namespace grid_detail

// The spreadsheet grid of every list and table on the screens: a QTableView on a model of our own.
//
// Cells are addressed by (row, column) from 0, the fixed header row 0 and the fixed column 0
// included: they are drawn as headers and do not scroll, but read and write like any other cell.
// Every cell holds a text; formatting is kept only for cells that have some.
//
// Index safety: every method that takes a row or column throws RunTimeError number 9
// (errnum::kSubscript) for an index outside the grid, reading as well as writing; rectangles are
// checked corner by corner (their corners may come in either order). A count below 0 or a fixed
// count other than 0 or 1 throws number 5 (errnum::kInvalidCall). Nothing is ever read out of
// bounds.
//
// Sizes are in twips. Events are Qt signals; they fire from inside Qt's event handling, so a slot
// connected to them must not let an exception escape (wrap it in HandleEvent). As a last resort
// the grid swallows whatever a slot throws.
class FlexGrid : public QWidget {
  Q_OBJECT

 public:
  // Sort orders for Sort(). Generic: a text that reads as a number (blanks around it, a sign,
  // digits with optional thousands commas, a decimal part, an exponent) compares by its value and
  // comes before every other text; other texts compare code unit by code unit, the empty text
  // first. Numeric: numbers by value, and texts that are no number after them in either
  // direction. Text: code unit by code unit; NoCase ignoring letter case (full-width letters too).
  // Otherwise descending is the exact reverse of ascending. Every sort is stable: rows with equal
  // keys keep their order, so a second sort keeps the first one within its equal keys.
  enum class SortOrder {
    kGenericAscending,
    kGenericDescending,
    kNumericAscending,
    kNumericDescending,
    kTextAscending,
    kTextDescending,
    kTextAscendingNoCase,
    kTextDescendingNoCase,
  };

  // kFree: in the columns allowed by SetMergeCol, neighbouring visible cells of equal, non-empty
  // text and the same back and text colours are drawn as one cell; a marked cell (another colour)
  // always shows on its own, with its own text.
  enum class MergeMode { kNever, kFree };

  explicit FlexGrid(QWidget* parent = nullptr);
  ~FlexGrid() override;

  // --- Size. A new grid has 2 rows, 2 columns, 1 fixed row and 1 fixed column. Growing adds
  // empty rows or columns at the end; shrinking drops them with their texts and formatting.
  // Fewer rows than fixed rows lowers the fixed count; more fixed rows than rows adds rows.
  int Rows() const;
  void SetRows(int rows);
  int Cols() const;
  void SetCols(int cols);
  int FixedRows() const;
  void SetFixedRows(int count);  // 0 or 1
  int FixedCols() const;
  void SetFixedCols(int count);  // 0 or 1

  // --- Texts. Writes from code never raise AfterEdit.
  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);
  // The same text into every cell of a rectangle.
  void SetCellText(int row1, int col1, int row2, int col2, const QString& text);

  // --- Formatting of a rectangle of cells, readable back per cell. A cell without its own
  // setting reads the grid's default: back colour white (header cells grey), text black, the
  // grid's font size, not bold, the column's alignment (see SetColAlignment) or left. Only the
  // horizontal part of an alignment counts (left, centre, right); text is always centred
  // vertically.
  void SetCellBackColor(int row1, int col1, int row2, int col2, const QColor& color);
  void SetCellBackColor(int row, int col, const QColor& color);
  QColor CellBackColor(int row, int col) const;
  void SetCellForeColor(int row1, int col1, int row2, int col2, const QColor& color);
  void SetCellForeColor(int row, int col, const QColor& color);
  QColor CellForeColor(int row, int col) const;
  void SetCellFontSize(int row1, int col1, int row2, int col2, double points);
  void SetCellFontSize(int row, int col, double points);
  double CellFontSize(int row, int col) const;
  void SetCellFontBold(int row1, int col1, int row2, int col2, bool bold);
  void SetCellFontBold(int row, int col, bool bold);
  bool CellFontBold(int row, int col) const;
  void SetCellAlignment(int row1, int col1, int row2, int col2, Qt::Alignment alignment);
  void SetCellAlignment(int row, int col, Qt::Alignment alignment);
  Qt::Alignment CellAlignment(int row, int col) const;  // Qt::AlignLeft, AlignHCenter or AlignRight
  // The alignment of the column's cells below the fixed rows that have none of their own.
  void SetColAlignment(int col, Qt::Alignment alignment);
  Qt::Alignment ColAlignment(int col) const;

  // --- Column widths and row heights in twips. The "All" setters also become the default of
  // columns and rows added later, and drop every single width or height set before; a negative
  // single width or height gives the default back.
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  void SetAllColWidths(int twips);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);
  void SetAllRowHeights(int twips);
  // The width inside the grid's border, in twips: what its columns, the fixed one included, can
  // fill without a horizontal scroll bar.
  int ClientWidth() const;

  // --- Hidden rows and columns. A hidden fixed row 0 or fixed column 0 hides the header.
  bool RowHidden(int row) const;
  void SetRowHidden(int row, bool hidden);
  void ShowAllRows();
  // Takes a cell still being typed into into the grid, as when the user leaves the cell: a
  // button that takes no focus would otherwise read the grid without it. What the input method
  // is composing in it comes along.
  void TakeOpenEdit();
  bool ColHidden(int col) const;
  void SetColHidden(int col, bool hidden);

  // --- Merging. Data cells merge down a column (kFree and the column allowed); the fixed header
  // row merges neighbouring header cells of equal text across columns (the fixed column 0
  // excluded) when SetMergeHeaderRow turned it on, whatever the mode.
  MergeMode MergeCells() const;
  void SetMergeCells(MergeMode mode);
  bool MergeCol(int col) const;
  void SetMergeCol(int col, bool merge);
  void SetMergeHeaderRow(bool merge);
  // The first and last row of the merged cell that the data cell (row, col) is drawn in, hidden
  // rows passed over; (row, row) for a cell that merges with none.
  std::pair<int, int> MergedRows(int row, int col) const;

  // --- Editing by keyboard (typing, F2) and mouse (double click, click on the current cell).
  // A cell takes an edit when the grid is editable, its column and its row are editable (both
  // are by default) and it is no fixed cell. A finished user edit raises AfterEdit(row, col).
  // A click on the current cell opens its editor once the double-click interval has passed; keys
  // typed before that open it at once and land in the cell in the order typed.
  // The input method is told whether the current cell takes its text whenever that may change (a
  // new current cell once RowColChange's handlers ran, the grid, a row or a column made editable
  // or read-only), so that every key typed through it goes to it on a cell that takes an edit and
  // past it on one that does not. A press anywhere in the program outside the grid ends an open
  // edit. Wherever an edit ends with its text kept (Enter, a move, such a press, TakeOpenEdit),
  // what the input method is composing lands in the cell first. An editor outlives its window's
  // loss of activation: the user comes back to the open edit.
  bool Editable() const;
  void SetEditable(bool editable);
  void SetColEditable(int col, bool editable);
  bool RowEditable(int row) const;
  void SetRowEditable(int row, bool editable);
  bool CellEditable(int row, int col) const;
  // Opens the editor on the current cell as a user would; false when the cell takes no edit.
  bool EditCell();
  // The text the cell of the latest user edit held before it, for AfterEdit handlers that refuse
  // an edit and put the old text back.
  QString TextBeforeEdit() const;

  // --- The current cell: (1, 1) in a new grid. When rows or columns go, it moves to the last
  // one below or right of the fixed ones, or to -1 while there is none, and back to the first
  // when some come. Setting it (any cell, fixed ones included) raises RowColChange when it
  // changes, and does not scroll. A press on a data cell (any button) and the arrow keys move it;
  // a press on a header cell does not. A press moves it before its MouseDown is raised.
  int Row() const;
  void SetRow(int row);
  int Col() const;
  void SetCol(int col);
  void SetRowCol(int row, int col);  // both at once, one RowColChange
  // The cell under the pointer as of the latest mouse event over the grid: for the handlers of
  // MouseDown, MouseMove and Click. -1 where the pointer is over no row or no column.
  int MouseRow() const;
  int MouseCol() const;
  // The cell at a point in the grid's own pixel coordinates; -1 as for MouseRow / MouseCol.
  int RowAtPoint(QPoint pixel) const;
  int ColAtPoint(QPoint pixel) const;

  // --- Scrolling. The top visible data row. Setting it scrolls as far as the view allows (a
  // hidden row gives the next visible one): at the end of the list the last row stands at the
  // bottom and a part of the row above the top row may show. Every change of the top row, by code
  // or by the user, raises AfterScroll(old, new). While the grid is not on screen a set value is
  // kept as it is and applied (and cut to what the view can show) when the grid is shown. When rows
  // are hidden or shown again, a view at its start stays at its start (its top row becomes the
  // first shown row) and a scrolled view keeps its top row as far as the view allows.
  int TopRow() const;
  void SetTopRow(int row);

  // --- Sorting the rows below the fixed rows by a column (the current column when none is
  // given). Rows move whole: texts, formatting, height, hidden and editable state together. The
  // current cell and the top row keep their row numbers.
  void Sort(SortOrder order, int col);
  void Sort(SortOrder order);

  // --- Changes that plain code works out over the grid's data (a search over every text) and
  // the grid takes in one step each. Store() is that data: texts, formatting, hidden rows.
  const grid_detail::GridStore& Store() const;
  // Hides or shows every listed row.
  void SetRowsHidden(const std::vector<int>& rows, bool hidden);
  // The text colour of the cells of row r whose column bits are set in columns[r] (bit c for
  // column c, so columns 0..31 only); rows from columns.size() on keep theirs.
  void SetCellForeColor(const std::vector<uint32_t>& columns, const QColor& color);

  // --- Rows. InsertRow adds an empty row before `before` (FixedRows() to Rows(); Rows() appends).
  // RemoveRow drops a row below the fixed rows. Clear empties every text and drops every cell's
  // formatting; ClearBelowFixedRows does so for the rows below the fixed rows only. Neither
  // touches sizes, hidden state, merging or column alignments.
  void InsertRow(int before);
  void RemoveRow(int row);
  void Clear();
  void ClearBelowFixedRows();

  // --- A picture of the whole grid: every visible row and column, not only those on screen.
  // Throws number 6 (errnum::kOverflow) when it would exceed 100 million pixels.
  QImage Picture() const;

  // --- Saves every cell, the fixed ones and those of hidden rows and columns included, as an
  // Excel workbook of one sheet (see platform/xls_writer.h): the text of each cell as the grid
  // holds it, with its bold and horizontal alignment, hidden rows and columns marked hidden.
  // An existing file is replaced only when the new one is complete. Throws RunTimeError: number 6
  // for more rows or columns than a sheet holds, a file error when the file cannot be written.
  void SaveAsExcel(const QString& path, const QString& sheetName) const;

  // The view inside, for tests and focus handling.
  QTableView* view() const;

 signals:
  // A press of any button raises MouseDown; a press on a data cell first makes that cell the
  // current cell (RowColChange, once). Releasing the left button raises Click. The second press
  // of a double click raises neither: a double click is one MouseDown and one Click.
  void Click();
  // Key code as Qt::Key (Qt::Key_Space, Qt::Key_F1, ...), for keys pressed while no editor is
  // open, before the grid's own handling (moving, starting an edit).
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);
  // Positions in twips relative to the grid's top-left corner.
  void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
  void RowColChange();
  void AfterScroll(int oldTopRow, int newTopRow);
  void AfterEdit(int row, int col);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class grid_detail::GridModel;
  friend class grid_detail::GridView;
  friend class grid_detail::GridHeader;
  friend class grid_detail::GridCorner;
  friend class grid_detail::GridDelegate;

  // Checks that throw RunTimeError number 9.
  void CheckRow(int row) const;
  void CheckCol(int col) const;
  void CheckRect(int row1, int col1, int row2, int col2) const;

  // Layout: the visible-row map and the headers are rebuilt once, lazily, after structural changes.
  void MarkLayoutDirty();
  void FlushLayout() const;
  void DoFlushLayout();
  void ScheduleRepaint();
  void ApplyColumnGeometry();
  void ApplyHeaderVisibility();

  // Current cell and scrolling kept in step with the view.
  void KeepCurrentInRange();
  void SyncCurrentToView();
  void OnViewCurrentChanged();
  int NormalizedTop(int row) const;
  void ApplyTop(int target);
  void ApplyTopToView();
  void OnScrollBarMoved();
  void ChangeTopRow(int newTop);
  void SetCurrent(int row, int col);

  // Painting, shared by the view, the headers, the corner and Picture().
  grid_detail::CellLook LookOf(int row, int col) const;
  // Whether two data cells of one column are drawn as one when merging allows it.
  bool MergesWith(int row, int otherRow, int col) const;
  // Asks for the on-screen parts of the merging columns to be drawn again.
  void UpdateMergedColumns();
  grid_detail::HAlign AlignOf(int row, int col) const;
  void PaintDataCell(QPainter* painter, const QRect& rect, int viewRow, int viewCol) const;
  void PaintHeaderSection(QPainter* painter, const QRect& rect,
                          const grid_detail::GridHeader* header, int section) const;
  void PaintCorner(QPainter* painter, const QRect& rect) const;
  int HeaderHeightPixels() const;
  int HeaderWidthPixels() const;

  // Events from the view, the headers and the corner.
  void HandleMouseEvent(QWidget* source, QEvent* event);
  void HandleKey(int key, Qt::KeyboardModifiers modifiers);
  void UserEdit(int row, int col, const QString& text);
  template <typename F>
  void Raise(F&& emitter);

  std::unique_ptr<grid_detail::GridStore> store_;
  grid_detail::GridModel* model_ = nullptr;
  grid_detail::GridView* view_ = nullptr;
  grid_detail::GridCorner* corner_ = nullptr;

  int fixedRows_ = 1;
  int fixedCols_ = 1;
  int row_ = 1;
  int col_ = 1;
  int topRow_ = 1;
  // The view stands at its start: no shown row lies above the top row. Rows shown or hidden
  // later keep such a view at its start, where a scrolled view keeps its top row.
  bool topAtStart_ = true;
  bool editable_ = false;
  MergeMode merge_ = MergeMode::kNever;
  bool mergeHeader_ = false;

  QString textBeforeEdit_;
  QPoint mousePos_{-1, -1};  // grid pixel coordinates of the latest mouse event
  bool mousePressed_ = false;
  bool layoutDirty_ = true;
  bool flushPosted_ = false;
  bool repaintPending_ = false;
  bool flushing_ = false;
  bool syncingCurrent_ = false;
  bool applyingTop_ = false;
};
