#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "reports/chart_numbers.h"

class PictureCanvas;

// The two charts of the chart screen, drawn on a canvas from the rows of the chart data table.

enum class ChartOutcome {
  kDrawn,
  kTooFewItems,    // fewer than 4 rows: the box is left cleared
  kNoWorkingTime,  // the minutes are all 0: no scale and no slices; the box is left cleared
};

inline const QColor kParetoBarColor{255, 255, 0};    // yellow, palette 14
inline const QColor kRingBackground{255, 255, 192};  // pale yellow
inline const QColor kRingTitleColor{0, 0, 255};      // light blue, palette 9

// A horizontal Pareto chart: a bar per item, largest first from the top, a minutes scale above
// the plot, the cumulative share as a curve with small circles, 0 to 100 % below and the title
// (the key's name) on top. The box is cleared to white first.
ChartOutcome DrawParetoChart(PictureCanvas& box, const std::vector<ChartItem>& tableRows,
                             const QString& title);

// A ring divided into one slice per item clockwise from the top, all in the fill colour of key
// button `keyIndex`, slices above 2 % labelled with name and share, the title in the centre. The
// box is cleared to pale yellow first and drawn in pixels.
ChartOutcome DrawRingChart(PictureCanvas& box, const std::vector<ChartItem>& tableRows,
                           const QString& title, int keyIndex);
