#pragma once

#include <QString>
#include <array>
#include <vector>

#include "core/entry_items.h"

class FlexGrid;
class QLineEdit;
class SharedState;
struct Hdata;

// Columns of the entry list: 0 the position number, 1..20 the entry items in the order of the
// registration screen's entry grid, 20 the record number that links a row to its record.
namespace entrycol {
inline constexpr int kPosition = 0;
inline constexpr int kCount = kEntryItemCount + 1;
}  // namespace entrycol

// The texts of one list row, indexed by column; column 0 (the position) stays empty here.
using EntryRowTexts = std::array<QString, entrycol::kCount>;

// The header texts of columns 1..20 (column 0 has none).
const std::array<QString, entrycol::kCount>& EntryListHeaders();

// How one stored record reads in the list. Keyword numbers without a table entry, day numbers
// outside the calendar's range and unknown completion codes give empty cells.
EntryRowTexts EntryTextsOf(const SharedState& state, const Hdata& record, qint64 recordNo);

// What a row is ordered by: the list shows the newest work day first, entries of one day newest
// record first, and rows without a work day last.
struct EntrySortKey {
  int dayNumber = -1;  // -1: no work day shown
  qint64 recordNo = 0;
};
// The rows in list order, top first, as indices into `keys`.
std::vector<int> EntryListOrder(const std::vector<EntrySortKey>& keys);

// The list's layout: columns, headers, widths, alignments, hidden columns, merging, read-only.
// Writes no data cell and leaves cell (0,0) as it is.
void SetupEntryListGrid(FlexGrid& list);

// Rebuilds the list from the current user's entry file, every row shown and every text black
// (a search does not outlive it), and sets MainCount, CurrentEntryNo and the registration
// screen's entry counter. Reports nothing: a step that fails is skipped, a record that cannot be
// read gives an empty row and an entry file that cannot be opened an empty list. `notice` (may be
// null) shows the loading notice meanwhile.
void LoadEntryList(SharedState& state, FlexGrid& list, QLineEdit* notice);

// The loading notice.
inline const QString kLoadingNotice = QStringLiteral("データ読み込み中です。");
