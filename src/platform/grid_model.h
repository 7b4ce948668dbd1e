#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/grid.h"

namespace grid_detail {

enum class HAlign : uint8_t { kLeft, kCenter, kRight };

HAlign ToHAlign(Qt::Alignment alignment);
Qt::Alignment ToQt(HAlign align);

// The formatting a cell carries; a field counts only while its bit is in `set`.
struct CellStyle {
  enum : uint8_t { kBack = 1, kFore = 2, kSize = 4, kBold = 8, kAlign = 16 };
  uint8_t set = 0;
  bool bold = false;
  HAlign align = HAlign::kLeft;
  float fontSize = 0;
  QRgb back = 0;
  QRgb fore = 0;

  bool operator==(const CellStyle& other) const;
};

struct CellStyleHash {
  size_t operator()(const CellStyle& s) const;
};

// Every distinct style once; cells refer to it by a 16-bit number, 0 being "no formatting".
class StyleTable {
 public:
  static constexpr size_t kCapacity = 65535;

  StyleTable();
  void Reset();
  const std::vector<CellStyle>& All() const { return styles_; }
  // The number of `style` (0 for no formatting), added when new; false when the table is full.
  bool Intern(const CellStyle& style, uint16_t* id);
  const CellStyle& Get(uint16_t id) const { return styles_[id]; }
  size_t size() const { return styles_.size(); }

 private:
  std::vector<CellStyle> styles_;
  std::unordered_map<CellStyle, uint16_t, CellStyleHash> index_;
};

// One row: its texts, the style number of each cell (empty while no cell has one), and the row's
// own state, which travels with it when rows are sorted.
struct GridRow {
  std::vector<QString> text;
  std::vector<uint16_t> style;
  int heightTwips = -1;  // -1: the grid's default
  bool hidden = false;
  bool locked = false;  // refuses user edits
};

struct GridColumn {
  int widthTwips = -1;  // -1: the grid's default
  bool hidden = false;
  bool merge = false;
  bool locked = false;
  bool hasAlign = false;
  HAlign align = HAlign::kLeft;
};

// The data of a grid, without any widget: texts, sparse formatting, row and column state.
// Indices are checked by the caller.
class GridStore {
 public:
  GridStore();

  int rows() const { return int(rows_.size()); }
  int cols() const { return int(cols_.size()); }
  void SetRows(int count);
  void SetCols(int count);

  const QString& Text(int row, int col) const { return rows_[row].text[col]; }
  void SetText(int row, int col, const QString& text) { rows_[row].text[col] = text; }

  GridRow& Row(int row) { return rows_[row]; }
  const GridRow& Row(int row) const { return rows_[row]; }
  GridColumn& Column(int col) { return cols_[col]; }
  const GridColumn& Column(int col) const { return cols_[col]; }

  const CellStyle& Style(int row, int col) const;
  // Applies `change` to the style of every cell of the rectangle.
  template <typename F>
  void ChangeStyle(int row1, int col1, int row2, int col2, F change);
  // The same for the cells of row r whose column bit is set in columns[r].
  template <typename F>
  void ChangeStyleOfMarked(const std::vector<uint32_t>& columns, F change);
  // Drops the formatting and empties the texts of rows [first, last].
  void ClearRows(int first, int last);

  void InsertRow(int before);
  void RemoveRow(int row);
  // Stable sort of rows [first, rows) by the texts of `col`.
  void Sort(int first, int col, FlexGrid::SortOrder order);

  int defaultRowHeight = 300;
  int defaultColWidth = 960;
  int heightOverrides = 0;  // rows with a height of their own, so that a layout can skip the scan

 private:
  template <typename F>
  class Restyler;
  uint16_t StyleId(const CellStyle& style);
  void CompactStyles();

  std::vector<GridRow> rows_;
  std::vector<GridColumn> cols_;
  StyleTable styles_;
  unsigned styleGeneration_ = 0;  // counts compactions
};

// Restyles cells one at a time. Cells sharing a style change alike, so each translation is
// remembered, for as long as no compaction has renumbered the styles. A rectangle holds few
// distinct styles: they are looked up in a short list, so that a whole-grid restyle of 32,768 x 21
// cells costs a few comparisons a cell and a one-cell restyle allocates nothing.
template <typename F>
class GridStore::Restyler {
 public:
  Restyler(GridStore& store, F& change)
      : store_(store), change_(change), generation_(store.styleGeneration_) {}
  void operator()(GridRow& row, int col) {
    // A row without styles of its own has the default style everywhere: it gets a style vector
    // only when a cell of it really changes.
    const uint16_t from = row.style.empty() ? 0 : row.style[col];
    const uint16_t to = Translate(from);
    if (row.style.empty()) {
      if (to == 0) return;
      row.style.assign(store_.cols_.size(), 0);
    }
    row.style[col] = to;
  }

 private:
  struct Known {
    uint16_t from;
    uint16_t to;
  };
  static constexpr std::size_t kMostRemembered = 64;

  uint16_t Translate(uint16_t from) {
    if (generation_ != store_.styleGeneration_) {
      knownCount_ = 0;
      generation_ = store_.styleGeneration_;
    }
    for (std::size_t i = 0; i < knownCount_; ++i) {
      if (known_[i].from == from) return known_[i].to;
    }
    CellStyle style = store_.styles_.Get(from);
    change_(style);
    const uint16_t to = store_.StyleId(style);
    // A compaction inside StyleId renumbered every style, `from` included: nothing is kept.
    if (generation_ != store_.styleGeneration_) return to;
    if (knownCount_ < known_.size()) known_[knownCount_++] = {from, to};
    return to;
  }

  GridStore& store_;
  F& change_;
  unsigned generation_;
  std::array<Known, kMostRemembered> known_;
  std::size_t knownCount_ = 0;
};

template <typename F>
void GridStore::ChangeStyle(int row1, int col1, int row2, int col2, F change) {
  Restyler<F> restyle(*this, change);
  for (int r = row1; r <= row2; ++r) {
    for (int c = col1; c <= col2; ++c) restyle(rows_[r], c);
  }
}

template <typename F>
void GridStore::ChangeStyleOfMarked(const std::vector<uint32_t>& columns, F change) {
  Restyler<F> restyle(*this, change);
  const int lastRow = std::min(int(columns.size()), rows());
  const int colCount = std::min(cols(), 32);
  for (int r = 0; r < lastRow; ++r) {
    const uint32_t marked = columns[r];
    if (marked == 0) continue;
    for (int c = 0; c < colCount; ++c) {
      if (marked & (uint32_t(1) << c)) restyle(rows_[r], c);
    }
  }
}

// The model the view reads: visible data rows and the columns right of the fixed column. The map
// from view rows to grid rows changes only inside a reset, so the view never sees it half made.
class GridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit GridModel(FlexGrid* grid);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // A new map goes in through two resets: Empty() first, so that the headers drop every section
  // size and hidden flag, then Install().
  void Empty();
  void Install(std::vector<int> viewRows, std::vector<int> gridToView, int firstCol, int viewCols);

  int GridRow(int viewRow) const;  // -1 outside the map
  int ViewRow(int gridRow) const;  // -1 for a row not in the view
  int ViewRowCount() const { return int(viewRows_.size()); }
  int ViewCols() const { return viewCols_; }
  int GridCol(int viewCol) const;  // -1 outside the grid

 private:
  FlexGrid* grid_;
  std::vector<int> viewRows_;
  std::vector<int> gridToView_;
  int firstCol_ = 0;
  int viewCols_ = 0;
};

}  // namespace grid_detail
