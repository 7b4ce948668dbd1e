#include "platform/grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/grid_view.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "support/grid_clicks.h"
#include "support/grid_typing.h"

namespace {

using Order = FlexGrid::SortOrder;

// Handles the events pending now and returns without waiting for later ones. A test that depends
// on a timer needs LetTheDoubleClickIntervalPass instead.
void ProcessEvents() {
  QCoreApplication::processEvents();
}

// Expects `call` to throw the run-time error `number`.
void ExpectError(int number, const std::function<void()>& call, const char* what) {
  // Reaching the line after the call means that nothing was thrown, which is recorded as a
  // failure. An exception of another type is not caught here and leaves the helper. Both checks
  // are non-fatal, so a loop over many calls goes on to the next one.
  try {
    call();
    ADD_FAILURE() << what << ": no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), number) << what;
  }
}

// A grid with one header row and one fixed column, data rows 1..n holding "r,c" texts.
class GridTest : public ::testing::Test {
 protected:
  // Writes the header row and the fixed column as well as the data cells. Fill(4, 3) gives rows 0
  // to 3, with "0,0" in the corner and "3,2" in the last cell. Formatting, hidden rows and sizes
  // are not reset here.
  void Fill(int rows, int cols) {
    grid.SetRows(rows);
    grid.SetCols(cols);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) grid.SetTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
    }
  }
  // Text i goes to row i + 1, which leaves row 0 to the header: four texts give five rows. The
  // column must exist already, because only the number of rows is set here, and the other columns
  // keep what they hold.
  void FillColumn(int col, const std::vector<QString>& texts) {
    grid.SetRows(int(texts.size()) + 1);
    for (size_t i = 0; i < texts.size(); ++i) grid.SetTextMatrix(int(i) + 1, col, texts[i]);
  }
  // Reads from the grid and not from the view, so hidden rows are part of the result. Starting at
  // FixedRows() leaves the header out.
  std::vector<QString> Column(int col) const {
    std::vector<QString> texts;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) texts.push_back(grid.TextMatrix(r, col));
    return texts;
  }
  // Shows the grid on the offscreen screen, small enough to scroll.
  void Show(int width = 300, int height = 200) {
    grid.resize(width, height);
    grid.show();
    // The show and layout events have to run before a test reads cell rectangles, scroll ranges or
    // the row at a pixel.
    ProcessEvents();
  }
  // An editable grid of 5 x 3 cells ("r,c") on screen, the focus in its view, as after the user
  // has clicked into it.
  void ShowEditableWithFocus() {
    Fill(5, 3);
    grid.SetEditable(true);
    Show();
    // Qt gives the keyboard focus to a widget of the active window, so the window is activated
    // before the view asks for the focus, and the events that follow are handled before a test
    // sends keys.
    grid.activateWindow();
    grid.view()->setFocus();
    ProcessEvents();
  }
  // Indexes into this model are view positions. The header row and hidden rows have no row here,
  // so view row r is grid row r + 1 just as long as no row above it is hidden.
  QAbstractItemModel* Model() const { return grid.view()->model(); }
  // What the view shows in a view row of a data column.
  QString Shown(int viewRow, int col) const {
    // The fixed column is drawn by the vertical header and is not a model column, hence the shift:
    // with one fixed column, grid column 2 is model column 1. Hidden columns need no translation,
    // because they stay in the model.
    return Model()->index(viewRow, col - grid.FixedCols()).data().toString();
  }
  // The centre of a data cell, in the grid's own pixels.
  QPoint CellCentre(int viewRow, int col) const {
    QTableView* view = grid.view();
    const QRect r = view->visualRect(Model()->index(viewRow, col - grid.FixedCols()));
    // visualRect() counts from the viewport's corner, which lies below and to the right of the
    // headers. Mapping to the grid gives a point that SendMouse, RowAtPoint and ColAtPoint can
    // take.
    return view->viewport()->mapTo(&grid, r.center());
  }
  // Sends a mouse event to the widget under a grid point, as the window system would.
  void SendMouse(QEvent::Type type, QPoint gridPoint, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // childAt() finds the innermost visible child, so the same helper reaches the cells' viewport,
    // a header or the corner, depending on the point. The ASSERT below leaves just this helper;
    // the calling test runs on after the failure.
    QWidget* target = grid.childAt(gridPoint);
    ASSERT_NE(target, nullptr);
    const QPoint local = target->mapFrom(&grid, gridPoint);
    // The buttons held after the event, as Qt reports them: a press or double click holds its
    // button, while a release has let the single button go and a move here is made with none down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                  : type == QEvent::MouseMove        ? Qt::MouseButtons()
                                                                     : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held,
                      modifiers);
    QApplication::sendEvent(target, &event);
  }
  void Press(QPoint p, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The release looks up its target widget anew, so it goes to whatever lies under the point
    // after the handlers of the press have run.
    SendMouse(QEvent::MouseButtonPress, p, button, modifiers);
    SendMouse(QEvent::MouseButtonRelease, p, button, modifiers);
  }

  // Built afresh for each test, since googletest makes a new fixture object per test.
  FlexGrid grid;
};

// ----- size -----

TEST_F(GridTest, NewGridHasOneHeaderRowAndColumnAndACurrentDataCell) {
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.Cols(), 2);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.FixedCols(), 1);
  // Row and Col count the fixed row and column too, so the first data cell is 1,1 and not 0,0.
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 1);
}

TEST_F(GridTest, GrowingAddsEmptyRowsAndColumnsShrinkingDropsThem) {
  Fill(3, 3);
  // Gives cell 2,2 a format as well as a text, so that the shrinking below can be seen to drop
  // both.
  grid.SetCellBackColor(2, 2, Qt::red);
  grid.SetRows(5);
  grid.SetCols(4);
  EXPECT_EQ(grid.TextMatrix(2, 2), "2,2");
  EXPECT_EQ(grid.TextMatrix(4, 3), "");
  EXPECT_EQ(grid.CellBackColor(4, 3), QColor(Qt::white));

  // Two rows and two columns keep indexes 0 and 1. Cell 1,1 survives, while 2,2 is dropped and
  // made new when the size goes back to three.
  grid.SetRows(2);
  grid.SetCols(2);
  grid.SetRows(3);
  grid.SetCols(3);
  EXPECT_EQ(grid.TextMatrix(1, 1), "1,1");
  EXPECT_EQ(grid.TextMatrix(2, 2), "") << "a dropped cell comes back empty";
  EXPECT_EQ(grid.CellBackColor(2, 2), QColor(Qt::white)) << "and without its formatting";
}

TEST_F(GridTest, CurrentCellFollowsShrinkingAndComesBackWithData) {
  Fill(10, 3);
  // Done before the signal is connected, so the count starts with the first shrinking.
  grid.SetRowCol(9, 2);
  int changes = 0;
  QObject::connect(&grid, &FlexGrid::RowColChange, [&] { ++changes; });
  // Five rows end at index 4, so current row 9 is moved there. The next two steps take it to -1
  // and then to 1, which makes three changes, one for each call of SetRows.
  grid.SetRows(5);
  EXPECT_EQ(grid.Row(), 4);
  grid.SetRows(1);
  EXPECT_EQ(grid.Row(), -1) << "a header-only grid has no current row";
  grid.SetRows(3);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(changes, 3);
}

// A count out of range is reported as an invalid call, unlike a cell index out of range, which is
// a subscript error.
TEST_F(GridTest, FixedCountsAreZeroOrOneAndFollowTheSize) {
  ExpectError(
      errnum::kInvalidCall, [&] { grid.SetFixedRows(2); }, "FixedRows 2");
  ExpectError(
      errnum::kInvalidCall, [&] { grid.SetFixedCols(-1); }, "FixedCols -1");
  ExpectError(
      errnum::kInvalidCall, [&] { grid.SetRows(-1); }, "Rows -1");
  // With no rows there can be no fixed row, so the count drops to 0. Asking for a fixed row on the
  // empty grid then creates that row, and Rows goes from 0 to 1.
  grid.SetRows(0);
  EXPECT_EQ(grid.FixedRows(), 0);
  grid.SetFixedRows(1);
  EXPECT_EQ(grid.Rows(), 1);
}

// ----- index safety -----

TEST_F(GridTest, EveryAccessOutsideTheGridThrowsSubscriptError) {
  // Valid rows are 0 to 3 and valid columns 0 to 2, so reading row 4 or column 3 is the first step
  // outside.
  Fill(4, 3);
  // The rectangle has one corner inside and one outside and must fail as well. InsertRow takes an
  // index up to Rows(), where it appends, so 6 is tried here and not 4. Row 0 is refused because
  // the header has to stay on top.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"read below", [&] { grid.TextMatrix(4, 0); }},
      {"read right", [&] { grid.TextMatrix(0, 3); }},
      {"read negative", [&] { grid.TextMatrix(-1, 0); }},
      {"write", [&] { grid.SetTextMatrix(0, -1, "x"); }},
      {"back colour", [&] { grid.CellBackColor(9, 1); }},
      {"rectangle", [&] { grid.SetCellBackColor(1, 1, 4, 2, Qt::red); }},
      {"bold", [&] { grid.CellFontBold(1, 7); }},
      {"row height", [&] { grid.RowHeight(4); }},
      {"col width", [&] { grid.SetColWidth(3, 100); }},
      {"hidden", [&] { grid.SetRowHidden(-2, true); }},
      {"current row", [&] { grid.SetRow(4); }},
      {"top row", [&] { grid.SetTopRow(10); }},
      {"sort column", [&] { grid.Sort(Order::kGenericAscending, 3); }},
      {"remove", [&] { grid.RemoveRow(4); }},
      {"insert", [&] { grid.InsertRow(6); }},
      {"insert above the header", [&] { grid.InsertRow(0); }},
  };
  for (const auto& [what, call] : calls) ExpectError(errnum::kSubscript, call, what);
  // The last cell still has its first text and the row count is unchanged, so the failed calls
  // have left no partial work in these.
  EXPECT_EQ(grid.TextMatrix(3, 2), "3,2") << "nothing was changed by the failed calls";
  EXPECT_EQ(grid.Rows(), 4);
}

// ----- texts and formatting -----

TEST_F(GridTest, HeaderCellsAreAddressableLikeDataCells) {
  Fill(3, 3);
  grid.SetTextMatrix(0, 0, "▲");
  grid.SetTextMatrix(0, 2, "内容");
  EXPECT_EQ(grid.TextMatrix(0, 0), "▲");
  EXPECT_EQ(grid.TextMatrix(0, 2), "内容");
  EXPECT_EQ(grid.CellBackColor(0, 1), grid.CellBackColor(1, 0)) << "both header cells";
  EXPECT_NE(grid.CellBackColor(0, 1), grid.CellBackColor(1, 1)) << "headers differ from data";
}

// The formatted areas overlap on purpose. Cell 3,2 gets the back colour from the first rectangle
// and bold from the second, so setting one attribute must keep those set before it.
TEST_F(GridTest, FormattingOfARectangleReadsBackPerCell) {
  Fill(6, 4);
  grid.SetCellBackColor(4, 3, 2, 1, QColor(255, 255, 192));  // corners in any order
  grid.SetCellFontBold(3, 2, 5, 2, true);
  grid.SetCellForeColor(1, 1, 1, 1, QColor(255, 0, 0));
  grid.SetCellFontSize(2, 2, 12);
  grid.SetCellAlignment(2, 1, 4, 1, Qt::AlignCenter);
  for (int r = 1; r < 6; ++r) {
    for (int c = 1; c < 4; ++c) {
      // The corners 4,3 and 2,1 span rows 2 to 4 and columns 1 to 3, which are all the data
      // columns, so the row alone decides about the back colour. The alignment check reuses the
      // flag because its rectangle covers the same rows in column 1.
      const bool inBack = r >= 2 && r <= 4;
      EXPECT_EQ(grid.CellBackColor(r, c), inBack ? QColor(255, 255, 192) : QColor(Qt::white))
          << r << "," << c;
      EXPECT_EQ(grid.CellFontBold(r, c), c == 2 && r >= 3) << r << "," << c;
      // Qt::AlignCenter was set, which joins horizontal and vertical centring, but the horizontal
      // part alone is read back.
      EXPECT_EQ(grid.CellAlignment(r, c), (c == 1 && inBack) ? Qt::AlignHCenter : Qt::AlignLeft)
          << r << "," << c;
    }
  }
  EXPECT_EQ(grid.CellForeColor(1, 1), QColor(255, 0, 0));
  EXPECT_EQ(grid.CellForeColor(1, 2), QColor(Qt::black));
  EXPECT_EQ(grid.CellFontSize(2, 2), 12.0);
  // A cell without a size of its own answers with the size of the grid's font, in points.
  EXPECT_EQ(grid.CellFontSize(2, 3), grid.font().pointSizeF());
}

// A cell's own alignment wins over the column's, and the column's over the default, which is left.
// Cell 1,1 takes the column's right, 3,1 keeps its own left, and 1,2 falls back to the default.
TEST_F(GridTest, ColumnAlignmentAppliesBelowTheHeaderUnlessACellHasItsOwn) {
  Fill(4, 3);
  grid.SetCellAlignment(0, 1, 0, 2, Qt::AlignHCenter);
  grid.SetColAlignment(1, Qt::AlignRight);
  grid.SetCellAlignment(3, 1, Qt::AlignLeft);
  EXPECT_EQ(grid.CellAlignment(0, 1), Qt::AlignHCenter);
  EXPECT_EQ(grid.CellAlignment(1, 1), Qt::AlignRight);
  EXPECT_EQ(grid.CellAlignment(3, 1), Qt::AlignLeft);
  EXPECT_EQ(grid.CellAlignment(1, 2), Qt::AlignLeft);
}

TEST_F(GridTest, ManyDistinctFormatsKeepEveryCellsOwn) {
  // More distinct formats than a style number holds: the unused ones must be recycled.
  Fill(3, 3);
  // fromRgb() ignores the alpha byte and makes a colour from the low 24 bits, so the 70000 values
  // are all different. Each call replaces the format of one cell, which leaves the format before
  // it unused.
  for (int i = 0; i < 70000; ++i) grid.SetCellBackColor(1, 1, QColor::fromRgb(QRgb(i)));
  grid.SetCellBackColor(2, 2, QColor(1, 2, 3));
  EXPECT_EQ(grid.CellBackColor(1, 1), QColor::fromRgb(QRgb(69999)));
  EXPECT_EQ(grid.CellBackColor(2, 2), QColor(1, 2, 3));
}

TEST(GridFormats, RestylingARectangleStaysRightWhenTheFormatsAreRecycledHalfWay) {
  // Each cell of a 4 x 4 rectangle has a format of its own; the table of formats is then filled
  // close to the top with ones nobody uses, so that restyling the rectangle runs out of numbers
  // part way and the formats are renumbered while cells are being translated.
  for (const int unused : {65490, 65510}) {
    FlexGrid grid;
    grid.SetRows(5);
    grid.SetCols(5);
    for (int r = 1; r <= 4; ++r) {
      // Sixteen different back colours, cell 2,3 for example getting (20, 30, 7). A cell that ends
      // up with another one's format therefore shows it by its colour.
      for (int c = 1; c <= 4; ++c) grid.SetCellBackColor(r, c, QColor(r * 10, c * 10, 7));
    }
    // Keeps counting through the four passes, so no filler colour comes twice and each one asks
    // for a new format.
    int junk = 0;
    for (int pass = 0; pass < 4; ++pass) {
      for (int i = 0; i < unused; ++i) {
        // Cell 0,0 takes the whole filler. It lies outside the rectangle, and as it holds one
        // format at a time, the earlier ones are left without a user.
        grid.SetCellBackColor(0, 0, QColor::fromRgb(QRgb(0x10000 + junk++)));
      }
      const QColor fore(pass, 50, 60);
      // The red part is the pass number, so the text colour differs from the pass before. Joined
      // with sixteen back colours, this makes sixteen new formats in one call, while the back
      // colours must be carried over.
      grid.SetCellForeColor(1, 1, 4, 4, fore);
      for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 4; ++c) {
          ASSERT_EQ(grid.CellBackColor(r, c), QColor(r * 10, c * 10, 7))
              << unused << " pass " << pass << " cell " << r << "," << c;
          ASSERT_EQ(grid.CellForeColor(r, c), fore)
              << unused << " pass " << pass << " cell " << r << "," << c;
        }
      }
    }
    // The counter stands one past the colour written last, hence the minus one.
    EXPECT_EQ(grid.CellBackColor(0, 0), QColor::fromRgb(QRgb(0x10000 + junk - 1)));
    // Column 0 is outside the rectangle, so this cell must still have the default text colour
    // after the renumbering.
    EXPECT_EQ(grid.CellForeColor(4, 0), QColor(Qt::black));
  }
}

TEST_F(GridTest, ClearEmptiesTextsAndFormattingOfEveryCellOrOnlyBelowTheHeader) {
  for (const bool keepHeader : {false, true}) {
    // Both rounds use the same grid. Writing the texts again here and showing row 2 again at the
    // end of the round give the second one its starting state.
    Fill(4, 3);
    grid.SetCellBackColor(0, 0, 3, 2, Qt::yellow);
    grid.SetCellFontBold(0, 0, 3, 2, true);
    grid.SetColWidth(1, 2000);
    grid.SetRowHidden(2, true);
    keepHeader ? grid.ClearBelowFixedRows() : grid.Clear();
    EXPECT_EQ(grid.TextMatrix(0, 1), keepHeader ? "0,1" : "") << keepHeader;
    EXPECT_EQ(grid.CellFontBold(0, 1), keepHeader) << keepHeader;
    EXPECT_EQ(grid.TextMatrix(3, 2), "") << keepHeader;
    EXPECT_EQ(grid.CellBackColor(3, 2), QColor(Qt::white)) << keepHeader;
    // Cell 1,0 is in the fixed column but below the header row, so both ways of clearing take its
    // formatting.
    EXPECT_FALSE(grid.CellFontBold(1, 0)) << keepHeader;
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.ColWidth(1), 2000) << "sizes stay";
    EXPECT_TRUE(grid.RowHidden(2)) << "hidden state stays";
    grid.ShowAllRows();
  }
}

// ----- sizes -----

TEST_F(GridTest, WidthsAndHeightsReadBackInTwipsAndSizeTheView) {
  Fill(5, 3);
  // Sets the height of all rows first; the single heights set after it then stand out from it. In
  // the other order the single ones would be lost, as the last check of this test shows.
  grid.SetAllRowHeights(350);
  grid.SetRowHeight(3, 650);
  grid.SetAllColWidths(1000);
  grid.SetColWidth(0, 400);
  grid.SetRowHeight(0, 300);
  EXPECT_EQ(grid.RowHeight(1), 350);
  EXPECT_EQ(grid.RowHeight(3), 650);
  EXPECT_EQ(grid.ColWidth(0), 400);
  EXPECT_EQ(grid.ColWidth(2), 1000);
  grid.SetRows(7);
  EXPECT_EQ(grid.RowHeight(6), 350) << "new rows take the default height";

  Show();
  QTableView* view = grid.view();
  EXPECT_EQ(view->rowHeight(2), twips::ToPixels(650)) << "view row 2 is grid row 3";
  EXPECT_EQ(view->rowHeight(0), twips::ToPixels(350));
  // View column 1 is grid column 2, as the fixed column has no place among the view's columns.
  EXPECT_EQ(view->columnWidth(1), twips::ToPixels(1000));
  // Row 0 and column 0 are drawn by the two headers, so their sizes turn up as the height of the
  // one and the width of the other.
  EXPECT_EQ(view->horizontalHeader()->height(), twips::ToPixels(300));
  EXPECT_EQ(view->verticalHeader()->width(), twips::ToPixels(400));

  grid.SetAllRowHeights(220);
  EXPECT_EQ(grid.RowHeight(3), 220) << "setting all drops single heights";
}

// ----- hidden rows and columns -----

TEST_F(GridTest, HiddenRowsLeaveTheViewButStayInTheGrid) {
  Fill(8, 3);
  for (int r = 1; r < 8; r += 2) grid.SetRowHidden(r, true);  // 1, 3, 5, 7
  grid.SetColHidden(2, true);
  EXPECT_TRUE(grid.RowHidden(3));
  EXPECT_FALSE(grid.RowHidden(4));
  EXPECT_TRUE(grid.ColHidden(2));
  EXPECT_EQ(grid.TextMatrix(3, 2), "3,2") << "hidden cells still read";
  // Hidden rows leave the view's model when pending events are handled, while the grid's own
  // getters above already answer with the new state.
  ProcessEvents();
  ASSERT_EQ(Model()->rowCount(), 3);
  // Rows 2, 4 and 6 remain and become view rows 0, 1 and 2.
  EXPECT_EQ(Shown(0, 1), "2,1");
  EXPECT_EQ(Shown(2, 1), "6,1");
  // Unlike a hidden row, a hidden column stays in the model and is hidden by the view: grid column
  // 2 is still model column 1.
  EXPECT_TRUE(grid.view()->isColumnHidden(1));
  grid.ShowAllRows();
  ProcessEvents();
  EXPECT_EQ(Model()->rowCount(), 7);
}

TEST_F(GridTest, HidingTheFixedRowOrColumnHidesTheHeader) {
  Fill(4, 4);
  Show();
  grid.SetColHidden(0, true);
  ProcessEvents();
  EXPECT_TRUE(grid.view()->verticalHeader()->isHidden());
  grid.SetRowHidden(0, true);
  ProcessEvents();
  EXPECT_TRUE(grid.view()->horizontalHeader()->isHidden());
  // Turning the fixed column off makes column 0 an ordinary data column, and it has to be shown
  // again because it was hidden above. Grid cell 1,0 then stands at view position 0,0.
  grid.SetFixedCols(0);
  grid.SetColHidden(0, false);
  ProcessEvents();
  EXPECT_EQ(Shown(0, 0), "1,0") << "without a fixed column, column 0 is data";
}

// ----- sorting -----

struct SortCase {
  const char* name;
  Order order;
  // The texts of column 1 from row 1 down before the sort; `expected` holds the same texts in the
  // order wanted after it.
  std::vector<QString> input;
  std::vector<QString> expected;
};

TEST_F(GridTest, SortOrders) {
  // Covers what the generic order reads as a number: blanks around it are ignored, an exponent
  // counts, and commas are dropped wherever they stand. So " 7 " is 7, "2e1" is 20, "1,0,0" is 100
  // and "1,000" is 1000, in that order after 10.
  const std::vector<QString> mixed = {"10",  "9", "abc", "-1.5", "1,000", "",
                                      " 7 ", "B", "a",   "2e1",  "1,0,0"};
  // Three rules show in the lists. Numeric orders put texts that are no number last in both
  // directions, keeping their input order. Text orders compare characters, so "10" comes before
  // "9". Equal keys keep their input order even when descending: "b" before "B" and "A" before
  // "a", as they were entered. Dates written as year, month and day sort correctly as plain text.
  const std::vector<SortCase> cases = {
      {"generic: numbers by value, before texts; texts by code unit, empty first",
       Order::kGenericAscending,
       mixed,
       {"-1.5", " 7 ", "9", "10", "2e1", "1,0,0", "1,000", "", "B", "a", "abc"}},
      {"generic descending is the reverse",
       Order::kGenericDescending,
       mixed,
       {"abc", "a", "B", "", "1,000", "1,0,0", "2e1", "10", "9", " 7 ", "-1.5"}},
      {"dates as text",
       Order::kGenericDescending,
       {"2024/03/01", "", "2025/01/15", "2024/12/31"},
       {"2025/01/15", "2024/12/31", "2024/03/01", ""}},
      {"numeric descending: texts that are no number last, in their order",
       Order::kNumericDescending,
       {"5", "x", "12", "", "3", "-4"},
       {"12", "5", "3", "-4", "x", ""}},
      {"numeric ascending", Order::kNumericAscending, {"5", "x", "12", "3"}, {"3", "5", "12", "x"}},
      {"text ascending keeps case apart",
       Order::kTextAscending,
       {"b", "A", "a", "B", "10", "9"},
       {"10", "9", "A", "B", "a", "b"}},
      {"text ascending ignoring case, equal keys in their order",
       Order::kTextAscendingNoCase,
       {"b", "A", "a", "B", "c", "ＡＢ", "ａｂ"},
       {"A", "a", "b", "B", "c", "ＡＢ", "ａｂ"}},
      {"text descending ignoring case",
       Order::kTextDescendingNoCase,
       {"b", "A", "a", "B", "c"},
       {"c", "b", "B", "A", "a"}},
  };
  for (const SortCase& c : cases) {
    // Sets the number of rows to fit the case, so a short list leaves no rows of a longer one
    // before it.
    FillColumn(1, c.input);
    grid.Sort(c.order, 1);
    EXPECT_EQ(Column(1), c.expected) << c.name;
  }
}

TEST_F(GridTest, SortIsStableSoASecondSortKeepsTheFirstWithinEqualKeys) {
  // As the entry list is ordered: record number descending, then day descending.
  grid.SetCols(3);
  const std::vector<std::pair<QString, QString>> rows = {
      {"2024/05/01", "7"}, {"2024/05/02", "3"}, {"2024/05/01", "12"}, {"2024/05/02", "11"}};
  grid.SetRows(int(rows.size()) + 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    grid.SetTextMatrix(int(i) + 1, 1, rows[i].first);
    grid.SetTextMatrix(int(i) + 1, 2, rows[i].second);
  }
  // The less important key is sorted first. Column 2 then reads 12, 11, 7, 3, and the sort by day
  // puts 05/02 on top without disturbing the order within a day, which gives 11, 3 and then 12, 7.
  grid.Sort(Order::kNumericDescending, 2);
  grid.Sort(Order::kTextDescendingNoCase, 1);
  EXPECT_EQ(Column(2), (std::vector<QString>{"11", "3", "12", "7"}));
}

TEST_F(GridTest, SortKeepsTheHeaderRowAndMovesWholeRows) {
  Fill(5, 3);
  grid.SetTextMatrix(0, 1, "0");  // would sort first if the header took part
  const std::vector<QString> keys = {"c", "a", "d", "b"};
  // Replaces the texts of column 1 alone. Columns 0 and 2 keep their "r,c" texts, which tell after
  // the sort which row each one was.
  for (int r = 1; r <= 4; ++r) grid.SetTextMatrix(r, 1, keys[r - 1]);
  grid.SetCellBackColor(1, 0, 1, 2, Qt::cyan);  // row "c"
  grid.SetCellFontBold(2, 2, true);             // row "a"
  grid.SetRowHidden(3, true);                   // row "d"
  grid.SetRowHeight(4, 700);                    // row "b"
  grid.SetRowEditable(4, false);
  grid.SetRowCol(2, 1);
  int changes = 0;
  QObject::connect(&grid, &FlexGrid::RowColChange, [&] { ++changes; });

  // The old rows 2, 4, 1, 3 become rows 1, 2, 3, 4. Bold moves from row 2 to 1, the height and the
  // editing lock from 4 to 2, the back colour from 1 to 3 and the hidden state from 3 to 4.
  grid.Sort(Order::kGenericAscending, 1);

  EXPECT_EQ(grid.TextMatrix(0, 1), "0");
  EXPECT_EQ(grid.TextMatrix(0, 2), "0,2");
  EXPECT_EQ(Column(1), (std::vector<QString>{"a", "b", "c", "d"}));
  EXPECT_EQ(Column(2), (std::vector<QString>{"2,2", "4,2", "1,2", "3,2"}));
  EXPECT_EQ(Column(0), (std::vector<QString>{"2,0", "4,0", "1,0", "3,0"}));
  EXPECT_TRUE(grid.CellFontBold(1, 2));
  EXPECT_EQ(grid.RowHeight(2), 700);
  EXPECT_FALSE(grid.RowEditable(2));
  EXPECT_EQ(grid.CellBackColor(3, 0), QColor(Qt::cyan));
  EXPECT_EQ(grid.CellBackColor(3, 2), QColor(Qt::cyan));
  EXPECT_EQ(grid.CellBackColor(1, 1), QColor(Qt::white));
  EXPECT_FALSE(grid.RowHidden(3));
  EXPECT_TRUE(grid.RowHidden(4));
  EXPECT_EQ(grid.Row(), 2) << "the current cell keeps its row number";
  // The current cell stays at 2,1 although another row now lies there, and no change is signalled.
  // A handler that keeps data of the current row does not hear of a sort through this signal.
  EXPECT_EQ(changes, 0);

  // The hidden row is now the last one, so the view has to drop row 4 instead of row 3 and shows
  // "a", "b" and "c".
  ProcessEvents();
  ASSERT_EQ(Model()->rowCount(), 3) << "the view follows the moved hidden row";
  EXPECT_EQ(Shown(0, 1), "a");
  EXPECT_EQ(Shown(2, 1), "c");
}

TEST_F(GridTest, SortWithoutColumnUsesTheCurrentColumn) {
  grid.SetCols(3);
  FillColumn(2, {"2", "1"});
  grid.SetTextMatrix(1, 1, "x");
  grid.SetCol(2);
  grid.Sort(Order::kGenericAscending);
  EXPECT_EQ(Column(2), (std::vector<QString>{"1", "2"}));
  // The "x" stood beside "2" and has gone down with it, as whole rows move.
  EXPECT_EQ(Column(1), (std::vector<QString>{"", "x"}));
}

// ----- rows -----

TEST_F(GridTest, InsertAndRemoveRowsMoveTheRowsBelow) {
  Fill(4, 2);
  grid.SetCellBackColor(2, 1, Qt::red);
  grid.SetRowHidden(3, true);
  // The new row takes index 1 and what was there moves down: the red cell from row 2 to 3, the
  // hidden row from 3 to 4.
  grid.InsertRow(1);
  EXPECT_EQ(grid.Rows(), 5);
  EXPECT_EQ(grid.TextMatrix(1, 1), "");
  EXPECT_EQ(grid.TextMatrix(2, 1), "1,1");
  EXPECT_EQ(grid.CellBackColor(3, 1), QColor(Qt::red));
  EXPECT_TRUE(grid.RowHidden(4));
  grid.InsertRow(5);
  EXPECT_EQ(grid.Rows(), 6) << "inserting before Rows appends";

  // Row 2 is the former row 1. With it gone, the former row 2 is back at its old index together
  // with its colour.
  grid.RemoveRow(2);
  EXPECT_EQ(grid.TextMatrix(2, 1), "2,1");
  EXPECT_EQ(grid.CellBackColor(2, 1), QColor(Qt::red));
  // Index 0 exists, so this is an invalid call and not the subscript error that InsertRow(0)
  // gives.
  ExpectError(
      errnum::kInvalidCall, [&] { grid.RemoveRow(0); }, "the header row stays");
  ProcessEvents();
  // Six rows less the removed one leave five. Without the header and the one hidden row, three are
  // shown.
  EXPECT_EQ(Model()->rowCount(), 3);
}

// ----- merging -----

TEST_F(GridTest, MergingChangesOnlyTheDrawingNotTheTexts) {
  grid.SetCols(3);
  FillColumn(1, {"A", "A", "A", "B", "B", ""});
  // Merging needs both the mode of the grid and the flag of a column. The header row has a switch
  // of its own, set below.
  grid.SetMergeCells(FlexGrid::MergeMode::kFree);
  grid.SetMergeCol(1, true);
  grid.SetMergeHeaderRow(true);
  grid.SetTextMatrix(0, 1, "時分");
  grid.SetTextMatrix(0, 2, "時分");
  Show();
  EXPECT_TRUE(grid.MergeCol(1));
  EXPECT_FALSE(grid.MergeCol(2));
  EXPECT_EQ(Column(1), (std::vector<QString>{"A", "A", "A", "B", "B", ""}));
  EXPECT_EQ(grid.TextMatrix(0, 2), "時分");
  // The sort has to work on the texts of the single cells. If merging had blanked the repeated
  // ones, the two "B" and three "A" would not come out whole.
  grid.Sort(Order::kGenericDescending, 1);
  EXPECT_EQ(Column(1), (std::vector<QString>{"B", "B", "A", "A", "A", ""}));
  const QImage picture = grid.Picture();
  EXPECT_FALSE(picture.isNull());
}

TEST_F(GridTest, OnlyEqualNonEmptyTextsOfOneColourMerge) {
  grid.SetCols(2);
  // Gives rows 1 to 4 the arrow, leaves rows 5 and 6 empty and puts "A" in rows 7 to 11.
  FillColumn(1, {"←", "←", "←", "←", "", "", "A", "A", "A", "A", "A"});
  grid.SetCellBackColor(4, 1, QColor(255, 0, 0));  // a marked quarter hour inside the run
  // A text colour splits a run just as a back colour does. With row 7 hidden, the "A" cells fall
  // into 8 alone, 9 alone and 10 to 11.
  grid.SetCellForeColor(9, 1, QColor(255, 0, 0));
  grid.SetRowHidden(7, true);
  grid.SetMergeCells(FlexGrid::MergeMode::kFree);
  grid.SetMergeCol(1, true);
  struct Case {
    int row;
    // First and last grid row of the run, both included. A cell that is not merged gives its own
    // row twice.
    std::pair<int, int> run;
  };
  const Case cases[] = {
      {1, {1, 3}}, {3, {1, 3}}, {4, {4, 4}},     // the red cell stands alone, with its own mark
      {5, {5, 5}}, {6, {6, 6}},                  // empty cells never merge
      {8, {8, 8}}, {9, {9, 9}}, {10, {10, 11}},  // the hidden row 7 is passed over
  };
  for (const Case& c : cases) EXPECT_EQ(grid.MergedRows(c.row, 1), c.run) << c.row;
  EXPECT_EQ(grid.MergedRows(2, 0), std::make_pair(2, 2)) << "a column that does not merge";
  // Turning the mode off overrules the flag of column 1, which is still set.
  grid.SetMergeCells(FlexGrid::MergeMode::kNever);
  EXPECT_EQ(grid.MergedRows(2, 1), std::make_pair(2, 2));
}

TEST_F(GridTest, AMarkedCellInsideARunShowsItsOwnText) {
  grid.SetCols(2);
  FillColumn(1, {"←", "←", "←", "←", "←"});
  grid.SetAllRowHeights(300);
  grid.SetColWidth(1, 600);
  // The last of five equal cells is marked. It has to leave the run and draw its own arrow,
  // instead of being covered by a text centred over all five.
  grid.SetCellBackColor(5, 1, QColor(255, 0, 0));
  grid.SetMergeCells(FlexGrid::MergeMode::kFree);
  grid.SetMergeCol(1, true);
  const QImage picture = grid.Picture();
  // Row 5 is the sixth picture row; column 1 follows the fixed column.
  const int rowHeight = twips::ToPixels(300);
  // Five picture rows lie above the cell, the header and rows 1 to 4. Two pixels are left out on
  // every side so that the grid lines are not counted as ink.
  const QRect cell(twips::ToPixels(grid.ColWidth(0)) + 2, 5 * rowHeight + 2,
                   twips::ToPixels(600) - 4, rowHeight - 4);
  int dark = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) {
      const QColor p = picture.pixelColor(x, y);
      // A pixel counts when all three channels are below 128. The red background has 255 in its
      // red channel and so does not count, while the dark arrow does.
      dark += p.red() < 128 && p.green() < 128 && p.blue() < 128;
    }
  }
  EXPECT_GT(dark, 0) << "the arrow of the red cell is drawn in it";
}

// Dark pixels of `picture` within `area`.
int DarkPixels(const QImage& picture, const QRect& area) {
  int dark = 0;
  // QRect::bottom() and right() name the last pixel inside, hence the "<=". The area must lie
  // within the picture.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor p = picture.pixelColor(x, y);
      dark += p.red() < 128 && p.green() < 128 && p.blue() < 128;
    }
  }
  return dark;
}

TEST_F(GridTest, AColumnCaptionWiderThanItsColumnIsShownWholeInASmallerSize) {
  grid.SetCols(2);
  grid.SetRows(2);
  grid.SetTextMatrix(0, 1, "プロジェクト");
  grid.SetCellAlignment(0, 1, Qt::AlignHCenter);
  // Made too narrow for the caption at the grid's normal size, which is what forces the smaller
  // font.
  grid.SetColWidth(1, 1000);
  grid.SetRowHeight(0, 300);
  const QImage picture = grid.Picture();
  const int left = twips::ToPixels(grid.ColWidth(0));
  const int width = twips::ToPixels(1000);
  const QRect caption(left + 1, 2, width - 3, twips::ToPixels(300) - 4);
  // Without this check the two margin checks below would also pass for a caption that was not
  // drawn.
  ASSERT_GT(DarkPixels(picture, caption), 0) << "the caption is drawn";
  // Cut at the cell's edges, a centred caption would put ink into the free margins.
  const int margin = 2;  // inside the cell's own lines
  EXPECT_EQ(DarkPixels(picture, QRect(caption.left(), caption.top(), margin, caption.height())), 0);
  // right() is the last pixel inside, so the strip starts at right - margin + 1: with right at 60
  // and a margin of 2 it covers pixels 59 and 60.
  EXPECT_EQ(DarkPixels(picture, QRect(caption.right() - margin + 1, caption.top(), margin,
                                      caption.height())),
            0);
}

TEST(GridCaptionFont, ACaptionIsMadeSmallerOnlyAsFarAsItMustAndNotBelowSixPoints) {
  QFont font("Sans");
  font.setPointSizeF(9);
  const QString text = "プロジェクト";
  // The cases below are given relative to this measured width, so they hold whatever font "Sans"
  // stands for on the machine.
  const int natural = QFontMetrics(font).horizontalAdvance(text);
  struct Case {
    const char* what;
    int width;
    // Whether the fitted font must be below the 9 points it starts from. A width of 0 is expected
    // to leave the size as it is, not to shrink it to the lowest one.
    bool smaller;
  } cases[] = {
      {"room to spare", natural + 20, false},
      {"exactly its width", natural, false},
      {"a little short", natural * 4 / 5, true},
      {"far too short", natural / 10, true},
      {"no width at all", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QFont fitted = grid_detail::FittedCaptionFont(font, text, c.width);
    if (!c.smaller) {
      EXPECT_EQ(fitted.pointSizeF(), 9.0);
      continue;
    }
    EXPECT_LT(fitted.pointSizeF(), 9.0);
    EXPECT_GE(fitted.pointSizeF(), 6.0);
    // At six points the shrinking stops even if the text is still too wide, so whether it fits can
    // be asked only above that size.
    if (fitted.pointSizeF() > 6.0) {
      EXPECT_LE(QFontMetrics(fitted).horizontalAdvance(text), c.width);
      QFont oneStepLarger = fitted;
      // One step of 0.25 points up must already be too wide. If 7.5 was chosen, for example, 7.75
      // must not fit, which shows that the largest fitting size was taken.
      oneStepLarger.setPointSizeF(fitted.pointSizeF() + 0.25);
      EXPECT_GT(QFontMetrics(oneStepLarger).horizontalAdvance(text), c.width)
          << "no smaller than needed";
    }
  }
}

// ----- current cell -----

TEST_F(GridTest, CurrentCellSetFromCodeRaisesOneChangeAndDoesNotScroll) {
  Fill(50, 3);
  Show();
  int changes = 0;
  int scrolls = 0;
  QObject::connect(&grid, &FlexGrid::RowColChange, [&] { ++changes; });
  QObject::connect(&grid, &FlexGrid::AfterScroll, [&](int, int) { ++scrolls; });
  // Row 40 lies far below the rows on view, so a grid that scrolled to its current cell would be
  // caught by the scroll count.
  grid.SetRowCol(40, 2);
  // Setting the same cell again raises nothing, so the three calls make two changes.
  grid.SetRowCol(40, 2);
  grid.SetRow(0);  // a header cell can be made current from code
  ProcessEvents();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(grid.Row(), 0);
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(scrolls, 0);
  EXPECT_EQ(grid.TopRow(), 1);
}

// ----- scrolling -----

TEST_F(GridTest, AfterScrollFollowsEveryChangeOfTheTopRowFromCode) {
  Fill(60, 3);
  Show();
  std::vector<std::pair<int, int>> scrolls;
  QObject::connect(&grid, &FlexGrid::AfterScroll,
                   [&](int from, int to) { scrolls.emplace_back(from, to); });
  // The view starts at row 1, so this signals 1 to 10, and the repeated call after it signals
  // nothing.
  grid.SetTopRow(10);
  grid.SetTopRow(10);
  grid.SetRowHidden(20, true);
  grid.SetRowHidden(21, true);
  // Rows 20 and 21 are hidden, so the wish for row 20 lands on row 22, the next one shown. The
  // signal names the row reached.
  grid.SetTopRow(20);
  // Row 0 is the header and cannot scroll; the wish is taken as the first data row.
  grid.SetTopRow(0);
  const std::vector<std::pair<int, int>> expected = {{1, 10}, {10, 22}, {22, 1}};
  EXPECT_EQ(scrolls, expected);
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_EQ(grid.view()->verticalScrollBar()->value(), 0);
}

TEST_F(GridTest, TopRowStopsWhereTheLastRowIsAtTheBottom) {
  Fill(60, 3);
  Show();
  std::vector<std::pair<int, int>> scrolls;
  QObject::connect(&grid, &FlexGrid::AfterScroll,
                   [&](int from, int to) { scrolls.emplace_back(from, to); });
  grid.SetTopRow(59);
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_LT(grid.TopRow(), 59);
  // The exact row depends on how many rows fit the view, so the test sets wide limits and then
  // checks that the signal carries the row reached and not the 59 asked for.
  EXPECT_GT(grid.TopRow(), 40);
  EXPECT_EQ(scrolls[0].second, grid.TopRow());
}

TEST_F(GridTest, AfterScrollFollowsTheUsersScrolling) {
  Fill(60, 3);
  Show();
  std::vector<std::pair<int, int>> scrolls;
  QObject::connect(&grid, &FlexGrid::AfterScroll,
                   [&](int from, int to) { scrolls.emplace_back(from, to); });
  // The scroll bar counts view rows from 0. With nothing hidden, value 5 is grid row 6.
  grid.view()->verticalScrollBar()->setValue(5);
  EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{{1, 6}}));
  EXPECT_EQ(grid.TopRow(), 6);
}

TEST_F(GridTest, TopRowSetWhileOffScreenIsKeptAndAppliedWhenShown) {
  Fill(97, 4);
  grid.SetFixedCols(0);
  std::vector<std::pair<int, int>> scrolls;
  QObject::connect(&grid, &FlexGrid::AfterScroll,
                   [&](int from, int to) { scrolls.emplace_back(from, to); });
  // Before the grid is shown there is no layout to limit the wish, so row 28 is taken as asked and
  // signalled at once.
  grid.SetTopRow(28);
  EXPECT_EQ(grid.TopRow(), 28);
  EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{{1, 28}}));
  Show();
  EXPECT_EQ(grid.TopRow(), 28);
  EXPECT_EQ(Shown(grid.view()->rowAt(0), 1), "28,1");

  // Hidden again (as a screen hides a list while it sorts it), a wish beyond the end is cut to
  // what the view can show when the grid comes back.
  grid.hide();
  // Accepted at first and signalled as 28 to 96. The cut to a row the view can really have on top
  // comes when the grid is shown again and gives the third signal, from 96 to that row.
  grid.SetTopRow(96);
  grid.show();
  ProcessEvents();
  EXPECT_LT(grid.TopRow(), 96);
  // The last row ends at the bottom; the row above the top row may show in part.
  QTableView* view = grid.view();
  EXPECT_EQ(Shown(view->verticalScrollBar()->value(), 1), QString("%1,1").arg(grid.TopRow()));
  // 97 rows without the header make 96 view rows, the last of them 95. bottom() is the last pixel
  // inside, so a row that ends flush with the viewport has it at height - 1.
  EXPECT_EQ(view->visualRect(Model()->index(95, 0)).bottom(), view->viewport()->height() - 1);
  ASSERT_EQ(scrolls.size(), 3u);
  EXPECT_EQ(scrolls[2], std::make_pair(96, grid.TopRow()));
}

// A grid laid out like the entry detail list: 20 data rows of 350 twips, two of them 650, in a
// view too short to show them all.
class ScrollingGridTest : public GridTest {
 protected:
  // The rows are filled before the sizes are set, and the grid is shown last, so the first layout
  // already knows the tall rows 17 and 18.
  void SetUp() override {
    Fill(21, 3);
    grid.SetAllRowHeights(350);
    grid.SetRowHeight(17, 650);
    grid.SetRowHeight(18, 650);
    Show(300, 300);
  }
  QScrollBar* Bar() const { return grid.view()->verticalScrollBar(); }
  // The grid row drawn first in the viewport.
  int FirstShownRow() const {
    const QTableView* view = grid.view();
    // rowAt(0) is the view row at the viewport's top edge, or -1 if there is none. The part of its
    // "r,c" text before the comma gives the grid row, so the answer comes from what is drawn and
    // not from TopRow().
    return view->rowAt(0) < 0 ? -1 : Shown(view->rowAt(0), 1).section(',', 0, 0).toInt();
  }
  // The viewport rectangle of a grid row, which must be shown.
  QRect RowRect(int row) const {
    for (int v = 0; v < Model()->rowCount(); ++v) {
      // Finds the row by its text, since its view position shifts with the hidden rows. Column 1
      // must therefore still hold the texts written by Fill.
      if (Shown(v, 1) == QString("%1,1").arg(row))
        return grid.view()->visualRect(Model()->index(v, 0));
    }
    ADD_FAILURE() << "row " << row << " is not in the view";
    return {};
  }
  bool WhollyInViewport(int row) const {
    // The rectangle is relative to the viewport, so a row cut off at the top has a negative top,
    // and one cut off below ends past height - 1.
    const QRect r = RowRect(row);
    return r.top() >= 0 && r.bottom() <= grid.view()->viewport()->height() - 1;
  }
};

TEST_F(ScrollingGridTest, AtTheEndOfTheScrollRangeTheLastRowShowsWhole) {
  struct Case {
    const char* name;
    std::vector<int> hidden;
    int last;  // the last row the view shows
  };
  const Case cases[] = {
      {"every row", {}, 20},
      {"last row hidden", {20}, 19},
      {"tall rows and the last row hidden", {3, 5, 20}, 19},
      {"a tall row last", {19, 20}, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the hidden rows of the case before.
    grid.ShowAllRows();
    for (int r : c.hidden) grid.SetRowHidden(r, true);
    ProcessEvents();
    ASSERT_GT(Bar()->maximum(), 0) << "the rows must not fit";

    Bar()->setValue(Bar()->maximum());  // as the user drags the handle down
    ProcessEvents();
    EXPECT_TRUE(WhollyInViewport(c.last)) << "by the scroll bar";
    // The bar's value is a view row; the text found there must name the same grid row as TopRow().
    EXPECT_EQ(Shown(Bar()->value(), 1), QString("%1,1").arg(grid.TopRow()));

    // Goes back to the start so that the second way of scrolling has to reach the end by itself.
    grid.SetTopRow(1);
    grid.SetTopRow(c.last);  // as code scrolls to the last row
    ProcessEvents();
    EXPECT_TRUE(WhollyInViewport(c.last)) << "by TopRow";
    EXPECT_EQ(Bar()->value(), Bar()->maximum()) << "the handle stands at the end";
    EXPECT_EQ(Shown(Bar()->value(), 1), QString("%1,1").arg(grid.TopRow()));
    grid.SetTopRow(1);
  }
}

TEST_F(ScrollingGridTest, TheScrollBarFollowsTheTopRowAndTheTopRowTheScrollBar) {
  grid.SetRowHidden(2, true);
  grid.SetRowHidden(3, true);
  ProcessEvents();
  // Grid row -> view row with rows 2 and 3 hidden.
  const std::pair<int, int> rows[] = {{5, 2}, {8, 5}, {4, 1}, {1, 0}};
  for (const auto& [row, viewRow] : rows) {
    // The targets go down and up again, so the bar is checked in both directions. Row 5 is view
    // row 2, because rows 1 and 4 alone are left above it.
    grid.SetTopRow(row);
    EXPECT_EQ(Bar()->value(), viewRow) << "top row " << row;
    EXPECT_EQ(FirstShownRow(), row);
  }
  // Rows 1, 4, 5 and 6 are view rows 0 to 3, so the value 3 puts row 6 on top.
  Bar()->setValue(3);
  EXPECT_EQ(grid.TopRow(), 6);
  EXPECT_EQ(FirstShownRow(), 6);
}

TEST_F(ScrollingGridTest, UnhidingRowsBringsAViewAtItsStartBackToTheFirstRow) {
  struct Case {
    const char* name;
    std::vector<int> hidden;
  };
  // Both cases hide row 1, so the view stands at its start with another row on top: row 4 in the
  // first case, row 2 in the second. Showing all rows again must then bring row 1 back instead of
  // staying on that row.
  const Case cases[] = {
      {"the rest fits", {1, 2, 3, 5, 9, 10, 11, 13, 14, 17}},
      {"the rest still scrolls", {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid.ShowAllRows();
    grid.SetTopRow(1);
    for (int r : c.hidden) grid.SetRowHidden(r, true);
    ProcessEvents();
    EXPECT_EQ(Bar()->value(), 0);
    const int firstShown = FirstShownRow();
    EXPECT_EQ(grid.TopRow(), firstShown);

    std::vector<std::pair<int, int>> scrolls;
    // The connection is kept so that it can be cut at the end of the round. The lambda refers to
    // `scrolls`, which lives for one round, while the grid lives on.
    const auto connection = QObject::connect(
        &grid, &FlexGrid::AfterScroll, [&](int from, int to) { scrolls.emplace_back(from, to); });
    grid.ShowAllRows();
    ProcessEvents();
    QObject::disconnect(connection);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(FirstShownRow(), 1);
    EXPECT_EQ(Bar()->value(), 0);
    EXPECT_GT(Bar()->maximum(), 0) << "the range grows back with the rows";
    EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{{firstShown, 1}}));
  }
}

TEST_F(ScrollingGridTest, HidingAndUnhidingRowsKeepsAScrolledViewOnItsTopRow) {
  // Away from the start, the view holds on to its top row, in contrast to the test before.
  grid.SetTopRow(6);
  std::vector<std::pair<int, int>> scrolls;
  QObject::connect(&grid, &FlexGrid::AfterScroll,
                   [&](int from, int to) { scrolls.emplace_back(from, to); });
  grid.SetRowHidden(2, true);
  grid.SetRowHidden(12, true);
  ProcessEvents();
  EXPECT_EQ(grid.TopRow(), 6);
  EXPECT_EQ(FirstShownRow(), 6);
  // Of rows 1 to 5 above the top row, row 2 is now hidden, so row 6 moves from view row 5 to 4.
  // Hiding row 12 below it changes nothing here. The bar moves but the top row does not, so
  // nothing is signalled.
  EXPECT_EQ(Bar()->value(), 4);
  grid.ShowAllRows();
  ProcessEvents();
  EXPECT_EQ(grid.TopRow(), 6);
  EXPECT_EQ(Bar()->value(), 5);
  EXPECT_TRUE(scrolls.empty());

  // Hidden rows that leave too little to scroll end the scrolling at the first row.
  for (int r = 1; r <= 12; ++r) grid.SetRowHidden(r, true);
  // Rows 13 to 20 are left and fit the view, so the range is empty and row 13 becomes the top row.
  ProcessEvents();
  EXPECT_EQ(Bar()->maximum(), 0);
  EXPECT_EQ(grid.TopRow(), 13);
  EXPECT_EQ(FirstShownRow(), 13);
  grid.ShowAllRows();
  ProcessEvents();
  // The view stood at its start when the rows came back, so it goes to row 1 and not to the row 6
  // it showed before they were hidden.
  EXPECT_EQ(grid.TopRow(), 1);
  EXPECT_EQ(FirstShownRow(), 1);
  EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{{6, 13}, {13, 1}}));
}

// ----- editing -----

TEST_F(GridTest, WritesFromCodeNeverRaiseAfterEdit) {
  Fill(3, 3);
  grid.SetEditable(true);
  int edits = 0;
  QObject::connect(&grid, &FlexGrid::AfterEdit, [&](int, int) { ++edits; });
  grid.SetTextMatrix(1, 1, "code");
  grid.SetCellText(1, 1, 2, 2, "more");
  grid.Sort(Order::kGenericAscending, 1);
  // Lets a signal that was put off arrive before the count is checked.
  ProcessEvents();
  EXPECT_EQ(edits, 0);
}

TEST_F(GridTest, AUserEditRaisesAfterEditWithTheGridCell) {
  Fill(6, 3);
  grid.SetEditable(true);
  grid.SetRowHidden(2, true);  // view row 1 is grid row 3
  ProcessEvents();
  std::vector<std::pair<int, int>> edits;
  QObject::connect(&grid, &FlexGrid::AfterEdit,
                   [&](int row, int col) { edits.emplace_back(row, col); });
  EXPECT_TRUE(Model()->flags(Model()->index(1, 1)) & Qt::ItemIsEditable);
  // Writes through the model with the edit role, the way a delegate hands over what was typed.
  // View position 1,1 is grid cell 3,2: row 2 is hidden and column 0 is fixed.
  EXPECT_TRUE(Model()->setData(Model()->index(1, 1), "typed", Qt::EditRole));
  EXPECT_EQ(grid.TextMatrix(3, 2), "typed");
  EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{3, 2}}));
}

TEST_F(GridTest, TypingIntoTheCurrentCellEditsItAndEnterFinishes) {
  Fill(4, 3);
  grid.SetEditable(true);
  Show();
  grid.SetRowCol(2, 1);
  std::vector<std::pair<int, int>> edits;
  QObject::connect(&grid, &FlexGrid::AfterEdit,
                   [&](int row, int col) { edits.emplace_back(row, col); });
  QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  // The key goes to the view, which opens an editor for the current cell. The editor is a
  // QLineEdit among the viewport's children.
  QApplication::sendEvent(grid.view(), &key);
  auto* editor = grid.view()->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  // Replaces what the key press has put in, so the text to be committed is known exactly.
  editor->setText("済");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  ProcessEvents();  // the delegate commits on the next turn of the event loop
  EXPECT_EQ(grid.TextMatrix(2, 1), "済");
  EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{2, 1}}));
}

// Editing needs the consent of the grid, of the column and of the row. Fixed cells refuse it even
// in an editable grid.
TEST_F(GridTest, EditabilityOfGridColumnsRowsAndFixedCells) {
  Fill(4, 4);
  EXPECT_FALSE(grid.CellEditable(1, 1)) << "a new grid is read-only";
  EXPECT_FALSE(grid.EditCell());
  grid.SetEditable(true);
  grid.SetColEditable(2, false);
  grid.SetRowEditable(3, false);
  EXPECT_TRUE(grid.CellEditable(1, 1));
  EXPECT_FALSE(grid.CellEditable(1, 2));
  EXPECT_FALSE(grid.CellEditable(3, 1));
  EXPECT_FALSE(grid.CellEditable(0, 1)) << "header row";
  EXPECT_FALSE(grid.CellEditable(1, 0)) << "fixed column";
  Show();
  // Column 2 was locked above, so no editor opens here, while column 3 of the same row accepts
  // one.
  grid.SetRowCol(1, 2);
  EXPECT_FALSE(grid.EditCell());
  grid.SetRowCol(1, 3);
  EXPECT_TRUE(grid.EditCell());
}

TEST_F(GridTest, KeysOfAReadOnlyGridOnlyRaiseKeyDown) {
  Fill(4, 3);
  Show();
  std::vector<int> keys;
  QObject::connect(&grid, &FlexGrid::KeyDown, [&](int key, Qt::KeyboardModifiers modifiers) {
    keys.push_back(key);
    EXPECT_EQ(modifiers, Qt::ShiftModifier);
  });
  int edits = 0;
  QObject::connect(&grid, &FlexGrid::AfterEdit, [&](int, int) { ++edits; });
  // Space carries a text that an editable grid could take as typing, and F1 carries none. Both
  // must reach KeyDown once and open no editor.
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::ShiftModifier, " ");
  QApplication::sendEvent(grid.view(), &space);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier);
  QApplication::sendEvent(grid.view(), &f1);
  EXPECT_EQ(keys, (std::vector<int>{Qt::Key_Space, Qt::Key_F1}));
  EXPECT_EQ(grid.view()->viewport()->findChild<QLineEdit*>(), nullptr);
  EXPECT_EQ(grid.TextMatrix(1, 1), "1,1");
}

// ----- mouse -----

TEST_F(GridTest, MouseRowAndColNameTheCellUnderThePointerOrMinusOne) {
  Fill(5, 3);
  grid.SetRowHidden(2, true);
  Show(400, 300);  // room below the last row and right of the last column
  struct Probe {
    const char* where;
    QPoint point;
    int row;
    int col;
  };
  QHeaderView* top = grid.view()->horizontalHeader();
  const QPoint header = top->mapTo(&grid, QPoint(top->sectionViewportPosition(1) + 5, 5));
  // View row 2 is grid row 4, the last one, so 80 pixels further down no row is left. The column
  // is found on its own and is still 1.
  const QPoint below = CellCentre(2, 1) + QPoint(0, 80);
  const QPoint right = CellCentre(0, 2) + QPoint(200, 0);
  const std::vector<Probe> probes = {
      {"data cell after a hidden row", CellCentre(1, 2), 3, 2},
      {"header row", header, 0, 2},
      {"fixed column", CellCentre(2, 1) - QPoint(grid.view()->columnWidth(0), 0), 4, 0},
      {"below the last row", below, -1, 1},
      {"right of the last column", right, 1, -1},
      {"outside the grid", QPoint(-5, -5), -1, -1},
  };
  for (const Probe& p : probes) {
    // Row and column are looked up separately, so one can be -1 while the other names a real row
    // or column.
    EXPECT_EQ(grid.RowAtPoint(p.point), p.row) << p.where;
    EXPECT_EQ(grid.ColAtPoint(p.point), p.col) << p.where;
  }
  // Inside a handler, MouseRow / MouseCol read the event's own position.
  std::vector<std::pair<int, int>> seen;
  QObject::connect(&grid, &FlexGrid::MouseMove,
                   [&](Qt::MouseButtons, Qt::KeyboardModifiers, int, int) {
                     seen.emplace_back(grid.MouseRow(), grid.MouseCol());
                   });
  SendMouse(QEvent::MouseMove, CellCentre(1, 2), Qt::NoButton);
  SendMouse(QEvent::MouseMove, below, Qt::NoButton);
  SendMouse(QEvent::MouseMove, header, Qt::NoButton);
  // The same points as in the probes, now read from inside the handler: grid row 3 behind the
  // hidden row, no row below the last one, and row 0 for the header.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{3, 2}, {-1, 1}, {0, 2}}));
}

// A press makes the pressed cell current first (one RowColChange), so that every handler of the
// press, and every key it lets through, sees the pressed cell as the current one.
TEST_F(GridTest, APressOnADataCellMakesItCurrentBeforeMouseDown) {
  struct Case {
    const char* what;
    int fixedCols;
    bool hideRow2;
    int viewRow;
    int col;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    int row;  // the grid row of the pressed cell
  };
  const std::vector<Case> cases = {
      {"left with Ctrl", 1, false, 2, 2, Qt::LeftButton, Qt::ControlModifier, 3},
      {"after a hidden row", 1, true, 1, 1, Qt::LeftButton, Qt::NoModifier, 3},
      {"right button", 1, false, 3, 2, Qt::RightButton, Qt::NoModifier, 4},
      {"column 0 without a fixed column", 0, false, 0, 0, Qt::LeftButton, Qt::NoModifier, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Hides the fixture's grid so that each case starts with a new one. The fixture's helpers work
    // on their own grid, which is why this loop maps the point and sends the mouse events itself.
    FlexGrid grid;
    grid.SetRows(6);
    grid.SetCols(3);
    grid.SetFixedCols(c.fixedCols);
    grid.SetRowHidden(2, c.hideRow2);
    // No case presses cell 5,2, so every press has to move the current cell and give one change.
    grid.SetRowCol(5, 2);
    grid.resize(300, 200);
    grid.show();
    ProcessEvents();
    std::vector<QString> events;
    QObject::connect(&grid, &FlexGrid::MouseDown,
                     [&](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int, int) {
                       // Notes the cell under the mouse and the current cell as the handler sees
                       // them. Both have to be the pressed cell at this moment, not just after the
                       // press is over.
                       events.push_back(QString("down %1 %2 mouse %3,%4 current %5,%6")
                                            .arg(int(button))
                                            .arg(int(modifiers))
                                            .arg(grid.MouseRow())
                                            .arg(grid.MouseCol())
                                            .arg(grid.Row())
                                            .arg(grid.Col()));
                     });
    QObject::connect(&grid, &FlexGrid::RowColChange, [&] {
      events.push_back(QString("change %1,%2").arg(grid.Row()).arg(grid.Col()));
    });
    QObject::connect(&grid, &FlexGrid::Click, [&] { events.push_back("click"); });
    QTableView* view = grid.view();
    const QRect r = view->visualRect(view->model()->index(c.viewRow, c.col - c.fixedCols));
    const QPoint p = view->viewport()->mapTo(&grid, r.center());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const QPoint local = view->viewport()->mapFrom(&grid, p);
      QMouseEvent event(type, QPointF(local), QPointF(view->viewport()->mapToGlobal(local)),
                        c.button,
                        type == QEvent::MouseButtonPress ? Qt::MouseButtons(c.button)
                                                         : Qt::MouseButtons(Qt::NoButton),
                        c.modifiers);
      QApplication::sendEvent(view->viewport(), &event);
    }
    const QString cell = QString("%1,%2").arg(c.row).arg(c.col);
    // QString::arg() fills both places marked %3 with the cell. The case with the hidden row
    // expects "change 3,1", then "down 1 0 mouse 3,1 current 3,1", then "click".
    std::vector<QString> expected = {"change " + cell, QString("down %1 %2 mouse %3 current %3")
                                                           .arg(int(c.button))
                                                           .arg(int(c.modifiers))
                                                           .arg(cell)};
    if (c.button == Qt::LeftButton) expected.push_back("click");
    EXPECT_EQ(events, expected);
  }
}

// Keys typed while a handler of the press processes pending events (a wait) edit the pressed
// cell, not the one that was current before.
TEST_F(GridTest, KeysTypedWhileAPressIsHandledLandInThePressedCell) {
  ShowEditableWithFocus();
  ASSERT_TRUE(grid.view()->hasFocus());
  grid.SetRowCol(1, 1);
  std::vector<std::pair<int, int>> edits;
  QObject::connect(&grid, &FlexGrid::AfterEdit,
                   [&](int row, int col) { edits.emplace_back(row, col); });
  // Handles events inside the press, so the keys queued below are delivered before the press has
  // returned.
  QObject::connect(&grid, &FlexGrid::MouseDown, [] { ProcessEvents(); });
  QueueTyping("XYZ");
  // View row 2 is grid row 3, so the keys must land in 3,2 and leave 1,1, the cell current before,
  // untouched.
  Press(CellCentre(2, 2));
  ProcessEvents();  // the editor's own commit after Enter
  EXPECT_EQ(grid.TextMatrix(3, 2), "XYZ");
  EXPECT_EQ(grid.TextMatrix(1, 1), "1,1");
  EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{3, 2}}));
  // The press leaves the pressed cell selected, not the old one, which a later click would
  // otherwise take for a click on the current cell and edit.
  EXPECT_EQ(grid.view()->selectionModel()->selectedIndexes(),
            QModelIndexList{Model()->index(2, 1)});
}

// A cell still being typed into when another cell is pressed keeps what was typed, and the
// handlers of the press find it there.
TEST_F(GridTest, APressTakesAnOpenEditIntoItsOwnCellBeforeMouseDown) {
  Fill(5, 3);
  grid.SetEditable(true);
  Show();
  grid.SetRowCol(1, 1);
  ASSERT_TRUE(grid.EditCell());
  auto* editor = grid.view()->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  // The text is in the editor but not committed, so the grid still holds the old one when the
  // press arrives.
  editor->setText("old");
  // One list for all three signals, so that their order can be checked as well as their number.
  std::vector<QString> events;
  QObject::connect(&grid, &FlexGrid::AfterEdit, [&](int row, int col) {
    events.push_back(QString("edit %1,%2").arg(row).arg(col));
  });
  QObject::connect(&grid, &FlexGrid::RowColChange, [&] {
    events.push_back(QString("change %1,%2").arg(grid.Row()).arg(grid.Col()));
  });
  QObject::connect(&grid, &FlexGrid::MouseDown, [&] {
    events.push_back(QString("down %1 current %2,%3")
                         .arg(grid.TextMatrix(1, 1))
                         .arg(grid.Row())
                         .arg(grid.Col()));
  });
  Press(CellCentre(2, 2));
  ProcessEvents();
  // The open edit is committed to its own cell first, then the current cell moves, and MouseDown
  // comes last and already reads "old" in 1,1.
  EXPECT_EQ(events, (std::vector<QString>{"edit 1,1", "change 3,2", "down old current 3,2"}));
  EXPECT_EQ(grid.TextMatrix(1, 1), "old");
  EXPECT_EQ(grid.TextMatrix(3, 2), "3,2");
}

TEST_F(GridTest, MouseDownOfAnyButtonGivesTwipsFromTheGridsCorner) {
  Fill(5, 3);
  Show();
  QPoint at;
  QObject::connect(&grid, &FlexGrid::MouseDown,
                   [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                     at = {x, y};
                   });
  const QPoint p = CellCentre(1, 1);
  Press(p, Qt::RightButton);
  // The handler's position is in twips and counts from the corner of the whole grid, headers
  // included. The point is in the grid's own pixels, so converting it is enough.
  EXPECT_EQ(at, QPoint(twips::FromPixels(p.x()), twips::FromPixels(p.y())));
  EXPECT_EQ(grid.Row(), 2) << "a right press moves the current cell too";
}

TEST_F(GridTest, AClickOnTheHeaderReportsRowZeroAndLeavesTheCurrentCell) {
  Fill(5, 3);
  Show();
  std::vector<std::pair<int, int>> downs;
  int clicks = 0;
  QObject::connect(&grid, &FlexGrid::MouseDown,
                   [&](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
                     downs.emplace_back(grid.MouseRow(), grid.MouseCol());
                   });
  QObject::connect(&grid, &FlexGrid::Click, [&] { ++clicks; });
  QHeaderView* top = grid.view()->horizontalHeader();
  QHeaderView* left = grid.view()->verticalHeader();
  // Header section 1 is grid column 2, the fixed column not being a section.
  Press(top->mapTo(&grid, QPoint(top->sectionViewportPosition(1) + 4, 4)));
  // Left of the top header and above the left one lies the corner, so x is taken from one header
  // and y from the other. It reports cell 0,0.
  Press(QPoint(left->geometry().left() + 2, top->geometry().top() + 2));  // the corner
  EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{0, 2}, {0, 0}}));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 1);
}

TEST_F(GridTest, TheViewNeverReadsPastTheGridBeforeItIsLaidOutAgain) {
  Fill(60, 6);
  grid.SetMergeCells(FlexGrid::MergeMode::kFree);
  grid.SetMergeCol(2, true);
  grid.SetMergeHeaderRow(true);
  Show();
  grid.SetTopRow(30);
  // Shrink inside a mouse handler, while the view still holds its old map, and draw at once.
  QObject::connect(&grid, &FlexGrid::MouseDown,
                   [&](Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
                     grid.SetRows(3);
                     grid.SetCols(2);
                   });
  Press(CellCentre(32, 3));
  // grab() paints at once, before the event loop has let the view take over the new size, so it
  // runs while the view's rows and columns may still reach past the grid.
  EXPECT_FALSE(grid.grab().isNull());
  EXPECT_EQ(grid.Rows(), 3);
  ProcessEvents();
  EXPECT_EQ(Model()->rowCount(), 2);
  EXPECT_EQ(grid.TopRow(), 1);
  // The pressed cell (33, 3) became current before the handler; the shrinking then moved it to
  // the last row and column, and the view's own press, over a row that is gone, moved nothing.
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 1);
}

// What the screen holds of a widget: the window's own pixels, as scrolls and partial repaints
// left them (a grab() would paint the widget afresh).
QImage OnScreen(QWidget* widget) {
  QWidget* window = widget->window();
  // The window is what can be grabbed, so the widget's own place in it is needed to cut out its
  // part.
  const QPoint at = widget->mapTo(window, QPoint(0, 0));
  return QGuiApplication::primaryScreen()
      ->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height())
      .toImage();
}

TEST_F(GridTest, AScrollRepaintsMergedRunsWhole) {
  grid.SetCols(3);
  // Four runs of twelve equal texts, in rows 1 to 12, 13 to 24 and so on. Top row 10 lies inside
  // the first run, so a scroll moves a run that is cut by the upper edge and whose text may have
  // to be drawn elsewhere.
  std::vector<QString> texts;
  for (const char* run : {"大分類A", "大分類B", "大分類C", "大分類D"}) {
    for (int i = 0; i < 12; ++i) texts.push_back(QString::fromUtf8(run));
  }
  FillColumn(1, texts);
  grid.SetMergeCells(FlexGrid::MergeMode::kFree);
  grid.SetMergeCol(1, true);
  grid.SetMergeHeaderRow(true);
  grid.SetTextMatrix(0, 1, "分類");
  grid.SetTextMatrix(0, 2, "分類");
  // Makes the columns too wide for the view, so that the sideways case has something to scroll.
  grid.SetAllColWidths(2000);
  QTableView* view = grid.view();
  QWidget* viewport = view->viewport();
  const auto wheel = [viewport](int notches) {
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // Qt counts 120 units of angle to a notch of the wheel, and a negative angle scrolls down, so
    // a positive number of notches moves towards the later rows.
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
  };
  const auto key = [view](Qt::Key k) {
    QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
  };
  const auto step = [](QScrollBar* bar, QAbstractSlider::SliderAction action) {
    bar->triggerAction(action);
  };
  struct Case {
    const char* how;
    std::function<void()> scroll;
  };
  const Case cases[] = {
      {"wheel down", [&] { wheel(1); }},
      {"wheel up", [&] { wheel(-1); }},
      {"scroll bar arrow down",
       [&] { step(view->verticalScrollBar(), QAbstractSlider::SliderSingleStepAdd); }},
      {"scroll bar arrow up",
       [&] { step(view->verticalScrollBar(), QAbstractSlider::SliderSingleStepSub); }},
      {"scroll bar arrow right, the merged header too",
       [&] { step(view->horizontalScrollBar(), QAbstractSlider::SliderSingleStepAdd); }},
      {"arrow key down past the last row on view",
       [&] {
         // rowAt() gives a view row, and taken as a grid row that number is the row above it.
         // Three steps down from there pass the lower edge and make the view scroll.
         grid.SetRowCol(view->rowAt(viewport->height() - 1), 1);
         for (int i = 0; i < 3; ++i) key(Qt::Key_Down);
       }},
  };
  Show(300, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    grid.SetTopRow(10);
    // Paints both areas in full before the scroll, so a stale pixel found later comes from this
    // case and not from an earlier one.
    viewport->repaint();
    view->horizontalHeader()->viewport()->repaint();
    const int before = grid.TopRow();
    const int left = view->horizontalScrollBar()->value();
    c.scroll();
    ProcessEvents();
    // Stops the test if nothing moved, since comparing two pictures of an unscrolled view would
    // prove nothing.
    ASSERT_TRUE(grid.TopRow() != before || view->horizontalScrollBar()->value() != left)
        << "the view scrolled";
    for (QWidget* area : {viewport, view->horizontalHeader()->viewport()}) {
      // Taken before the repaint, because it has to hold what the scroll itself left on the
      // screen. The second picture after the full repaint is the one to match.
      const QImage scrolled = OnScreen(area);
      area->repaint();
      EXPECT_EQ(scrolled, OnScreen(area)) << "drawn as a fresh repaint draws it";
    }
  }
}

TEST_F(GridTest, ADoubleClickIsOnePressAndOneClick) {
  Fill(5, 3);
  Show();
  int downs = 0;
  int clicks = 0;
  QObject::connect(&grid, &FlexGrid::MouseDown,
                   [&](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++downs; });
  QObject::connect(&grid, &FlexGrid::Click, [&] { ++clicks; });
  QHeaderView* top = grid.view()->horizontalHeader();
  const QPoint header = top->mapTo(&grid, QPoint(top->sectionViewportPosition(1) + 4, 4));
  for (const QPoint& p : {header, CellCentre(1, 2)}) {
    downs = clicks = 0;
    SendMouse(QEvent::MouseButtonPress, p, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, p, Qt::LeftButton);
    // Qt delivers the second press of a double click as this event instead of another press. It
    // must add neither a MouseDown nor a Click, and nor must the release after it.
    SendMouse(QEvent::MouseButtonDblClick, p, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, p, Qt::LeftButton);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 1);
  }
  // Two separate clicks stay two.
  downs = clicks = 0;
  // Two plain presses in a row are counted separately, however fast they follow, because the event
  // type decides and not the time.
  Press(header);
  Press(header);
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(clicks, 2);
}

// ----- typing after a click -----

// The double-click interval for one test; the old one comes back at its end.
class DoubleClickInterval {
 public:
  // The interval belongs to the whole application, so the old value is read in the initializer,
  // before the body replaces it.
  explicit DoubleClickInterval(int ms)
      : old_(QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(ms);
  }
  ~DoubleClickInterval() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(old_); }
  // A copy would put the old interval back a second time, possibly in the middle of another test's
  // use of it.
  DoubleClickInterval(const DoubleClickInterval&) = delete;
  DoubleClickInterval& operator=(const DoubleClickInterval&) = delete;

 private:
  int old_;
};

// Runs the event loop until the double-click interval of every click so far has run out: a timer
// started now, with a little more than that interval, comes due after theirs.
void LetTheDoubleClickIntervalPass() {
  bool passed = false;
  QTimer::singleShot(QApplication::doubleClickInterval() + 10, [&] { passed = true; });
  // Ends the wait after five seconds, so a timer that does not fire becomes a failed check and not
  // a test that hangs.
  QElapsedTimer bound;
  bound.start();
  while (!passed && !bound.hasExpired(5000)) {
    QCoreApplication::processEvents();
    // Gives up the processor between turns of the loop instead of spinning until the timer is due.
    QThread::msleep(1);
  }
  ASSERT_TRUE(passed);
}

// An editable grid on screen with the focus; data cells hold "r,c".
class ClickEditTest : public GridTest {
 protected:
  ClickEditTest() {
    ShowEditableWithFocus();
    // Connected after the grid was filled. The text is read back from the grid inside the handler,
    // so an entry such as "3,2 abc" also shows that the new text is stored before the signal is
    // raised.
    QObject::connect(&grid, &FlexGrid::AfterEdit, [this](int row, int col) {
      edits.push_back(QString("%1,%2 %3").arg(row).arg(col).arg(grid.TextMatrix(row, col)));
    });
  }
  // Relies on the view being a GridView, whose Editing() the tests compare with the editor they
  // can find.
  bool Editing() const { return static_cast<grid_detail::GridView*>(grid.view())->Editing(); }
  // The open cell editor; editors of finished edits linger hidden until they are deleted.
  QLineEdit* OpenEditor() const {
    for (QLineEdit* e : grid.view()->viewport()->findChildren<QLineEdit*>()) {
      if (e->isVisible()) return e;
    }
    return nullptr;
  }
  // The click on grid cell (3, 2), with cell (3, 2) or (1, 1) current before it.
  void ClickCell(bool onCurrent) {
    // Starting from the clicked cell itself or from another one matters, because only a click on
    // the current cell may open an editor later.
    grid.SetRowCol(onCurrent ? 3 : 1, onCurrent ? 2 : 1);
    ProcessEvents();
    ASSERT_TRUE(grid.view()->hasFocus());
    // View row 2 is grid row 3, as no row is hidden here.
    Press(CellCentre(2, 2));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 2);
  }

  std::vector<QString> edits;
};

// Keys typed inside the double-click interval after a click, on the cell that was current already
// or on another one, land in the clicked cell in the order typed.
TEST_F(ClickEditTest, KeysTypedRightAfterAClickLandInTheClickedCell) {
  enum class Typing { kAtOnce, kOneByOne, kInputMethod };
  struct Case {
    const char* what;
    bool onCurrent;
    Typing typing;
    const char* keys;
  };
  const std::vector<Case> cases = {
      {"current cell, keys at once", true, Typing::kAtOnce, "abc"},
      {"current cell, keys one by one", true, Typing::kOneByOne, "1001"},
      {"current cell, text of an input method", true, Typing::kInputMethod, "愛"},
      {"other cell, keys at once", false, Typing::kAtOnce, "QQ"},
      {"other cell, keys one by one", false, Typing::kOneByOne, "xyz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old text must be replaced and not added to: "oldabc" in the cell would mean that typing
    // did not start afresh.
    grid.SetTextMatrix(3, 2, "old");
    edits.clear();
    ClickCell(c.onCurrent);
    switch (c.typing) {
      case Typing::kAtOnce:
        TypeAtOnce(c.keys);
        break;
      case Typing::kOneByOne:
        QueueTyping(c.keys);
        ProcessEvents();  // each key in its own turn of the event loop
        break;
      case Typing::kInputMethod: {
        // A composition, then its committed text, each to the widget that has the focus then.
        QInputMethodEvent composing("あい", {});
        QApplication::sendEvent(QApplication::focusWidget(), &composing);
        QInputMethodEvent committed;
        committed.setCommitString(QString::fromUtf8(c.keys));
        // Asks for the focus again, because the composition may have opened an editor that now has
        // it.
        QApplication::sendEvent(QApplication::focusWidget(), &committed);
        TypeAtOnce("");
        break;
      }
    }
    ProcessEvents();  // the editor's own commit after Enter
    EXPECT_EQ(grid.TextMatrix(3, 2), QString::fromUtf8(c.keys));
    // Exactly one edit with the full text. A first key handled apart from the others would show as
    // a second entry or as a missing letter.
    EXPECT_EQ(edits, std::vector<QString>{"3,2 " + QString::fromUtf8(c.keys)});
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(grid.TextMatrix(1, 1), "1,1");
  }
}

// A click on the current cell opens its editor once no double click can follow any more, with the
// old text selected, so that typing replaces it; whatever ends the click's business before that
// leaves no editor to open later.
TEST_F(ClickEditTest,
       AClickOnTheCurrentCellOpensItsEditorAfterTheIntervalUnlessSomethingCameFirst) {
  // Five milliseconds keep the waits below short; LetTheDoubleClickIntervalPass reads the same
  // setting.
  const DoubleClickInterval shortInterval(5);
  QLineEdit elsewhere(&grid);  // a widget outside the view that can take the focus
  elsewhere.setGeometry(0, 0, 4, 4);
  elsewhere.show();
  struct Case {
    const char* what;
    std::function<void()> inTheInterval;
    // Whether an editor is expected once the interval has passed with `inTheInterval` run in it.
    bool opens;
  };
  const auto key = [](int k) {
    // Sent to whichever widget has the focus, which is the view here, as no editor is open yet.
    QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, true},
      {"Escape", [&] { key(Qt::Key_Escape); }, false},
      {"an arrow key", [&] { key(Qt::Key_Down); }, false},
      {"the focus goes elsewhere", [&] { elsewhere.setFocus(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case before may have left the focus elsewhere, and ClickCell requires it in the view.
    grid.view()->setFocus();
    ClickCell(true);
    EXPECT_EQ(OpenEditor(), nullptr) << "a double click may still come";
    c.inTheInterval();
    LetTheDoubleClickIntervalPass();
    QLineEdit* editor = OpenEditor();
    if (!c.opens) {
      EXPECT_EQ(editor, nullptr);
      EXPECT_FALSE(Editing());
      continue;
    }
    ASSERT_NE(editor, nullptr);
    // The editor is a child of the viewport, so its geometry and the cell's rectangle use the same
    // coordinates.
    EXPECT_TRUE(
        grid.view()->visualRect(Model()->index(2, 1)).contains(editor->geometry().center()));
    EXPECT_EQ(editor->text(), "3,2");
    // The whole text is selected, which is why the single key typed next leaves "v" and not
    // "3,2v".
    EXPECT_EQ(editor->selectedText(), "3,2");
    TypeAtOnce("v");
    ProcessEvents();
    EXPECT_EQ(grid.TextMatrix(3, 2), "v");
    grid.SetTextMatrix(3, 2, "3,2");
  }
}

// A double click on a cell, current or not, still opens its editor at once, as one MouseDown and
// one Click, and no second editor opens once the interval has passed; a read-only grid opens none.
TEST_F(ClickEditTest, ADoubleClickOpensOneEditorAtOnceAndNoneLater) {
  const DoubleClickInterval shortInterval(5);
  struct Case {
    const char* what;
    bool onCurrent;
    bool editable;
  };
  const std::vector<Case> cases = {
      {"current cell", true, true},
      {"other cell", false, true},
      {"read-only grid, current cell", true, false},
      {"read-only grid, other cell", false, false},
  };
  std::vector<QString> events;
  QObject::connect(
      &grid, &FlexGrid::MouseDown,
      [&](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { events.push_back("down"); });
  QObject::connect(&grid, &FlexGrid::Click, [&] { events.push_back("click"); });
  // Comes from the view and not from the grid, so it shows that the double click still reaches the
  // view, in a read-only grid too.
  QObject::connect(grid.view(), &QAbstractItemView::doubleClicked,
                   [&](const QModelIndex&) { events.push_back("double"); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid.SetEditable(c.editable);
    grid.view()->setFocus();
    grid.SetRowCol(c.onCurrent ? 3 : 1, c.onCurrent ? 2 : 1);
    ProcessEvents();
    // Setting up the case must not count, so the list is emptied just before the mouse events.
    events.clear();
    const QPoint p = CellCentre(2, 2);
    SendMouse(QEvent::MouseButtonPress, p, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, p, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonDblClick, p, Qt::LeftButton);
    SendMouse(QEvent::MouseButtonRelease, p, Qt::LeftButton);
    // The order is the same for all four cases. Whether the grid is editable decides about the
    // editor and not about the signals.
    EXPECT_EQ(events, (std::vector<QString>{"down", "click", "double"}));
    if (c.editable) {
      QLineEdit* editor = OpenEditor();
      ASSERT_NE(editor, nullptr);
      EXPECT_EQ(editor->text(), "3,2");
      // Closes the editor without committing, so the text stays "3,2" and the list of edits stays
      // empty to the end.
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(editor, &escape);
      ProcessEvents();
    }
    EXPECT_EQ(OpenEditor(), nullptr);
    // The first click on a current cell would open an editor when the interval runs out. Waiting
    // past that time shows that the double click has called it off.
    LetTheDoubleClickIntervalPass();
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(grid.TextMatrix(3, 2), "3,2");
  }
  EXPECT_TRUE(edits.empty());
}

// A click whose handler hides the grid, as a click that switches screens does, ends the click's
// business there: no editor opens on the hidden grid when the interval has passed, and none shows
// when the grid comes back.
TEST(GridClickEdit, AClickWhoseHandlerHidesTheGridOpensNoEditorOnIt) {
  const DoubleClickInterval shortInterval(5);
  QWidget window;
  window.resize(300, 200);
  auto* grid = new FlexGrid(&window);
  grid->setGeometry(0, 0, 300, 200);
  grid->SetRows(4);
  grid->SetCols(3);
  grid->SetEditable(true);
  window.show();
  window.activateWindow();
  grid->view()->setFocus();
  grid->SetRowCol(2, 1);
  ProcessEvents();
  QObject::connect(grid, &FlexGrid::Click, grid, [grid] { grid->hide(); });
  clicks::PressCell(*grid, 2, 1);
  ASSERT_TRUE(grid->isHidden());
  LetTheDoubleClickIntervalPass();
  grid->show();
  ProcessEvents();
  EXPECT_FALSE(static_cast<grid_detail::GridView*>(grid->view())->Editing());
}

// ----- picture -----

TEST_F(GridTest, PictureCoversEveryVisibleRowAndColumnNotOnlyTheScreen) {
  Fill(100, 4);
  grid.SetAllRowHeights(300);
  grid.SetAllColWidths(900);
  grid.SetColWidth(0, 600);
  grid.SetRowHidden(10, true);
  grid.SetColHidden(2, true);
  // A mark far below the small view, so that finding it in the picture proves that the rows off
  // screen were drawn, and at the right place.
  grid.SetCellBackColor(90, 3, QColor(255, 0, 0));
  Show(200, 150);
  const QImage picture = grid.Picture();
  // 100 rows with the header, less the hidden one, make 99. The width leaves out the hidden column
  // 2 and so has the fixed column and two others.
  EXPECT_EQ(picture.height(), 99 * twips::ToPixels(300));
  EXPECT_EQ(picture.width(), twips::ToPixels(600) + 2 * twips::ToPixels(900));
  // Row 90 is the 89th visible row (row 10 hidden); column 3 is the third visible column.
  const int y = 89 * twips::ToPixels(300) + 2;  // above the text
  const int x = twips::ToPixels(600) + twips::ToPixels(900) + 4;
  EXPECT_EQ(picture.pixelColor(x, y), QColor(255, 0, 0));
}

}  // namespace
