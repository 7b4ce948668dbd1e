#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class HolidayTable;

namespace grid_detail {
class GridStore;
}

// 項目別勤務時間分析 as plain code: the report list goes in, the texts of the analysis grid and the
// cells of the report list that the analysis rewrites come out. No window is touched.
//
// How the report screen uses it (after its period check, its ordering of the boxes and
// 報告データ読込):
//   ItemAnalysis a = AnalyseItems(VSFlexGrid1[1]->Store(), context);
//   1. copy a.listCells into the report list (SetTextMatrix(row, col, text) each);
//   2. hide the report list, show the analysis grid, Clear() it;
//   3. rows := a.cells.size() (1001 when a.totalIsZero), 6 columns, no fixed rows or columns;
//      every text of a.cells into its cell; col 1 of each row of a.boldRows bold;
//      for each row h of a.headerRows: back colour kAnalysisHeaderBack on cols 1..5, cols 1..4
//      right-aligned, col 5 left; for each row of a.barRows: fore colour kAnalysisBarFore on col 5;
//   4. a.totalIsZero: fit cols 1..5, show "就業時間合計が0のため集計出来ません。処理を中止します。"
//      and stop; otherwise the fixed layout (widths 200, 1700, 2000, 1100, 1100, rows 400, row 0
//      150) and the グラフ表示 flash.
// AnalyseItems throws RunTimeError (number 9) when a day of the period lies outside the holiday
// table's years (2010..2036); nothing is returned then. The screen refuses such a period first
// (PeriodOutsideHolidaysRefusal), as it refuses a box that holds no date.

struct AnalysisContext {
  QDate from;  // the period, both days included, already checked and in order
  QDate to;
  QString employeeNo;  // ReportEmployeeNo, ReportEmployeeName, ReportDepartment
  QString employeeName;
  QString department;
  QDate today;
  QString dailyWorkingHours;               // setting 3, such as "8:00"
  const HolidayTable* holidays = nullptr;  // required: its company layer decides working days
};

// A cell of the report list whose text the analysis replaces.
struct ListCell {
  int row;
  int col;
  QString text;
};

// One analysis key's block as the chart screen reads it: values largest total first.
struct AnalysisBlock {
  QString key;        // one of AnalysisKeyNames()
  int headerRow = 0;  // the row of "項目1"; values follow on headerRow + 1 ..
  std::vector<QString> values;
  std::vector<int64_t> totals;
};

struct ItemAnalysis {
  // The report-list cells the analysis rewrites: each 提出納期 becomes the days from the work day
  // to the due date followed by "日後" (or "空欄" when there is none, or it is 2020/01/01), and
  // every blank cell of the eight key columns "空欄". Applying them twice changes nothing.
  std::vector<ListCell> listCells;
  // The analysis grid, row by row, columns 0..5.
  std::vector<std::array<QString, 6>> cells;
  std::vector<int> boldRows;          // column 1 bold
  std::vector<int> headerRows;        // the "項目1" rows
  std::vector<int> barRows;           // value rows: column 5 holds a bar
  std::vector<AnalysisBlock> blocks;  // empty when totalIsZero
  int64_t total = 0;                  // T: the working minutes of the period
  int workingDays = 0;
  int64_t scheduledMinutes = 0;
  bool totalIsZero = false;  // only the basic information block was written
};

inline const QColor kAnalysisHeaderBack{192, 255, 255};
inline const QColor kAnalysisBarFore{0, 0, 255};

// The eight keys, in block order, each named as a report-list header: 大分類 .. 提出納期.
const std::array<QString, 8>& AnalysisKeyNames();

// The report list's columns read by number.
namespace report_col {
inline constexpr int k勤務日 = 9;
inline constexpr int k予備 = 13;  // the row's working minutes
inline constexpr int k提出納期 = 15;
}  // namespace report_col

ItemAnalysis AnalyseItems(const grid_detail::GridStore& reportList, const AnalysisContext& context);

// The days of [from, to] whose company-layer text does not begin with "◇". Throws RunTimeError 9
// for a day outside the holiday table.
int WorkingDaysOf(const HolidayTable& holidays, const QDate& from, const QDate& to);

// The message that refuses a period reaching outside the holiday table's years, whose working
// days cannot be counted: it names the first end outside, as `fromText` or `toText` reads. Empty
// when the table holds the whole period.
QString PeriodOutsideHolidaysRefusal(const QDate& from, const QDate& to, const QString& fromText,
                                     const QString& toText);

// Positions 0..m-1 of `totals` in the order the exchange procedure leaves them: for i < j, i and j
// swap when total i < total j. Largest first; ties come out as that procedure leaves them, found
// without its m² steps.
std::vector<int> ExchangeSortOrder(const std::vector<int64_t>& totals);

// Number formats of the report grids. Whole numbers are rounded half to even.
QString FormatThousands(int64_t number);                           // "###,###": "" for 0
QString FormatThousandsOrZero(int64_t number);                     // "###,##0": "0" for 0
QString FormatHundredths(int64_t numerator, int64_t denominator);  // "###,##0.00" of a quotient
QString FormatPercent(int64_t part, int64_t whole);                // "##0%" of part / whole
QString FormatThousandsPercent(int64_t part, int64_t whole);       // "###,##0%" of part / whole
int BarSquares(int64_t part, int64_t whole);                       // part / whole × 25, rounded
// part × scale / whole rounded to the nearest whole number, a half to the even one; whole > 0.
int64_t RoundedQuotient(int64_t part, int64_t scale, int64_t whole);
