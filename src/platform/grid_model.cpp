#include "platform/grid_model.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <numeric>

#include "platform/runtime_error.h"

namespace grid_detail {

// Centre is tested first, so flags holding both centre and right give centre. Flags with neither,
// such as a purely vertical alignment, give left.
HAlign ToHAlign(Qt::Alignment alignment) {
  if (alignment & Qt::AlignHCenter) return HAlign::kCenter;
  if (alignment & Qt::AlignRight) return HAlign::kRight;
  return HAlign::kLeft;
}

Qt::Alignment ToQt(HAlign align) {
  switch (align) {
    case HAlign::kCenter:
      return Qt::AlignHCenter;
    case HAlign::kRight:
      return Qt::AlignRight;
    case HAlign::kLeft:
      break;
  }
  return Qt::AlignLeft;
}

// The font size is compared by its bytes because the hash uses the same bytes: 0.0 and -0.0 are
// equal as floats but would hash differently.
bool CellStyle::operator==(const CellStyle& o) const {
  return set == o.set && bold == o.bold && align == o.align &&
         std::memcmp(&fontSize, &o.fontSize, sizeof fontSize) == 0 && back == o.back &&
         fore == o.fore;
}

size_t CellStyleHash::operator()(const CellStyle& s) const {
  uint32_t sizeBits = 0;
  std::memcpy(&sizeBits, &s.fontSize, sizeof sizeBits);
  uint64_t h = s.set | (uint64_t(s.bold) << 8) | (uint64_t(s.align) << 9);
  h = h * 0x9E3779B97F4A7C15ull ^ sizeBits;
  h = h * 0x9E3779B97F4A7C15ull ^ s.back;
  h = h * 0x9E3779B97F4A7C15ull ^ s.fore;
  return size_t(h ^ (h >> 29));
}

StyleTable::StyleTable() {
  Reset();
}

// Puts the default style back as id 0. Other ids still held by rows lose their meaning, so the
// caller has to clear or remap them.
void StyleTable::Reset() {
  styles_.assign(1, CellStyle{});
  index_.clear();
}

// Returns false, leaving *id alone, only when the style is new and the table is full. A style that
// sets nothing is id 0 whatever its other fields hold.
bool StyleTable::Intern(const CellStyle& style, uint16_t* id) {
  if (style.set == 0) {
    *id = 0;
    return true;
  }
  const auto found = index_.find(style);
  if (found != index_.end()) {
    *id = found->second;
    return true;
  }
  if (styles_.size() >= kCapacity) return false;
  *id = uint16_t(styles_.size());
  styles_.push_back(style);
  index_.emplace(style, *id);
  return true;
}

GridStore::GridStore() {
  SetCols(2);
  SetRows(2);
}

// Dropped rows are looked at before the resize, so that heightOverrides keeps counting the rows
// with a height of their own (heightTwips of 0 or more).
void GridStore::SetRows(int count) {
  const int old = rows();
  for (int r = count; r < old; ++r) {
    if (rows_[r].heightTwips >= 0) --heightOverrides;
  }
  rows_.resize(count);
  for (int r = old; r < count; ++r) rows_[r].text.resize(cols_.size());
}

void GridStore::SetCols(int count) {
  cols_.resize(count);
  for (GridRow& row : rows_) {
    row.text.resize(count);
    // An empty style vector means the whole row has default formatting, so it stays empty;
    // otherwise the added columns get id 0.
    if (!row.style.empty()) row.style.resize(count, 0);
  }
}

const CellStyle& GridStore::Style(int row, int col) const {
  const GridRow& r = rows_[row];
  return styles_.Get(r.style.empty() ? 0 : r.style[col]);
}

uint16_t GridStore::StyleId(const CellStyle& style) {
  uint16_t id = 0;
  if (styles_.Intern(style, &id)) return id;
  CompactStyles();
  if (styles_.Intern(style, &id)) return id;
  throw RunTimeError(errnum::kOverflow, QStringLiteral("セルの書式の種類が多すぎます"));
}

// Rebuilds the table from the styles that rows still use, numbered in the order met: if only 5 and
// then 9 are in use, they become 1 and 2. The generation goes up because an old id may now mean
// another style.
void GridStore::CompactStyles() {
  const std::vector<CellStyle> old = styles_.All();
  styles_.Reset();
  ++styleGeneration_;
  std::vector<int> remap(old.size(), -1);
  remap[0] = 0;
  for (GridRow& row : rows_) {
    for (uint16_t& id : row.style) {
      if (remap[id] < 0) {
        uint16_t fresh = 0;
        // Cannot run out of room, since at most as many styles go in as the old table held.
        styles_.Intern(old[id], &fresh);
        remap[id] = fresh;
      }
      id = uint16_t(remap[id]);
    }
  }
}

void GridStore::ClearRows(int first, int last) {
  for (int r = first; r <= last; ++r) {
    GridRow& row = rows_[r];
    for (QString& text : row.text) text.clear();
    // Swapping with an empty vector also frees the memory and returns the row to default
    // formatting.
    std::vector<uint16_t>().swap(row.style);
  }
  // Only when every row was cleared is no id left in use; otherwise the remaining rows still need
  // the table.
  if (first == 0 && last == rows() - 1) {
    styles_.Reset();
    ++styleGeneration_;
  }
}

void GridStore::InsertRow(int before) {
  GridRow row;
  row.text.resize(cols_.size());
  rows_.insert(rows_.begin() + before, std::move(row));
}

void GridStore::RemoveRow(int row) {
  if (rows_[row].heightTwips >= 0) --heightOverrides;
  rows_.erase(rows_.begin() + row);
}

namespace {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// Whether a text reads as a number, and its value. Accepted: blanks around it, a sign, digits
// with thousands commas between them, a decimal part, an exponent.
bool ReadNumber(const QString& text, double* value) {
  const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
  int begin = 0;
  int end = int(text.size());
  while (begin < end && (p[begin] == u' ' || p[begin] == u'\t')) ++begin;
  while (end > begin && (p[end - 1] == u' ' || p[end - 1] == u'\t')) --end;
  // The limit of 60 characters keeps the buffer from overflowing, as each character adds at most
  // one byte. Longer texts count as no number.
  if (begin == end || end - begin > 60) return false;
  char buffer[64];
  int k = 0;
  int i = begin;
  // A plus sign is dropped because std::from_chars does not accept one; the exponent's plus is
  // treated alike.
  if (p[i] == u'+' || p[i] == u'-') {
    if (p[i] == u'-') buffer[k++] = '-';
    ++i;
  }
  int digits = 0;
  while (i < end) {
    if (IsDigit(p[i])) {
      buffer[k++] = char(p[i]);
      // Only a digit on each side is required, not groups of three: "1,234.5" becomes 1234.5 and
      // "1,2" becomes 12, while "1,,2" is no number.
      ++digits;
    } else if (p[i] == u',' && i > begin && IsDigit(p[i - 1]) && i + 1 < end && IsDigit(p[i + 1])) {
      // a thousands separator: skipped
    } else {
      break;
    }
    ++i;
  }
  if (i < end && p[i] == u'.') {
    buffer[k++] = '.';
    ++i;
    while (i < end && IsDigit(p[i])) {
      buffer[k++] = char(p[i++]);
      ++digits;
    }
  }
  // One digit on either side of the point is enough: ".5" and "5." pass, "." does not.
  if (digits == 0) return false;
  if (i < end && (p[i] == u'e' || p[i] == u'E')) {
    buffer[k++] = 'e';
    ++i;
    if (i < end && (p[i] == u'+' || p[i] == u'-')) {
      if (p[i] == u'-') buffer[k++] = '-';
      ++i;
    }
    if (i >= end || !IsDigit(p[i])) return false;
    while (i < end && IsDigit(p[i])) buffer[k++] = char(p[i++]);
  }
  if (i != end) return false;
  // A value outside the range of double, such as "1e999", fails here and is sorted as a text.
  const auto result = std::from_chars(buffer, buffer + k, *value);
  return result.ec == std::errc() && result.ptr == buffer + k;
}

struct NumberKey {
  bool isNumber = false;
  double value = 0;
};

}  // namespace

// Sorts a list of row offsets counted from first, and moves the rows only once the order is known.
// Numbers and case-folded texts are worked out once per row, not at each comparison.
void GridStore::Sort(int first, int col, FlexGrid::SortOrder order) {
  using Order = FlexGrid::SortOrder;
  const int count = rows() - first;
  if (count < 2) return;
  std::vector<int> index(count);
  std::iota(index.begin(), index.end(), 0);

  const auto text = [&](int i) -> const QString& { return rows_[first + i].text[col]; };
  std::vector<NumberKey> numbers;
  std::vector<QString> folded;
  bool descending = false;
  switch (order) {
    case Order::kGenericDescending:
    case Order::kNumericDescending:
    case Order::kTextDescending:
    case Order::kTextDescendingNoCase:
      descending = true;
      break;
    default:
      break;
  }
  // Each ordering as "a before b" on ascending keys; descending swaps the arguments, which keeps
  // the sort stable in both directions.
  std::function<bool(int, int)> less;
  switch (order) {
    case Order::kGenericAscending:
    case Order::kGenericDescending:
    case Order::kNumericAscending:
    case Order::kNumericDescending: {
      numbers.resize(count);
      for (int i = 0; i < count; ++i) {
        numbers[i].isNumber = ReadNumber(text(i), &numbers[i].value);
      }
      const bool generic = order == Order::kGenericAscending || order == Order::kGenericDescending;
      if (!generic) {
        // Texts that are no number stay after the numbers in both directions.
        const bool down = descending;
        // The direction moves into the comparison, since swapping the arguments would also bring
        // the texts to the front. Descending, "3", "x", "10" gives 10, 3, x here, but x, 10, 3 in
        // the generic order.
        descending = false;
        // down is captured by value because it goes out of scope before the sort runs.
        less = [&, down](int a, int b) {
          const NumberKey& x = numbers[a];
          const NumberKey& y = numbers[b];
          if (x.isNumber != y.isNumber) return x.isNumber;
          // Two texts that are no number count as equal, so the stable sort keeps their order.
          if (!x.isNumber) return false;
          return down ? y.value < x.value : x.value < y.value;
        };
        break;
      }
      less = [&](int a, int b) {
        const NumberKey& x = numbers[a];
        const NumberKey& y = numbers[b];
        if (x.isNumber != y.isNumber) return x.isNumber;
        if (x.isNumber) return x.value < y.value;
        return text(a) < text(b);
      };
      break;
    }
    case Order::kTextAscending:
    case Order::kTextDescending:
      less = [&](int a, int b) { return text(a) < text(b); };
      break;
    case Order::kTextAscendingNoCase:
    case Order::kTextDescendingNoCase:
      folded.resize(count);
      for (int i = 0; i < count; ++i) folded[i] = text(i).toCaseFolded();
      less = [&](int a, int b) { return folded[a] < folded[b]; };
      break;
  }
  if (descending) {
    std::stable_sort(index.begin(), index.end(), [&](int a, int b) { return less(b, a); });
  } else {
    std::stable_sort(index.begin(), index.end(), less);
  }

  // The rows pass through a second vector, as moving them straight into place would overwrite rows
  // not yet taken.
  std::vector<GridRow> sorted;
  sorted.reserve(count);
  for (int i : index) sorted.push_back(std::move(rows_[first + i]));
  std::move(sorted.begin(), sorted.end(), rows_.begin() + first);
}

GridModel::GridModel(FlexGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

// A table has no child rows, so a valid parent gives 0.
int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(viewRows_.size());
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : viewCols_;
}

// The map stays as it was until Install or Empty runs, so it can name rows the store has since
// dropped. After shrinking from 10 rows to 5, an entry for row 9 gives -1 instead of a read past
// the end.
int GridModel::GridRow(int viewRow) const {
  if (viewRow < 0 || viewRow >= int(viewRows_.size())) return -1;
  const int row = viewRows_[viewRow];
  return row < grid_->store_->rows() ? row : -1;
}

int GridModel::ViewRow(int gridRow) const {
  if (gridRow < 0 || gridRow >= int(gridToView_.size())) return -1;
  return gridToView_[gridRow];
}

// With firstCol_ 1, view column 0 is grid column 1.
int GridModel::GridCol(int viewCol) const {
  if (viewCol < 0 || viewCol >= viewCols_) return -1;
  const int col = viewCol + firstCol_;
  return col < grid_->store_->cols() ? col : -1;
}

// Answers for texts only; other roles get an invalid value, so colours and alignment do not reach
// the view this way.
QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
  const int row = GridRow(index.row());
  const int col = GridCol(index.column());
  if (row < 0 || col < 0) return QVariant();
  return grid_->store_->Text(row, col);
}

// Does not write to the store itself: the edit goes through the FlexGrid.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole) return false;
  const int row = GridRow(index.row());
  const int col = GridCol(index.column());
  if (row < 0 || col < 0) return false;
  grid_->UserEdit(row, col, value.toString());
  return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  const int row = GridRow(index.row());
  const int col = GridCol(index.column());
  if (row < 0 || col < 0) return Qt::NoItemFlags;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (grid_->CellEditable(row, col)) result |= Qt::ItemIsEditable;
  return result;
}

void GridModel::Empty() {
  beginResetModel();
  viewRows_.clear();
  gridToView_.clear();
  viewCols_ = 0;
  endResetModel();
}

// The two row tables must describe the same layout, as they are not checked against each other.
// The reset makes attached views drop their indexes, so the current cell has to be set again
// afterwards.
void GridModel::Install(std::vector<int> viewRows, std::vector<int> gridToView, int firstCol,
                        int viewCols) {
  beginResetModel();
  viewRows_ = std::move(viewRows);
  gridToView_ = std::move(gridToView);
  firstCol_ = firstCol;
  viewCols_ = viewCols;
  endResetModel();
}

}  // namespace grid_detail
