/*
 * Draws two charts of working minutes per item onto a canvas: a Pareto chart with bars and a
 * cumulative curve, and a ring chart with percentages. Both first reset the canvas, then check the
 * row count, and only then derive items and geometry, so an outcome other than kDrawn leaves a
 * blank box and not an old chart. Font, scale, fill and line width are state of the canvas, so
 * each must be set before the measuring or drawing that relies on it.
 */
#include "reports/chart_drawing.h"

#include <cmath>

#include "core/picture_canvas.h"
#include "platform/units.h"
#include "reports/item_analysis.h"

namespace {

const QColor kBlack{0, 0, 0};

// A scale position as the minutes labels print it: "##,###", nothing for 0.
QString MinutesLabel(double x) {
  // In the default rounding mode a half goes to the even neighbour: 12.5 prints as 12 and 13.5 as
  // 14.
  return FormatThousands(int64_t(std::nearbyint(x)));
}

}  // namespace

ChartOutcome DrawParetoChart(PictureCanvas& box, const std::vector<ChartItem>& tableRows,
                             const QString& title) {
  box.SetPixelScale();
  box.Clear(Qt::white);
  box.SetFill(PictureCanvas::FillStyle::Transparent, Qt::white);
  box.SetForeColor(kBlack);
  box.SetDrawWidth(1);
  if (int(tableRows.size()) < kChartMinRows) return ChartOutcome::kTooFewItems;

  const std::vector<ChartItem> items = ChartItemsOf(tableRows);
  const std::optional<ParetoScale> found = ParetoScaleOf(items);
  if (!found) return ChartOutcome::kNoWorkingTime;
  const ParetoScale& sc = *found;
  const double m = sc.items;
  const double A = sc.axisMax;
  const double s = sc.step;
  const double u = sc.rowUnit;

  box.Clear(Qt::white);
  box.SetFont(9, false);
  // From here on x counts minutes and y counts rows, item i lying at y = i. Text sizes are
  // combined with these units, so they have to be measured after this call.
  box.SetScale(sc.left, sc.top, sc.right, sc.bottom);
  box.SetDrawWidth(1);

  for (int i = 1; i <= sc.items; ++i) {
    const QString& name = items[std::size_t(i - 1)].name;
    const QSizeF size = box.TextSize(name);
    // Right-aligned: each name ends a tenth of a step left of the axis and is centred on its bar.
    box.Print({-size.width() - s / 10, i - size.height() / 2}, name);
  }
  const std::vector<double> minuteTicks = ParetoMinuteTicks(sc);
  for (double x : minuteTicks) box.Line({x, 0}, {x, m + 1}, kBlack);
  for (int i = 1; i <= sc.items; ++i) {
    // Item 3 gets a bar from 2.55 to 3.45, which leaves a tenth of a row between neighbouring
    // bars.
    const QPointF from(0, i - 0.45);
    const QPointF to(double(items[std::size_t(i - 1)].minutes), i + 0.45);
    box.FilledBox(from, to, kParetoBarColor);
    box.Box(from, to, kBlack);
  }
  box.Box({0, 0}, {A, m + 1}, kBlack);

  box.SetFont(7, false);
  double labelHeight = 0;
  for (double x : minuteTicks) {
    const QString label = MinutesLabel(x);
    const QSizeF size = box.TextSize(label);
    labelHeight = size.height();
    box.Print({x - size.width() / 2, -labelHeight}, label);
  }
  // The unit stands one label height above the tick labels, so it does not run into the last of
  // them.
  box.Print({A, -2 * labelHeight}, QStringLiteral("(分)"));

  const std::vector<QPointF> curve = ParetoCurvePoints(items, sc);
  const double radius = s / 20;
  // The curve needs at least one point, since front() on an empty vector is undefined.
  box.Circle(curve.front(), radius, kBlack);
  for (std::size_t i = 1; i < curve.size(); ++i) {
    box.SetDrawWidth(2);
    box.Line(curve[i - 1], curve[i], kBlack);
    box.SetDrawWidth(1);
    box.Circle(curve[i], radius, kBlack);
  }

  const std::vector<double> percentTicks = ParetoPercentTicks(sc);
  double percentHeight = box.TextSize(QString()).height();
  for (std::size_t k = 0; k < percentTicks.size(); ++k) {
    const double x = percentTicks[k];
    const QString digits = QString::number(k * 10);
    // Printed numbers keep a blank for the sign; they are centred on their digits.
    const QString label = u' ' + digits;
    const double width = box.TextSize(digits).width();
    percentHeight = box.TextSize(label).height();
    box.Print({x - width / 2, m + 1}, label);
    box.Line({x, m + 1}, {x, m + 1 - u / 10}, kBlack);
  }
  box.Print({A, m + 1 + percentHeight}, QStringLiteral("(％)"));

  box.SetFont(12, false);
  // Measured after the font change, because both the centring and the distance above the chart
  // depend on the 12-point size.
  const QSizeF titleSize = box.TextSize(title);
  box.Print({A / 2 - titleSize.width() / 2, -2 * titleSize.height()}, title);
  return ChartOutcome::kDrawn;
}

ChartOutcome DrawRingChart(PictureCanvas& box, const std::vector<ChartItem>& tableRows,
                           const QString& title, int keyIndex) {
  box.SetPixelScale();
  box.Clear(kRingBackground);
  box.SetDrawWidth(1);
  box.SetFill(PictureCanvas::FillStyle::Solid, RingFillColor(keyIndex));
  const double cx = box.ScaleWidth() / 2;
  const double cy = box.ScaleHeight() / 2;
  // In a box 350 pixels high the ring has radius 100, its hole 50, and the labels are anchored at
  // 70 from the centre.
  const double r = box.ScaleHeight() / 3.5;
  const double inner = 0.5 * r;
  const double labelRadius = 0.7 * r;
  if (int(tableRows.size()) < kChartMinRows) return ChartOutcome::kTooFewItems;

  const std::vector<ChartItem> items = ChartItemsOf(tableRows);
  const std::vector<RingSlice> slices = RingSlices(items);
  if (slices.empty()) return ChartOutcome::kNoWorkingTime;
  const int64_t total = TotalMinutes(items);
  box.Clear(kRingBackground);

  const auto at = [&](double t, double d) {
    // The angle is in radians; 0 points right and, as pixel rows count downwards, growing angles
    // turn clockwise.
    return QPointF(cx + d * std::cos(t), cy + d * std::sin(t));
  };
  const QPointF centre(cx, cy);
  PictureCanvas::FillStyle fill = PictureCanvas::FillStyle::Solid;
  // No anchor lies higher than 0.3 of the box height (0.5 - 0.7 / 3.5), so the first label is
  // shifted only in a box very low for its text.
  double previousAnchor = 0;
  double offset = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Slices are matched to items by index, so RingSlices has to give one slice for each item, in
    // the same order.
    const double t = slices[i].start;
    box.SetForeColor(kBlack);
    const QPointF outerPoint = at(t, r);
    const QPointF innerPoint = at(t, inner);
    const QPointF anchor = at(t, labelRadius);

    box.SetDrawWidth(3);
    box.SetFill(fill, RingFillColor(keyIndex));
    box.Circle(centre, r, kBlack);
    box.Circle(centre, inner, kBlack);
    box.SetDrawWidth(1);
    box.Line(innerPoint, outerPoint, kBlack);

    box.SetFont(9, false);
    const QString label = items[i].name + u' ' + FormatPercent(items[i].minutes, total);
    const QSizeF size = box.TextSize(label);
    // Labels on the right half start at their anchor and those on the left end there, so both run
    // outwards from the hole.
    const double left = outerPoint.x() > cx ? anchor.x() : anchor.x() - size.width();
    // Labels whose anchors nearly share a height would overlap: each such one, and every later
    // one, moves up by half a text height more.
    if (std::abs(anchor.y() - previousAnchor) < size.height()) offset -= size.height() / 2;
    // A slice of 2 percent or less gets its dividing line but no label, though its anchor still
    // counts in the overlap test of the next one.
    if (slices[i].share > 0.02) {
      // From the first label on the circles are outlines only and cover nothing drawn before.
      fill = PictureCanvas::FillStyle::Transparent;
      box.SetFill(fill, PaletteColor(kPaletteBrightWhite));
      box.SetForeColor(kBlack);
      box.Print({left, anchor.y() + offset}, label);
    }
    previousAnchor = anchor.y();
  }

  box.SetFont(11, true);
  box.SetForeColor(kRingTitleColor);
  const QSizeF titleSize = box.TextSize(title);
  // The title is centred in the hole and drawn last, so no circle can cover it.
  box.Print({cx - titleSize.width() / 2, cy - titleSize.height() / 2}, title);
  return ChartOutcome::kDrawn;
}
