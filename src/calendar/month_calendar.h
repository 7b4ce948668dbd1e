#pragma once

#include <QDate>
#include <QString>

class FlexGrid;
class SharedState;

// The month calendar of the registration screen's calendar panel: a grid of one header row
// ("日" .. "土") and six week rows, Sunday first. A day cell holds the day of the month; its font
// size tells its month: kShownMonthSize for the shown month, kNeighbourMonthSize for the days of
// the month before (always in week row 1) and after (week rows 5 and 6).
inline constexpr double kShownMonthSize = 12;
inline constexpr double kNeighbourMonthSize = 9;

inline const QString kCalendarDrawLocation = QStringLiteral("Sub 暦表示 :  1848   ");

// Grid row and column of day cell n (1..42), numbered row by row from the top left.
struct CalendarCell {
  int row;
  int col;
};
constexpr CalendarCell CalendarCellPos(int n) {
  return {(n - 1) / 7 + 1, (n - 1) % 7};
}

// Lays out the empty calendar: header texts, 400-twip cells, all centred, one fixed row and
// the control sized to its seven cells plus 100 twips each way.
void SetupCalendarGrid(FlexGrid& grid);

// Draws `year`/`month` into the grid, marking the days off of holiday layer `layer`
// (HolidayTable::kNational or kCompany) and today. An error ends the drawing with the report
// of kCalendarDrawLocation; what was drawn stays.
void 暦表示(SharedState& state, FlexGrid& grid, int year, int month, int layer);

// The date a drawn cell stands for when `year`/`month` is the shown month; an invalid date for
// the header row or a cell that holds no day.
QDate CalendarCellDate(const FlexGrid& grid, int row, int col, int year, int month);
