#include "calendar/month_calendar.h"

#include "core/date_time.h"
#include "core/guard.h"
#include "core/holiday_table.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/units.h"

namespace {

constexpr int kCells = 42;
constexpr int kCellTwips = 400;
const QColor kSundayTint{255, 224, 224};
const QColor kSaturdayTint{224, 224, 255};
constexpr int kPaletteLightBlue = 9;
const QString kDayOffMark = QStringLiteral("◇");

// The years the holiday table has texts for; days of other years get no marks.
bool MarkedYear(int year) {
  return year >= 2011 && year <= 2035;
}

}  // namespace

void SetupCalendarGrid(FlexGrid& grid) {
  grid.Clear();
  grid.SetRows(7);
  grid.SetCols(7);
  static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
  for (int c = 0; c < 7; ++c) grid.SetTextMatrix(0, c, QString::fromUtf8(kWeekdays[c]));
  grid.SetAllRowHeights(kCellTwips);
  grid.SetAllColWidths(kCellTwips);
  grid.SetCellAlignment(0, 0, 6, 6, Qt::AlignHCenter);
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  // Read-only: a day number typed over would change the work day a later click picks.
  grid.SetEditable(false);
  const QRect place = twips::GeometryOf(&grid);
  twips::Place(&grid, place.left(), place.top(), 7 * kCellTwips + 100, 7 * kCellTwips + 100);
}

void 暦表示(SharedState& state, FlexGrid& grid, int year, int month, int layer) {
  WithLocation(state, kCalendarDrawLocation, [&] {
    grid.SetCellBackColor(1, 1, 6, 6, PaletteColor(kPaletteBrightWhite));
    grid.SetCellBackColor(0, 0, 6, 0, kSundayTint);
    grid.SetCellBackColor(0, 6, 6, 6, kSaturdayTint);
    grid.SetCellForeColor(1, 0, 6, 6, PaletteColor(kPaletteBlack));
    grid.SetCellFontBold(1, 0, 6, 6, false);

    const QDate first(year, month, 1);
    if (!first.isValid()) throw RunTimeError(errnum::kInvalidCall);
    const int w = first.dayOfWeek() % 7 + 1;  // 1 Sunday .. 7 Saturday: the 1st's cell
    const int last = w + first.daysInMonth() - 1;
    const QDate following = first.addMonths(1);
    const QString today = DateText(state.Clock().Today());

    // One cell of a run: its text, size and, within the holiday table's years, its marks.
    const auto put = [&](int n, const QDate& date, double size, bool followingRun) {
      const CalendarCell cell = CalendarCellPos(n);
      grid.SetTextMatrix(cell.row, cell.col, QString::number(date.day()));
      grid.SetCellFontSize(cell.row, cell.col, size);
      if (!MarkedYear(date.year())) return;
      if (state.holidays.Get(date.year(), date.month(), date.day(), layer)
              .startsWith(kDayOffMark)) {
        grid.SetCellForeColor(cell.row, cell.col, PaletteColor(kPaletteLightRed));
      }
      if (DateText(date) == today) {
        grid.SetCellFontBold(cell.row, cell.col, true);
        if (followingRun)
          grid.SetCellForeColor(cell.row, cell.col, PaletteColor(kPaletteLightBlue));
      }
    };
    const QDate lastOfPrevious = first.addDays(-1);
    for (int n = w - 1, back = 0; n >= 1; --n, ++back) {
      put(n, lastOfPrevious.addDays(-back), kNeighbourMonthSize, false);
    }
    for (int n = w; n <= last; ++n) put(n, first.addDays(n - w), kShownMonthSize, false);
    for (int n = last + 1; n <= kCells; ++n) {
      put(n, following.addDays(n - last - 1), kNeighbourMonthSize, true);
    }
  });
}

QDate CalendarCellDate(const FlexGrid& grid, int row, int col, int year, int month) {
  if (row < 1 || row >= grid.Rows() || col < 0 || col >= grid.Cols()) return {};
  // A cell without a number reads as 0 and is refused below.
  const int day = LeadingNumber(grid.TextMatrix(row, col));
  const QDate shown(year, month, 1);
  if (day < 1 || !shown.isValid()) return {};
  QDate monthOfCell = shown;
  // The size alone tells a neighbouring month. Even a 28-day month starting on Sunday fills cells
  // 1 to 28, so the following month cannot reach row 1 and the row decides between before and
  // after.
  if (grid.CellFontSize(row, col) != kShownMonthSize) {
    // The days of the month before stand only in the first week row.
    monthOfCell = shown.addMonths(row == 1 ? -1 : 1);
  }
  return QDate(monthOfCell.year(), monthOfCell.month(), day);
}
