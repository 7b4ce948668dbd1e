#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace grid_detail {
class GridStore;
}

// The numbers of the chart screen as plain code: what it reads from the analysis grid, the items
// a chart shows, the Pareto chart's scale and curve and the ring chart's slices.

// ---- the analysis grid ----

// The row whose column 1 reads "集計結果" (searched from row 1); none when the grid holds no
// analysis blocks.
std::optional<int> SummaryRow(const grid_detail::GridStore& analysis);

// The captions of the key buttons, top to bottom: column 1 of every row after the summary row
// that is not empty, not "項目1" and not "開始時刻" (at most `buttons`).
std::vector<QString> ChartKeyCaptions(const grid_detail::GridStore& analysis, int summaryRow,
                                      int buttons = 7);

// A row of the chart data table: the texts of columns 2, 3 and 4 of a value row of the analysis.
struct ChartTableRow {
  QString item;
  QString minutes;  // "###,###", empty for 0
  QString share;    // "##0%"
};

// The value rows of the block whose key name (column 1 of its first value row) is `key`, the
// first such row after the summary row. The block ends at its own total row: the last row before
// the empty row that closes the block, which reads "合計". An item that is itself named "合計" is
// an item like any other. No rows when the key is not found.
std::vector<ChartTableRow> ChartTableRows(const grid_detail::GridStore& analysis, int summaryRow,
                                          const QString& key);

// ---- chart items ----

struct ChartItem {
  QString name;
  int64_t minutes = 0;
};

// A minutes text of the table: thousands separators ignored; an empty text or one that is no
// whole number reads 0.
int64_t ChartMinutes(const QString& text);

// The data rows (row 1 on) of the chart data table: the item in column 1, the minutes in column 2.
std::vector<ChartItem> ChartTableItems(const grid_detail::GridStore& table);

// The most items a chart shows; more rows go into one last item "その他".
inline constexpr int kChartMaxItems = 10;
// The fewest rows a chart is drawn for.
inline constexpr int kChartMinRows = 4;

// The items a chart draws: the first ten rows and, when there are more, "その他" with the sum of
// the minutes of the others.
std::vector<ChartItem> ChartItemsOf(const std::vector<ChartItem>& rows);

int64_t TotalMinutes(const std::vector<ChartItem>& items);

// ---- Pareto chart ----

// The scale maximum for a value: the next of 1, 2, 5 and 10 times a power of ten (10^-3 to 10^8)
// at or above |value|, with the value's sign. None for |value| <= 0.001 or above 10^8.
std::optional<double> RoundUpToScaleStep(double value);

struct ParetoScale {
  int items = 0;       // m
  int64_t max = 0;     // the largest minutes
  int64_t total = 0;   // the sum of the minutes
  double axisMax = 0;  // A: RoundUpToScaleStep(1.2 max)
  double step = 0;     // s = A / 5
  double rowUnit = 0;  // u = (m + 1) / 10
  // The user scale of the box: minutes from -2.5 s to A + s, rows from -2 u to m + 1 + 2 u.
  double left = 0, top = 0, right = 0, bottom = 0;
};

// None when the items give no scale (their minutes are all 0).
std::optional<ParetoScale> ParetoScaleOf(const std::vector<ChartItem>& items);

// The positions x = 0, s, 2 s, ... up to A (grid lines and minutes labels).
std::vector<double> ParetoMinuteTicks(const ParetoScale& scale);
// The positions x = 0, A / 10, ... up to A (the percentage scale 0 to 100).
std::vector<double> ParetoPercentTicks(const ParetoScale& scale);
// The cumulative curve: (0, 0), then for item i the cumulative minutes scaled to A, on line i.
std::vector<QPointF> ParetoCurvePoints(const std::vector<ChartItem>& items,
                                       const ParetoScale& scale);

// ---- ring chart ----

// Angles in radians with y downward (clockwise on the screen); 3.14 stands for pi, as the chart
// has always drawn it: the ring starts at -1.57 and closes a little short of a full turn.
inline constexpr double kRingStartAngle = -3.14 / 2;

struct RingSlice {
  double start = 0;  // angle where the slice starts
  double sweep = 0;  // minutes × 6.28 / total
  double share = 0;  // minutes / total
};

// One slice per item, clockwise from the top; empty when the total is 0.
std::vector<RingSlice> RingSlices(const std::vector<ChartItem>& items);

// The fill colour of the ring of key button `keyIndex`.
QColor RingFillColor(int keyIndex);
