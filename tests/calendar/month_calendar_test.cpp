/*
 * Draws months into a FlexGrid and reads the cells back to check day numbers, font sizes, bold,
 * colours and the dates the cells stand for. The fixture lays out a new grid for every test. A
 * test then sets the clock and the holiday table before it draws, since the expectations are read
 * from the grid as the last drawing left it. Days are addressed by cell numbers 1 to 42, which
 * CalendarCellPos turns into a row and column below the weekday header in row 0.
 */
#include "calendar/month_calendar.h"

#include <gtest/gtest.h>

#include <QDate>
#include <vector>

#include "core/holiday_table.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "support/test_program.h"

namespace {

constexpr int kNational = HolidayTable::kNational;
constexpr int kCompany = HolidayTable::kCompany;
const QColor kRed = PaletteColor(kPaletteLightRed);
const QColor kBlack = PaletteColor(kPaletteBlack);
const QColor kLightBlue = PaletteColor(9);
const QColor kSundayTint(255, 224, 224);
const QColor kSaturdayTint(224, 224, 255);

// One drawn day cell as the registration screen reads it back.
struct Cell {
  QString text;
  // Compared exactly by the defaulted ==. The expected sizes, 12 for the shown month and 9 for its
  // neighbours, are whole numbers that a double holds without rounding.
  double size;
  bool operator==(const Cell&) const = default;
};

class MonthCalendarTest : public ::testing::Test {
 protected:
  MonthCalendarTest() { SetupCalendarGrid(grid); }

  // Has to come before Draw: the drawing marks today from this clock, and moving the clock later
  // does not touch cells already drawn.
  void Today(int year, int month, int day) {
    program.Clock().Set(QDateTime(QDate(year, month, day), QTime(12, 0)));
  }
  void Draw(int year, int month, int layer = kCompany) {
    暦表示(program.State(), grid, year, month, layer);
  }
  // The 42 day cells, Sunday of the first week first.
  std::vector<Cell> Cells() const {
    std::vector<Cell> cells;
    for (int n = 1; n <= 42; ++n) {
      const CalendarCell c = CalendarCellPos(n);
      cells.push_back({grid.TextMatrix(c.row, c.col), grid.CellFontSize(c.row, c.col)});
    }
    return cells;
  }
  // Runs of consecutive days: `count` days from `first` in font size `size`.
  static void Run(std::vector<Cell>& cells, int first, int count, double size) {
    // Appends to what is there, so calls must follow cell order. Run(cells, 28, 3, 9) adds 28, 29
    // and 30 in size 9.
    for (int d = first; d < first + count; ++d) cells.push_back({QString::number(d), size});
  }
  // The cell of a day of the shown month whose 1st stands in cell `w`.
  static CalendarCell CellOfDay(int w, int day) { return CalendarCellPos(w + day - 1); }

  TestProgram program;
  FlexGrid grid;
};

TEST_F(MonthCalendarTest, LayoutIsSevenByFourHundredTwipsAndReadOnly) {
  // The loop below uses one index for rows and columns alike, so both counts must be 7 before it
  // runs.
  ASSERT_EQ(grid.Rows(), 7);
  ASSERT_EQ(grid.Cols(), 7);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.FixedCols(), 0);
  const char* const weekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(grid.TextMatrix(0, c), QString::fromUtf8(weekdays[c]));
    EXPECT_EQ(grid.ColWidth(c), 400);
    EXPECT_EQ(grid.RowHeight(c), 400);
    EXPECT_EQ(grid.CellAlignment(3, c), Qt::AlignHCenter);
  }
  // Typing over a day would change the day a click picks.
  EXPECT_FALSE(grid.CellEditable(2, 3));
  const QRect g = twips::GeometryOf(&grid);
  // Seven cells of 400 twips take 2800 of the 2900. The widget is sized in whole pixels, so the
  // value read back may be off by up to one pixel.
  EXPECT_NEAR(g.width(), 2900, twips::PerPixel());
  EXPECT_NEAR(g.height(), 2900, twips::PerPixel());
}

TEST_F(MonthCalendarTest, JulyTwentyTwentyStartsOnWednesdayWithTheEndOfJune) {
  Today(2020, 7, 15);
  Draw(2020, 7);
  std::vector<Cell> expected;
  // Three days of June, 31 of July and 8 of August fill 3 + 31 + 8 = 42 cells.
  Run(expected, 28, 3, 9);
  Run(expected, 1, 31, 12);
  Run(expected, 1, 8, 9);
  EXPECT_EQ(Cells(), expected);

  const CalendarCell today = CellOfDay(4, 15);
  for (int n = 1; n <= 42; ++n) {
    const CalendarCell c = CalendarCellPos(n);
    // Checked over all 42 cells, so a second bold cell fails as surely as a missing one.
    EXPECT_EQ(grid.CellFontBold(c.row, c.col), c.row == today.row && c.col == today.col) << n;
    EXPECT_EQ(grid.CellForeColor(c.row, c.col), kBlack) << n;
    // The tint follows the column alone, so days of June and August get it like those of July.
    const QColor back = c.col == 0 ? kSundayTint : c.col == 6 ? kSaturdayTint : Qt::white;
    EXPECT_EQ(grid.CellBackColor(c.row, c.col), back) << n;
  }
  EXPECT_EQ(grid.CellBackColor(0, 0), kSundayTint);
  EXPECT_EQ(grid.CellBackColor(0, 6), kSaturdayTint);
  FlexGrid fresh;
  EXPECT_EQ(grid.CellBackColor(0, 3), fresh.CellBackColor(0, 1)) << "header keeps the grid's";
}

TEST_F(MonthCalendarTest, FebruaryTwentyFifteenStartsOnSundayAndShowsTwoWeeksOfMarch) {
  Today(2015, 3, 3);
  // Today is also made a day off here, so that two colours compete for the same cell.
  program.State().holidays.Set(2015, 3, 3, kCompany, "◇");
  program.State().holidays.Set(2015, 2, 11, kNational, "◇建国記念の日");
  Draw(2015, 2);
  std::vector<Cell> expected;
  Run(expected, 1, 28, 12);
  Run(expected, 1, 14, 9);
  EXPECT_EQ(Cells(), expected);
  // Today among the following month's days is light blue, over the red of a day off.
  const CalendarCell today = CalendarCellPos(28 + 3);
  EXPECT_TRUE(grid.CellFontBold(today.row, today.col));
  EXPECT_EQ(grid.CellForeColor(today.row, today.col), kLightBlue);
  // The national holiday is no day off in the company layer.
  const CalendarCell holiday = CellOfDay(1, 11);
  EXPECT_EQ(grid.CellForeColor(holiday.row, holiday.col), kBlack);
  // Redraws the same grid in the other layer: February 11 turns red, while today stays light blue
  // without a day off behind it.
  Draw(2015, 2, kNational);
  EXPECT_EQ(grid.CellForeColor(holiday.row, holiday.col), kRed);
  EXPECT_EQ(grid.CellForeColor(today.row, today.col), kLightBlue);
}

TEST_F(MonthCalendarTest, DecemberTwentyThirtyFiveMarksNothingOfTwentyThirtySix) {
  // January 2, 2036 would be cell 39 and the holiday on January 1 cell 38. Both are on the grid,
  // yet neither may be marked, while December 31 in cell 37 still turns red.
  Today(2036, 1, 2);
  program.State().holidays.Set(2036, 1, 1, kCompany, "◇元日");
  program.State().holidays.Set(2035, 12, 31, kCompany, "◇");
  Draw(2035, 12);
  std::vector<Cell> expected;
  Run(expected, 25, 6, 9);  // 2035/12/01 is a Saturday
  Run(expected, 1, 31, 12);
  Run(expected, 1, 5, 9);
  EXPECT_EQ(Cells(), expected);
  const CalendarCell last = CellOfDay(7, 31);
  EXPECT_EQ(grid.CellForeColor(last.row, last.col), kRed);
  for (int n = 38; n <= 42; ++n) {
    const CalendarCell c = CalendarCellPos(n);
    EXPECT_EQ(grid.CellForeColor(c.row, c.col), kBlack) << n;
    EXPECT_FALSE(grid.CellFontBold(c.row, c.col)) << n;
  }
}

TEST_F(MonthCalendarTest, TodayAmongThePreviousMonthsDaysIsBoldAndKeepsItsRed) {
  Today(2020, 7, 30);
  program.State().holidays.Set(2020, 7, 30, kCompany, "◇");
  Draw(2020, 8);  // the 1st is a Saturday: cells 1 to 6 are July 26 to 31
  // Cell 1 is July 26, so cell 5 is July 30. Unlike today among the following month's days, this
  // one keeps the red of its day off.
  const CalendarCell today = CalendarCellPos(5);
  EXPECT_EQ(grid.TextMatrix(today.row, today.col), "30");
  EXPECT_TRUE(grid.CellFontBold(today.row, today.col));
  EXPECT_EQ(grid.CellForeColor(today.row, today.col), kRed);
}

TEST_F(MonthCalendarTest, ADrawingLeavesNothingOfTheMonthBefore) {
  Today(2020, 7, 15);
  program.State().holidays.Set(2020, 7, 23, kCompany, "◇海の日");
  Draw(2020, 7);
  // Column 3 is a weekday, so the next drawing has to bring this cell back to white. The first
  // drawing also left a bold July 15 and a red July 23 to be cleared.
  grid.SetCellBackColor(3, 3, Qt::green);
  Draw(2026, 2);
  for (int n = 1; n <= 42; ++n) {
    const CalendarCell c = CalendarCellPos(n);
    EXPECT_FALSE(grid.CellFontBold(c.row, c.col)) << n;
    EXPECT_EQ(grid.CellForeColor(c.row, c.col), kBlack) << n;
  }
  EXPECT_EQ(grid.CellBackColor(3, 3), QColor(Qt::white));
  EXPECT_EQ(grid.TextMatrix(1, 0), "1") << "2026/02/01 is a Sunday";
}

TEST_F(MonthCalendarTest, ADrawingThatFailsIsReportedWithItsLocation) {
  // The answer is set before the drawing, because the message box comes up while Draw runs.
  program.Messages().Answer(MsgResult::Ok);
  Draw(2020, 13);
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_TRUE(program.Messages().Last().text.contains(kCalendarDrawLocation));
}

TEST_F(MonthCalendarTest, CellsReadBackAsTheDatesTheyShow) {
  Draw(2025, 3);  // March 1 is a Saturday
  struct Case {
    int row, col;
    QDate date;
  };
  // March 1 is cell 7, so row 6, column 1 (cell 37) is 37 - 7 + 1 = 31 and the next cell is April
  // 1. A header cell stands for no day and gives a null date.
  const Case cases[] = {
      {1, 0, QDate(2025, 2, 23)}, {1, 5, QDate(2025, 2, 28)}, {1, 6, QDate(2025, 3, 1)},
      {6, 1, QDate(2025, 3, 31)}, {6, 2, QDate(2025, 4, 1)},  {0, 3, QDate()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalendarCellDate(grid, c.row, c.col, 2025, 3), c.date) << c.row << "," << c.col;
  }
  Draw(2026, 2);
  // A month that starts in cell 1 has no leading days. March 1 is cell 29 and repeats the number
  // shown in cell 1, so the number alone does not tell the month.
  EXPECT_EQ(CalendarCellDate(grid, 5, 0, 2026, 2), QDate(2026, 3, 1));
  EXPECT_EQ(CalendarCellDate(grid, 6, 6, 2026, 2), QDate(2026, 3, 14));
}

}  // namespace
