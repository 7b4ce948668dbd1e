/*
 * Checks the arithmetic behind the two charts without drawing anything: rounding to axis steps,
 * folding a long list into at most eleven items, the Pareto scale with its ticks and curve, the
 * ring's angles and colours, and finding a key's rows in an analysis grid. The number tests feed
 * short lists straight into the functions. The grid tests build an analysis from the fixture's
 * blocks, look up its summary row (12 in that layout) and pass that row on to the functions that
 * read captions and table rows.
 */
#include "reports/chart_numbers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/grid_model.h"
#include "reports/chart_fixture.h"

namespace {

using charttest::Items;

// Results are 1, 2 or 5 times a power of ten, and a value already on a step stays there: 100 gives
// 100, 101 gives 200. Rounding goes away from zero, so -30 gives -50. Magnitudes of 0.001 and
// less, or above 1e8, have no result.
TEST(RoundUpToScaleStep, GivesTheNextOneTwoOrFiveStepWithTheSign) {
  const struct {
    double value;
    std::optional<double> scale;
  } cases[] = {
      {120, 200},  {100, 100},   {101, 200},      {2.4, 5},       {-30, -50},     {1, 1},
      {1.0001, 2}, {2, 2},       {3, 5},          {5, 5},         {5.5, 10},      {10, 10},
      {12, 20},    {1200, 2000}, {0.0011, 0.002}, {0.002, 0.002}, {0.004, 0.005}, {99'999'999, 1e8},
      {1e8, 1e8},  {-0.7, -1},   {0.001, {}},     {0, {}},        {-0.0005, {}},  {1.0000001e8, {}},
      {1e9, {}},
  };
  for (const auto& c : cases) {
    const std::optional<double> got = RoundUpToScaleStep(c.value);
    ASSERT_EQ(got.has_value(), c.scale.has_value()) << c.value;
    // The tolerance is relative to the step, so 0.002 and 1e8 are held to the same precision.
    if (got) {
      EXPECT_NEAR(*got, *c.scale, std::abs(*c.scale) * 1e-12) << c.value;
    }
  }
}

TEST(ChartItems, TenRowsStayAndMoreEndInOneOthersItem) {
  std::vector<ChartItem> rows;
  // Item i has 30 - i minutes: item 10 has 20, item 11 has 19 and item 25 has 5.
  for (int i = 1; i <= 25; ++i) rows.push_back({QString::number(i), 30 - i});  // 29 .. 5
  const auto first = [&](int n) { return std::vector<ChartItem>(rows.begin(), rows.begin() + n); };

  const std::vector<ChartItem> ten = ChartItemsOf(first(10));
  ASSERT_EQ(ten.size(), 10u);
  EXPECT_EQ(ten.back().name, QStringLiteral("10"));

  const std::vector<ChartItem> eleven = ChartItemsOf(first(11));
  // A single row too many is already folded: the count stays at 11, but the last item loses its
  // own name.
  ASSERT_EQ(eleven.size(), 11u);
  EXPECT_EQ(eleven[10].name, QStringLiteral("その他"));
  EXPECT_EQ(eleven[10].minutes, 19);

  const std::vector<ChartItem> all = ChartItemsOf(rows);
  ASSERT_EQ(all.size(), 11u);
  EXPECT_EQ(all[9].name, QStringLiteral("10"));
  EXPECT_EQ(all[10].name, QStringLiteral("その他"));
  // Fifteen items averaging 12 minutes make 180. With the 245 of items 1 to 10 the total stays at
  // 425.
  EXPECT_EQ(all[10].minutes, (19 + 5) * 15 / 2) << "items 11 to 25";
  EXPECT_EQ(TotalMinutes(all), TotalMinutes(rows));
  // The others outweigh the largest item: the scale follows them.
  const std::optional<ParetoScale> scale = ParetoScaleOf(all);
  ASSERT_TRUE(scale);
  // max is the folded 180 and not the 29 of the first item; axisMax is the total of 425 rounded up
  // to 500.
  EXPECT_EQ(scale->max, 180);
  EXPECT_DOUBLE_EQ(scale->axisMax, 500);
}

TEST(ChartItems, MinutesTextsReadAsTheAnalysisWritesThem) {
  const struct {
    const char* text;
    int64_t minutes;
  } cases[] = {{"1,234", 1234}, {"", 0}, {" 60 ", 60}, {"12,345,678", 12345678}, {"abc", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(ChartMinutes(QString::fromUtf8(c.text)), c.minutes) << c.text;

  // Names come from column 1 and minutes from column 2, below a header row. Row 2 has no minutes
  // text, which counts as 0 and does not drop the item.
  grid_detail::GridStore table;
  table.SetCols(4);
  table.SetRows(3);
  table.SetText(1, 1, "会議");
  table.SetText(1, 2, "1,500");
  table.SetText(2, 1, "休憩");
  const std::vector<ChartItem> items = ChartTableItems(table);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].name, QStringLiteral("会議"));
  EXPECT_EQ(items[0].minutes, 1500);
  EXPECT_EQ(items[1].minutes, 0);
}

TEST(ParetoNumbers, ScaleTicksAndCurveFor100_60_30_10) {
  const std::vector<ChartItem> items = Items({100, 60, 30, 10});
  const std::optional<ParetoScale> s = ParetoScaleOf(items);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->max, 100);
  EXPECT_EQ(s->total, 200);
  EXPECT_DOUBLE_EQ(s->axisMax, 200);
  EXPECT_DOUBLE_EQ(s->step, 40);
  EXPECT_DOUBLE_EQ(s->rowUnit, 0.5);
  EXPECT_DOUBLE_EQ(s->left, -100);
  EXPECT_DOUBLE_EQ(s->right, 240);
  EXPECT_DOUBLE_EQ(s->top, -1);
  EXPECT_DOUBLE_EQ(s->bottom, 6);
  EXPECT_EQ(ParetoMinuteTicks(*s), (std::vector<double>{0, 40, 80, 120, 160, 200}));
  const std::vector<double> percent = ParetoPercentTicks(*s);
  ASSERT_EQ(percent.size(), 11u) << "0 to 100 % in steps of 10";
  EXPECT_DOUBLE_EQ(percent.back(), 200);
  const std::vector<QPointF> curve = ParetoCurvePoints(items, *s);
  // Point n lies at row n and at the sum of the first n items: 100, 100 + 60 = 160, 190, 200.
  const std::vector<QPointF> expected{{0, 0}, {100, 1}, {160, 2}, {190, 3}, {200, 4}};
  ASSERT_EQ(curve.size(), expected.size());
  for (std::size_t i = 0; i < curve.size(); ++i) {
    EXPECT_DOUBLE_EQ(curve[i].x(), expected[i].x()) << i;
    EXPECT_DOUBLE_EQ(curve[i].y(), expected[i].y()) << i;
  }
}

TEST(ParetoNumbers, ThousandsOfMinutesAndNoMinutesAtAll) {
  const std::optional<ParetoScale> s = ParetoScaleOf(Items({1000, 500, 300, 100}));
  ASSERT_TRUE(s);
  // The total of 1900 is rounded up to 2000.
  EXPECT_DOUBLE_EQ(s->axisMax, 2000);
  EXPECT_DOUBLE_EQ(ParetoMinuteTicks(*s).back(), 2000);
  EXPECT_FALSE(ParetoScaleOf(Items({0, 0, 0, 0}))) << "no scale, never a division by zero";
  EXPECT_FALSE(ParetoScaleOf({}));
  EXPECT_TRUE(RingSlices(Items({0, 0, 0, 0})).empty());
}

TEST(RingNumbers, FourEqualItemsStartAtTopRightBottomLeft) {
  const std::vector<RingSlice> slices = RingSlices(Items({60, 60, 60, 60}));
  ASSERT_EQ(slices.size(), 4u);
  // Angles are in radians from the right-hand side, so the first slice begins a quarter turn
  // earlier, at the top. A share of 0.25 of 6.28 gives the sweep of 1.57.
  const double starts[] = {-1.57, 0, 1.57, 3.14};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(slices[i].start, starts[i], 1e-12) << i;
    EXPECT_NEAR(slices[i].sweep, 1.57, 1e-12);
    EXPECT_DOUBLE_EQ(slices[i].share, 0.25);
  }
  // 3.14 stands for pi: the ring closes at 4.71, a little short of a full turn.
  EXPECT_NEAR(slices[3].start + slices[3].sweep, 4.71, 1e-12);
}

TEST(RingNumbers, FillColourFollowsTheKeyButton) {
  const QColor expected[] = {{235, 255, 235}, {215, 255, 215}, {195, 255, 195}, {175, 255, 175},
                             {155, 255, 155}, {255, 255, 135}, {255, 255, 115}};
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(RingFillColor(k), expected[k - 1]) << k;
}

class AnalysisGridReading : public ::testing::Test {
 protected:
  void Fill(const std::vector<charttest::KeyBlock>& blocks, bool withSummary = true) {
    charttest::FillRows(grid, charttest::AnalysisRows(blocks, withSummary));
  }
  grid_detail::GridStore grid;
};

TEST_F(AnalysisGridReading, SevenKeyCaptionsWithoutTheStartTime) {
  Fill(charttest::EightKeys());
  const std::optional<int> summary = SummaryRow(grid);
  ASSERT_EQ(summary, 12);
  const std::vector<QString> captions = ChartKeyCaptions(grid, *summary);
  EXPECT_EQ(captions, (std::vector<QString>{"大分類", "中分類", "ノクタ", "プロジェクト", "提出先",
                                            "勤務形態", "提出納期"}));
}

TEST_F(AnalysisGridReading, AKeysRowsEndAtItsOwnTotalRowEvenPastAnItemNamed合計) {
  std::vector<charttest::KeyBlock> blocks = charttest::EightKeys();
  // The total is 550, so 300 minutes are 54.5 % and read 55%. The second item has the same text in
  // the same column as the block's total row, so that text alone cannot mark the end of the block.
  blocks[3].values = {{"PJ-A", 300}, {"合計", 200}, {"PJ-B", 0}, {"PJ-C", 50}};
  Fill(blocks);
  const std::vector<ChartTableRow> rows = ChartTableRows(grid, 12, "プロジェクト");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].item, QStringLiteral("PJ-A"));
  EXPECT_EQ(rows[0].minutes, QStringLiteral("300"));
  EXPECT_EQ(rows[0].share, QStringLiteral("55%"));
  EXPECT_EQ(rows[1].item, QStringLiteral("合計"));
  EXPECT_EQ(rows[2].minutes, QString()) << "0 minutes as the analysis wrote them";
  EXPECT_EQ(rows[3].item, QStringLiteral("PJ-C"));
  // The next key starts after the empty row, untouched by the previous block.
  const std::vector<ChartTableRow> next = ChartTableRows(grid, 12, "提出先");
  ASSERT_EQ(next.size(), 5u);
  EXPECT_EQ(next[0].item, QStringLiteral("提出先1"));
}

TEST_F(AnalysisGridReading, NoSummaryRowOrAnUnknownKeyGiveNothing) {
  Fill(charttest::EightKeys(), false);
  EXPECT_FALSE(SummaryRow(grid));
  Fill(charttest::EightKeys());
  EXPECT_TRUE(ChartTableRows(grid, 12, "開始").empty());
  // The key column is blank in the value rows after a block's first, so an empty key must not be
  // matched against those cells.
  EXPECT_TRUE(ChartTableRows(grid, 12, QString()).empty());
  // The summary marker stands in column 1, which a grid of one column lacks.
  grid_detail::GridStore narrow;
  narrow.SetCols(1);
  narrow.SetRows(3);
  EXPECT_FALSE(SummaryRow(narrow));
}

}  // namespace
