/*
 * Draws the Pareto and ring charts on a canvas that records each call, then compares the recorded
 * positions, colours and widths with values worked out by hand. Pareto positions are in chart
 * units, minutes across and rows down, while ring positions are pixels on a box of 400 by 400. The
 * records keep the order of drawing, so several checks pick a call by its index. Where hand values
 * would be awkward, the expected points come from the scale and slice functions of the chart code.
 */
#include "reports/chart_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "reports/chart_fixture.h"

namespace {

using charttest::Drawn;
using charttest::Items;
using charttest::RecordingCanvas;

const QColor kBlack(0, 0, 0);
const QColor kYellow(255, 255, 0);

void ExpectPoint(QPointF got, QPointF want, const std::string& what) {
  EXPECT_NEAR(got.x(), want.x(), 1e-9) << what;
  EXPECT_NEAR(got.y(), want.y(), 1e-9) << what;
}

// The items sum to 200 minutes, which gives an axis end A = 200 with a step s = 40. With m = 4
// rows and u = 0.5 the scale runs from -100 to 240 across and from -1 to 6 down.
TEST(ParetoChart, ScaleBarsFrameAndCurveFor100_60_30_10) {
  RecordingCanvas box;
  ASSERT_EQ(DrawParetoChart(box, Items({100, 60, 30, 10}), "大分類"), ChartOutcome::kDrawn);
  const std::vector<Drawn> scales = box.Of(Drawn::kScale);
  ASSERT_EQ(scales.size(), 1u);
  ExpectPoint(scales[0].a, {-100, -1}, "minutes from -2.5 s, rows from -2 u");
  ExpectPoint(scales[0].b, {240, 6}, "to A + s and m + 1 + 2 u");
  EXPECT_EQ(box.Of(Drawn::kClear).back().color, QColor(Qt::white));

  const std::vector<Drawn> bars = box.Of(Drawn::kFilledBox);
  ASSERT_EQ(bars.size(), 4u);
  const double minutes[] = {100, 60, 30, 10};
  // Bar i is centred on row i + 1 and reaches 0.45 to either side, which leaves a gap of 0.1
  // between neighbours.
  for (int i = 0; i < 4; ++i) {
    ExpectPoint(bars[i].a, {0, i + 1 - 0.45}, "bar start");
    ExpectPoint(bars[i].b, {minutes[i], i + 1 + 0.45}, "bar end");
    EXPECT_EQ(bars[i].color, kYellow);
  }
  // Each bar outlined, then the frame of the plot area, outlines only.
  const std::vector<Drawn> boxes = box.Of(Drawn::kBox);
  ASSERT_EQ(boxes.size(), 5u);
  ExpectPoint(boxes[4].a, {0, 0}, "frame");
  ExpectPoint(boxes[4].b, {200, 5}, "frame");
  for (const Drawn& b : boxes) {
    EXPECT_EQ(b.color, kBlack);
    EXPECT_EQ(b.fill, PictureCanvas::FillStyle::Transparent);
  }

  // Grid lines at every step, then the curve (width 2) and the percentage ticks.
  std::vector<Drawn> lines = box.Of(Drawn::kLine);
  // Six grid lines from 0 to 200 in steps of 40, four curve segments and eleven ticks. The indexes
  // below rely on this order.
  ASSERT_EQ(lines.size(), 6u + 4u + 11u);
  for (int k = 0; k < 6; ++k) {
    ExpectPoint(lines[k].a, {40.0 * k, 0}, "grid line");
    ExpectPoint(lines[k].b, {40.0 * k, 5}, "grid line");
  }
  // Running sums of the items: 100, 160, 190, 200. The last point meets the right edge because the
  // axis ends at the total.
  const QPointF curve[] = {{0, 0}, {100, 1}, {160, 2}, {190, 3}, {200, 4}};
  for (int i = 0; i < 4; ++i) {
    ExpectPoint(lines[6 + i].a, curve[i], "curve");
    ExpectPoint(lines[6 + i].b, curve[i + 1], "curve");
    EXPECT_EQ(lines[6 + i].drawWidth, 2);
  }
  // Ten percent of 200 minutes is 20, so tick k stands at 20 * k. It points up into the plot, as
  // rows grow downward.
  for (int k = 0; k <= 10; ++k) {
    ExpectPoint(lines[10 + k].a, {20.0 * k, 5}, "tick");
    ExpectPoint(lines[10 + k].b, {20.0 * k, 5 - 0.05}, "tick");
    EXPECT_EQ(lines[10 + k].drawWidth, 1);
  }
  const std::vector<Drawn> circles = box.Of(Drawn::kCircle);
  ASSERT_EQ(circles.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    ExpectPoint(circles[i].a, curve[i], "circle");
    EXPECT_DOUBLE_EQ(circles[i].radius, 2) << "s / 20";
    EXPECT_EQ(circles[i].fill, PictureCanvas::FillStyle::Transparent);
  }
}

TEST(ParetoChart, TextsStandBesideTheirBarsAndOverTheirLines) {
  RecordingCanvas box;
  ASSERT_EQ(DrawParetoChart(box, Items({100, 60, 30, 10}), "大分類"), ChartOutcome::kDrawn);
  // Units: 340 minutes and 7 rows over 400 pixels.
  const double xUnit = 340.0 / 400, yUnit = 7.0 / 400;
  // The canvas counts 8 pixels per character and a line height of 13.5 at size 9, both growing
  // with the font size. "B" starts at -8 * 0.85 - 4 = -10.8 minutes.
  const Drawn* b = box.Printed("B");
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->a.x(), -8 * xUnit - 4, 1e-9) << "ends s / 10 left of the plot";
  EXPECT_NEAR(b->a.y(), 2 - 13.5 * yUnit / 2, 1e-9) << "centred on bar 2";
  EXPECT_EQ(b->fontSize, 9);

  const QString minuteLabels[] = {"", "40", "80", "120", "160", "200"};
  int k = 0;
  for (const Drawn& d : box.Of(Drawn::kPrint)) {
    // Percentages have the same font size but stand at or below row 0. The "(分)" unit also stands
    // above the plot and is skipped because it comes after the sixth minute label.
    if (d.fontSize != 7 || d.a.y() >= 0 || k >= 6) continue;
    EXPECT_EQ(d.text, minuteLabels[k]);
    const double width = minuteLabels[k].size() * 8 * 7.0 / 9 * xUnit;
    EXPECT_NEAR(d.a.x(), 40.0 * k - width / 2, 1e-9) << "centred over its grid line";
    EXPECT_NEAR(d.a.y(), -10.5 * yUnit, 1e-9) << "just above the plot";
    ++k;
  }
  EXPECT_EQ(k, 6);
  const Drawn* minutesUnit = box.Printed("(分)");
  ASSERT_TRUE(minutesUnit);
  // Two lines of 10.5 pixels up, so the unit sits one line above the minute labels.
  ExpectPoint(minutesUnit->a, {200, -21 * yUnit}, "(分)");

  const Drawn* hundred = box.Printed(" 100");
  ASSERT_TRUE(hundred);
  // Three characters are counted although the text has four: the leading space takes no part in
  // the centring.
  EXPECT_NEAR(hundred->a.x(), 200 - 3 * 8 * 7.0 / 9 * xUnit / 2, 1e-9)
      << "100 stands under the right edge, centred on its digits";
  EXPECT_NEAR(hundred->a.y(), 5, 1e-9);
  ASSERT_TRUE(box.Printed(" 0"));
  const Drawn* percentUnit = box.Printed("(％)");
  ASSERT_TRUE(percentUnit);
  ExpectPoint(percentUnit->a, {200, 5 + 10.5 * yUnit}, "(％)");

  const Drawn* title = box.Printed("大分類");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->fontSize, 12);
  ExpectPoint(title->a, {100 - 3 * 8 * 12.0 / 9 * xUnit / 2, -2 * 18 * yUnit}, "title");
}

// Ten items is the last case without a merged bar. With 11, "その他" holds a single item of 30
// minutes; with 25 it holds 15 * 30 = 450 and is the longest bar, yet it keeps the bottom row.
TEST(ParetoChart, ElevenItemsOrMoreEndInOthersAtTheBottom) {
  for (int rows : {10, 11, 25}) {
    std::vector<ChartItem> items;
    for (int i = 1; i <= rows; ++i) items.push_back({QString::number(i), 30});
    RecordingCanvas box;
    ASSERT_EQ(DrawParetoChart(box, items, "ノクタ"), ChartOutcome::kDrawn);
    const std::vector<Drawn> bars = box.Of(Drawn::kFilledBox);
    ASSERT_EQ(int(bars.size()), std::min(rows, 11)) << rows;
    if (rows == 10) {
      EXPECT_FALSE(box.Printed("その他"));
      continue;
    }
    const Drawn* others = box.Printed("その他");
    ASSERT_TRUE(others) << rows;
    EXPECT_NEAR(bars.back().b.x(), 30.0 * (rows - 10), 1e-9) << "the sum of items 11 on";
    EXPECT_NEAR(bars.back().a.y(), 11 - 0.45, 1e-9) << "drawn at the bottom";
    // The curve ends on the right edge of the plot, on the last item's line.
    const std::vector<Drawn> circles = box.Of(Drawn::kCircle);
    // The scale is taken from the merged items, the same list the chart draws, so its rows match
    // the 11 bars.
    const ParetoScale scale = *ParetoScaleOf(ChartItemsOf(items));
    ExpectPoint(circles.back().a, {scale.axisMax, 11}, "last point");
  }
}

// Four rows are the least either chart accepts, and four rows of zero are refused as well, since a
// total of 0 leaves nothing to take shares of. The box is still cleared, in a different colour for
// each chart.
TEST(ChartRefusals, FewerThanFourRowsOrNoMinutesDrawNothingButTheClearedBox) {
  const struct {
    std::vector<ChartItem> rows;
    ChartOutcome outcome;
  } cases[] = {
      {Items({100, 60, 30}), ChartOutcome::kTooFewItems},
      {{}, ChartOutcome::kTooFewItems},
      {Items({0, 0, 0, 0}), ChartOutcome::kNoWorkingTime},
  };
  for (const auto& c : cases) {
    RecordingCanvas pareto;
    EXPECT_EQ(DrawParetoChart(pareto, c.rows, "大分類"), c.outcome);
    RecordingCanvas ring;
    EXPECT_EQ(DrawRingChart(ring, c.rows, "大分類", 1), c.outcome);
    for (const RecordingCanvas* box : {&pareto, &ring}) {
      for (const Drawn& d : box->calls) {
        EXPECT_TRUE(d.kind == Drawn::kClear || d.kind == Drawn::kPixelScale) << int(d.kind);
      }
    }
    EXPECT_EQ(pareto.Of(Drawn::kClear).back().color, QColor(Qt::white));
    EXPECT_EQ(ring.Of(Drawn::kClear).back().color, QColor(255, 255, 192));
  }
  RecordingCanvas four;
  EXPECT_EQ(DrawParetoChart(four, Items({1, 1, 1, 1}), "大分類"), ChartOutcome::kDrawn);
  EXPECT_EQ(four.Of(Drawn::kFilledBox).size(), 4u);
}

TEST(RingChart, FourEqualItemsHaveBoundariesAtTopRightBottomLeftAndLabelsOf25) {
  RecordingCanvas box;
  ASSERT_EQ(DrawRingChart(box, Items({60, 60, 60, 60}), "中分類", 2), ChartOutcome::kDrawn);
  EXPECT_TRUE(box.Of(Drawn::kScale).empty()) << "drawn in pixels";
  const double c = 200, r = 400 / 3.5;
  const std::vector<Drawn> lines = box.Of(Drawn::kLine);
  ASSERT_EQ(lines.size(), 4u);
  // Quarter turns from the top, clockwise because y grows downward. The angles are rounded to two
  // decimals, so the first boundary ends 114.3 * cos(1.57) = 0.09 pixels off the centre line, just
  // within the 0.1 allowed below.
  const double angles[] = {-1.57, 0, 1.57, 3.14};
  for (int i = 0; i < 4; ++i) {
    const double t = angles[i];
    ExpectPoint(lines[i].a, {c + 0.5 * r * std::cos(t), c + 0.5 * r * std::sin(t)}, "inner");
    ExpectPoint(lines[i].b, {c + r * std::cos(t), c + r * std::sin(t)}, "outer");
  }
  // Top, right, bottom, left, to the pixel.
  EXPECT_NEAR(lines[0].b.x(), c, 0.1);
  EXPECT_NEAR(lines[0].b.y(), c - r, 0.1);
  EXPECT_NEAR(lines[1].b.x(), c + r, 0.1);
  EXPECT_NEAR(lines[2].b.y(), c + r, 0.1);
  EXPECT_NEAR(lines[3].b.x(), c - r, 0.1);

  // Labels: right of their anchor where the boundary lies right of the centre, else left of it.
  const double w = 5 * 8;
  const QString names[] = {"A 25%", "B 25%", "C 25%", "D 25%"};
  for (int i = 0; i < 4; ++i) {
    const Drawn* label = box.Printed(names[i]);
    ASSERT_TRUE(label) << i;
    const double ax = c + 0.7 * r * std::cos(angles[i]);
    const double ay = c + 0.7 * r * std::sin(angles[i]);
    // The cosine of 1.57 is slightly above zero, so the bottom label still counts as right of the
    // centre. Just the fourth label is moved left by its full width of 40 pixels.
    ExpectPoint(label->a, {i == 3 ? ax - w : ax, ay}, names[i].toStdString());
    EXPECT_EQ(label->fontSize, 9);
    EXPECT_FALSE(label->bold);
  }
  EXPECT_GT(box.Printed("A 25%")->a.x(), c) << "the first label starts above the centre";

  // Until the first label the circles are filled with the key's colour; after it, outlines.
  const std::vector<Drawn> circles = box.Of(Drawn::kCircle);
  // Two circles for each of the four slices, the outer one with radius r before the inner one with
  // half of it.
  ASSERT_EQ(circles.size(), 8u);
  EXPECT_DOUBLE_EQ(circles[0].radius, r);
  EXPECT_DOUBLE_EQ(circles[1].radius, 0.5 * r);
  EXPECT_EQ(circles[0].fill, PictureCanvas::FillStyle::Solid);
  EXPECT_EQ(circles[0].fillColor, QColor(215, 255, 215));
  EXPECT_EQ(circles[0].drawWidth, 3);
  EXPECT_EQ(circles[2].fill, PictureCanvas::FillStyle::Transparent);

  const Drawn* title = box.Printed("中分類");
  ASSERT_TRUE(title);
  EXPECT_TRUE(title->bold);
  EXPECT_EQ(title->fontSize, 11);
  EXPECT_EQ(title->color, QColor(0, 0, 255));
  ExpectPoint(title->a, {c - 3 * 8 * 11.0 / 9 / 2, c - 1.5 * 11 / 2}, "title centred");
}

// The limit itself is excluded: 20 of 1000 minutes is exactly 2 % and gets no label, 21 of 1000
// does. The comparison is made before rounding, as both would read "2%".
TEST(RingChart, OnlySlicesAboveTwoPercentAreLabelled) {
  RecordingCanvas exactly;
  DrawRingChart(exactly, Items({500, 300, 180, 20}), "大分類", 1);
  EXPECT_EQ(exactly.Of(Drawn::kPrint).size(), 3u + 1u) << "three labels and the title";
  EXPECT_FALSE(exactly.Printed("D 2%"));
  RecordingCanvas above;
  DrawRingChart(above, Items({490, 300, 189, 21}), "大分類", 1);
  EXPECT_TRUE(above.Printed("D 2%")) << "2.1 % shows rounded";
}

// Each small slice is 3 % of 1000 minutes, enough for a label, so five labels and the title are
// printed.
TEST(RingChart, LabelsOfCloseAnchorsStepUpward) {
  RecordingCanvas box;
  // Small slices at the end of the ring lie close together near the top.
  DrawRingChart(box, Items({880, 30, 30, 30, 30}), "大分類", 1);
  const std::vector<Drawn> labels = box.Of(Drawn::kPrint);
  ASSERT_EQ(labels.size(), 6u);
  const std::vector<RingSlice> slices = RingSlices(Items({880, 30, 30, 30, 30}));
  const double r = 400 / 3.5;
  double previousOffset = 0;
  // The offset is measured from each label's own anchor, so it shows the extra shift and not the
  // curve of the ring. It starts from 0, so label 2 must already stand above its anchor, and
  // labels 3 and 4 higher still above theirs.
  for (int i = 2; i < 5; ++i) {
    const double ay = 200 + 0.7 * r * std::sin(slices[std::size_t(i)].start);
    const double offset = labels[std::size_t(i)].a.y() - ay;
    EXPECT_LT(offset, previousOffset) << "label " << i << " moves further up";
    previousOffset = offset;
  }
}

}  // namespace
