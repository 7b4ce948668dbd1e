/*
 * Turns the texts of the analysis grid into the numbers the charts are drawn from. The row
 * SummaryRow finds goes into ChartKeyCaptions and ChartTableRows, which read the key names and one
 * key's block below it. ChartTableItems reads the chart data table back as items, from which the
 * Pareto scale and curve and the ring slices are computed. Nothing is kept between calls, so ticks
 * and curve need the scale made from the same items.
 */
#include "reports/chart_numbers.h"

#include <cmath>

#include "platform/grid_model.h"

namespace {

const QString kSummary = QStringLiteral("集計結果");
const QString kBlockHeader = QStringLiteral("項目1");
const QString kStartTimeKey = QStringLiteral("開始時刻");
const QString kTotal = QStringLiteral("合計");

// A column past the last reads as empty; the row is not checked, so callers stay below rows().
QString Cell(const grid_detail::GridStore& grid, int row, int col) {
  return col < grid.cols() ? grid.Text(row, col) : QString();
}

}  // namespace

std::optional<int> SummaryRow(const grid_detail::GridStore& analysis) {
  for (int r = 1; r < analysis.rows(); ++r) {
    if (Cell(analysis, r, 1) == kSummary) return r;
  }
  return std::nullopt;
}

std::vector<QString> ChartKeyCaptions(const grid_detail::GridStore& analysis, int summaryRow,
                                      int buttons) {
  std::vector<QString> captions;
  for (int r = summaryRow + 1; r < analysis.rows() && int(captions.size()) < buttons; ++r) {
    const QString& text = Cell(analysis, r, 1);
    if (text.isEmpty() || text == kBlockHeader || text == kStartTimeKey) continue;
    captions.push_back(text);
  }
  return captions;
}

std::vector<ChartTableRow> ChartTableRows(const grid_detail::GridStore& analysis, int summaryRow,
                                          const QString& key) {
  int first = -1;
  for (int r = summaryRow + 1; r < analysis.rows(); ++r) {
    if (Cell(analysis, r, 1) == key) {
      first = r;
      break;
    }
  }
  // An empty key would match the first row whose column 1 is empty, so it yields no rows.
  if (first < 0 || key.isEmpty()) return {};
  // Every value row names its item ("空欄" for none): the first row without one closes the block.
  int end = first;
  while (end < analysis.rows() && !Cell(analysis, end, 2).isEmpty()) ++end;
  int last = end - 1;  // the block's own total row
  // With A, B and 合計 in rows 5 to 7, last is 7 and rows 5 and 6 are returned; a block without a
  // total keeps its last row.
  if (last >= first && Cell(analysis, last, 2) != kTotal) last = end;
  std::vector<ChartTableRow> rows;
  // A key row without an item gives last = first - 1, and -1 as a size would be huge.
  rows.reserve(std::size_t(std::max(0, last - first)));
  for (int r = first; r < last; ++r) {
    rows.push_back({Cell(analysis, r, 2), Cell(analysis, r, 3), Cell(analysis, r, 4)});
  }
  return rows;
}

int64_t ChartMinutes(const QString& text) {
  QString digits = text.trimmed();
  // toLongLong rejects group separators, so "1,234" would read 0 with its comma left in.
  digits.remove(u',');
  bool ok = false;
  const qlonglong value = digits.toLongLong(&ok);
  return ok ? int64_t(value) : 0;
}

std::vector<ChartItem> ChartTableItems(const grid_detail::GridStore& table) {
  std::vector<ChartItem> items;
  for (int r = 1; r < table.rows(); ++r) {
    items.push_back({Cell(table, r, 1), ChartMinutes(Cell(table, r, 2))});
  }
  return items;
}

std::vector<ChartItem> ChartItemsOf(const std::vector<ChartItem>& rows) {
  if (int(rows.size()) <= kChartMaxItems) return rows;
  // Twelve rows give eleven items, その他 holding rows 11 and 12. Nothing is sorted here: the order
  // of the rows decides which are merged.
  std::vector<ChartItem> items(rows.begin(), rows.begin() + kChartMaxItems);
  ChartItem others{QStringLiteral("その他"), 0};
  for (std::size_t i = kChartMaxItems; i < rows.size(); ++i) others.minutes += rows[i].minutes;
  items.push_back(others);
  return items;
}

int64_t TotalMinutes(const std::vector<ChartItem>& items) {
  int64_t total = 0;
  for (const ChartItem& item : items) total += item.minutes;
  return total;
}

std::optional<double> RoundUpToScaleStep(double value) {
  const double sign = value < 0 ? -1 : 1;
  const double a = std::abs(value);
  const double factors[] = {1, 2, 5, 10};
  for (int n = -3; n <= 7; ++n) {
    const double power = std::pow(10.0, n);
    for (int c = 0; c < 3; ++c) {
      // 540 falls between 5 and 10 times 100 and gives 1000. The lower end is excluded, so exactly
      // 500 stays 500.
      if (factors[c] * power < a && a <= factors[c + 1] * power)
        return sign * factors[c + 1] * power;
    }
  }
  return std::nullopt;
}

std::optional<ParetoScale> ParetoScaleOf(const std::vector<ChartItem>& items) {
  ParetoScale s;
  s.items = int(items.size());
  s.max = -9999;
  for (const ChartItem& item : items) s.max = std::max(s.max, item.minutes);
  s.total = TotalMinutes(items);
  if (items.empty() || s.total <= 0 || s.max <= 0) return std::nullopt;
  // A maximum of 450 in five items gives 540, so axisMax is 1000, step 200, rowUnit 0.6, left
  // -500, right 1200, top -1.2 and bottom 7.2.
  const std::optional<double> axisMax = RoundUpToScaleStep(1.2 * double(s.max));
  if (!axisMax) return std::nullopt;
  s.axisMax = *axisMax;
  s.step = s.axisMax / 5;
  s.rowUnit = (s.items + 1) / 10.0;
  s.left = -2.5 * s.step;
  s.right = s.axisMax + s.step;
  s.top = -2 * s.rowUnit;
  s.bottom = s.items + 1 + 2 * s.rowUnit;
  return s;
}

namespace {
// 0, step, 2 step, ... while at most `last`; counted, so that the last one is not lost to
// rounding.
std::vector<double> Ticks(double step, double last) {
  std::vector<double> ticks;
  for (int k = 0; k * step <= last * (1 + 1e-9); ++k) ticks.push_back(k * step);
  return ticks;
}
}  // namespace

std::vector<double> ParetoMinuteTicks(const ParetoScale& scale) {
  return Ticks(scale.step, scale.axisMax);
}

std::vector<double> ParetoPercentTicks(const ParetoScale& scale) {
  return Ticks(scale.axisMax / 10, scale.axisMax);
}

std::vector<QPointF> ParetoCurvePoints(const std::vector<ChartItem>& items,
                                       const ParetoScale& scale) {
  std::vector<QPointF> points{{0, 0}};
  // Four items of 50 with axisMax 100 give k = 0.5 and x = 25, 50, 75, 100: the curve ends at the
  // axis maximum.
  const double k = scale.axisMax / double(scale.total);
  int64_t c = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    c += items[i].minutes;
    points.emplace_back(double(c) * k, double(i + 1));
  }
  return points;
}

std::vector<RingSlice> RingSlices(const std::vector<ChartItem>& items) {
  const int64_t total = TotalMinutes(items);
  if (total <= 0) return {};
  std::vector<RingSlice> slices;
  double t = kRingStartAngle;
  for (const ChartItem& item : items) {
    RingSlice slice;
    slice.start = t;
    slice.sweep = double(item.minutes) * 6.28 / double(total);
    slice.share = double(item.minutes) / double(total);
    slices.push_back(slice);
    t += slice.sweep;
  }
  return slices;
}

QColor RingFillColor(int keyIndex) {
  const int k = keyIndex;
  // Key 3 gives the green (195, 255, 195), key 7 the yellow (255, 255, 115).
  if (k >= 0 && k <= 5) return QColor(255 - 20 * k, 255, 255 - 20 * k);
  return QColor(255, 255, std::clamp(255 - 20 * k, 0, 255));
}
