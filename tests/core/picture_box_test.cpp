#include "core/picture_box.h"

#include <gtest/gtest.h>

namespace {

// A 400 x 200 pixel box, wider than high, so that a user scale stretches x and y differently.
class PictureBoxDrawing : public ::testing::Test {
 protected:
  PictureBoxDrawing() {
    box.resize(400, 200);
    box.Clear(Qt::white);
  }
  QColor At(int x, int y) const { return QColor(box.Drawing().pixel(x, y)); }
  PictureBox box;
};

TEST_F(PictureBoxDrawing, ClearingMakesAPersistentDrawingOfTheBoxsSize) {
  EXPECT_EQ(box.Drawing().size(), QSize(400, 200));
  box.Clear(QColor(255, 255, 192));
  EXPECT_EQ(At(0, 0), QColor(255, 255, 192));
  EXPECT_EQ(At(399, 199), QColor(255, 255, 192));
  EXPECT_DOUBLE_EQ(box.ScaleWidth(), 400);
  EXPECT_DOUBLE_EQ(box.ScaleHeight(), 200);
  // A drawing before any clearing starts white at the box's size.
  PictureBox fresh;
  fresh.resize(50, 40);
  fresh.Line({0, 20}, {49, 20}, Qt::black);
  EXPECT_EQ(fresh.Drawing().size(), QSize(50, 40));
  EXPECT_EQ(QColor(fresh.Drawing().pixel(10, 5)), QColor(Qt::white));
}

TEST_F(PictureBoxDrawing, AUserScaleMapsEveryShapeOntoThePixels) {
  // x from -100 to 300 (1 pixel a unit), y from -1 to 9 (20 pixels a unit).
  box.SetScale(-100, -1, 300, 9);
  EXPECT_DOUBLE_EQ(box.ScaleWidth(), 400);
  EXPECT_DOUBLE_EQ(box.ScaleHeight(), 10);
  box.FilledBox({0, 0.5}, {100, 1.5}, Qt::yellow);
  EXPECT_EQ(At(150, 40), QColor(Qt::yellow)) << "(50, 1)";
  EXPECT_EQ(At(90, 40), QColor(Qt::white)) << "left of the box";
  EXPECT_EQ(At(150, 60), QColor(Qt::white)) << "below the box";

  box.SetDrawWidth(1);
  box.SetFill(PictureCanvas::FillStyle::Transparent, Qt::white);
  box.Box({200, 2}, {250, 4}, Qt::black);
  EXPECT_EQ(At(300, 70), QColor(Qt::black)) << "the left edge at x = 200";
  EXPECT_EQ(At(325, 80), QColor(Qt::white)) << "no fill";

  // The radius runs along x: 20 units are 20 pixels both ways, though a y unit is 20 pixels.
  box.SetFill(PictureCanvas::FillStyle::Solid, Qt::green);
  box.Circle({0, 6}, 20, Qt::black);
  EXPECT_EQ(At(100, 140), QColor(Qt::green)) << "the centre, filled";
  EXPECT_EQ(At(100, 140 + 15), QColor(Qt::green)) << "inside, 15 pixels down";
  EXPECT_EQ(At(100, 140 + 25), QColor(Qt::white)) << "outside, 25 pixels down";
}

TEST_F(PictureBoxDrawing, TextSizesAreInTheCurrentUnitsAndTextsStartAtTheirTopLeft) {
  box.SetFont(12, false);
  const QSizeF pixels = box.TextSize(QStringLiteral("大分類"));
  ASSERT_GT(pixels.width(), 0);
  ASSERT_GT(pixels.height(), 0);
  box.SetScale(0, 0, 800, 20);  // half a unit a pixel across, 10 pixels a unit down
  const QSizeF units = box.TextSize(QStringLiteral("大分類"));
  EXPECT_DOUBLE_EQ(units.width(), pixels.width() * 2);
  EXPECT_DOUBLE_EQ(units.height(), pixels.height() / 10);

  box.SetForeColor(Qt::blue);
  box.Print({200, 10}, QStringLiteral("■"));
  bool inked = false;
  for (int y = 100; y < 100 + int(pixels.height()); ++y)
    for (int x = 100; x < 100 + int(pixels.width()); ++x)
      inked = inked || At(x, y) != QColor(Qt::white);
  EXPECT_TRUE(inked) << "the text lies right of and below (200, 10)";
  for (int x = 0; x < 400; ++x) EXPECT_EQ(At(x, 99), QColor(Qt::white)) << "nothing above the top";

  box.SetPixelScale();
  EXPECT_DOUBLE_EQ(box.ScaleWidth(), 400);
}

}  // namespace
