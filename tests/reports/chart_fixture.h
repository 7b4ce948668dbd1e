#pragma once
// An analysis grid as the item analysis writes it, from blocks the test gives, and a canvas that
// records what a chart draws.

#include <QColor>
#include <QPointF>
#include <QString>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/picture_canvas.h"
#include "reports/chart_numbers.h"
#include "reports/item_analysis.h"

namespace charttest {

struct KeyBlock {
  QString key;
  std::vector<std::pair<QString, int64_t>> values;  // largest first
};

// The eight blocks of an analysis: 大分類 .. 提出納期, each with `items` values of 100, 90, ...
inline std::vector<KeyBlock> EightKeys(int items = 5) {
  std::vector<KeyBlock> blocks;
  for (const QString& key : AnalysisKeyNames()) {
    KeyBlock block{key, {}};
    for (int i = 0; i < items; ++i)
      block.values.push_back({key + QString::number(i + 1), 100 - 10 * i});
    blocks.push_back(block);
  }
  return blocks;
}

// Rows 0..11 the basic information, row 12 "集計結果", then one block per key: header row, value
// rows (key name in the first), 合計 row, empty row. Without the summary, the basic information
// alone (an analysis stopped at a total of 0).
inline std::vector<std::array<QString, 6>> AnalysisRows(const std::vector<KeyBlock>& blocks,
                                                        bool withSummary = true) {
  std::vector<std::array<QString, 6>> rows(12);
  rows[1][1] = QStringLiteral("基本情報");
  rows[10][1] = QStringLiteral("就業時間(分)(H)");
  if (!withSummary) return rows;
  rows.push_back({});
  rows[12][1] = QStringLiteral("集計結果");
  for (const KeyBlock& block : blocks) {
    int64_t total = 0;
    for (const auto& v : block.values) total += v.second;
    rows.push_back({QString(), QStringLiteral("項目1"), QStringLiteral("項目２"),
                    QStringLiteral("就業時間"), QStringLiteral("就業比率"),
                    QStringLiteral("0----------25----------50-----------75-----------100%")});
    bool first = true;
    for (const auto& [value, minutes] : block.values) {
      rows.push_back({QString(), first ? block.key : QString(), value, FormatThousands(minutes),
                      FormatPercent(minutes, total),
                      QString(BarSquares(minutes, total), QChar(u'■'))});
      first = false;
    }
    rows.push_back({QString(), QString(), QStringLiteral("合計"), FormatThousands(total),
                    QStringLiteral("100%"), QString()});
    rows.push_back({});
  }
  return rows;
}

template <typename Grid>
void FillRows(Grid& grid, const std::vector<std::array<QString, 6>>& rows) {
  grid.SetRows(int(rows.size()));
  grid.SetCols(6);
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < 6; ++c) grid.SetText(r, c, rows[std::size_t(r)][std::size_t(c)]);
}

// What a chart drew, one call per entry, positions in the units of that moment.
struct Drawn {
  enum Kind { kClear, kScale, kPixelScale, kLine, kBox, kFilledBox, kCircle, kPrint } kind;
  QPointF a{};
  QPointF b{};
  double radius = 0;
  QString text{};
  QColor color{};
  double fontSize = 0;
  bool bold = false;
  int drawWidth = 1;
  PictureCanvas::FillStyle fill = PictureCanvas::FillStyle::Transparent;
  QColor fillColor{};
};

// A 400 x 400 pixel box. A text is 8 pixels a character wide per 9 points and 1.5 times its
// point size high, so that sizes are easy to follow.
class RecordingCanvas : public PictureCanvas {
 public:
  static constexpr double kPixels = 400;

  void Clear(const QColor& background) override { Add({Drawn::kClear, {}, {}, 0, {}, background}); }
  void SetScale(double left, double top, double right, double bottom) override {
    pixelScale_ = false;
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    Add({Drawn::kScale, {left, top}, {right, bottom}});
  }
  void SetPixelScale() override {
    pixelScale_ = true;
    Add({Drawn::kPixelScale});
  }
  double ScaleWidth() const override { return pixelScale_ ? kPixels : right_ - left_; }
  double ScaleHeight() const override { return pixelScale_ ? kPixels : bottom_ - top_; }
  void SetFont(double points, bool bold) override {
    fontSize_ = points;
    bold_ = bold;
  }
  void SetForeColor(const QColor& color) override { fore_ = color; }
  void SetDrawWidth(int pixels) override { drawWidth_ = pixels; }
  void SetFill(FillStyle style, const QColor& color) override {
    fill_ = style;
    fillColor_ = color;
  }
  void Line(QPointF from, QPointF to, const QColor& color) override {
    Add({Drawn::kLine, from, to, 0, {}, color});
  }
  void Box(QPointF from, QPointF to, const QColor& color) override {
    Add({Drawn::kBox, from, to, 0, {}, color});
  }
  void FilledBox(QPointF from, QPointF to, const QColor& color) override {
    Add({Drawn::kFilledBox, from, to, 0, {}, color});
  }
  void Circle(QPointF centre, double radius, const QColor& color) override {
    Add({Drawn::kCircle, centre, {}, radius, {}, color});
  }
  QSizeF TextSize(const QString& text) const override {
    return {text.size() * 8 * fontSize_ / 9 / (kPixels / ScaleWidth()),
            1.5 * fontSize_ / (kPixels / ScaleHeight())};
  }
  void Print(QPointF topLeft, const QString& text) override {
    Add({Drawn::kPrint, topLeft, {}, 0, text, fore_});
  }

  std::vector<Drawn> Of(Drawn::Kind kind) const {
    std::vector<Drawn> found;
    for (const Drawn& d : calls) {
      if (d.kind == kind) found.push_back(d);
    }
    return found;
  }
  // The text printed as `text`; fails the test when there is none.
  const Drawn* Printed(const QString& text) const {
    for (const Drawn& d : calls) {
      if (d.kind == Drawn::kPrint && d.text == text) return &d;
    }
    return nullptr;
  }

  std::vector<Drawn> calls;

 private:
  void Add(Drawn d) {
    d.fontSize = fontSize_;
    d.bold = bold_;
    d.drawWidth = drawWidth_;
    d.fill = fill_;
    d.fillColor = fillColor_;
    calls.push_back(d);
  }

  bool pixelScale_ = true;
  double left_ = 0, top_ = 0, right_ = kPixels, bottom_ = kPixels;
  double fontSize_ = 9;
  bool bold_ = false;
  QColor fore_{Qt::black};
  int drawWidth_ = 1;
  FillStyle fill_ = FillStyle::Transparent;
  QColor fillColor_;
};

inline std::vector<ChartItem> Items(std::initializer_list<int64_t> minutes) {
  std::vector<ChartItem> items;
  char name = 'A';
  for (int64_t m : minutes) items.push_back({QString(QChar(name++)), m});
  return items;
}

}  // namespace charttest
