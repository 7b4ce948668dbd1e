#pragma once

#include "core/entry_items.h"
#include <QString>
#include <array>
#include <vector>

class FlexGrid;
class QLineEdit;
class SharedState;
struct Hdata;

// Columns of the entry list: 0 the position number, 1..20 the entry items in the order of the
// registration screen's entry grid, 20 the record number that links a row to its record.
namespace entrycol {
inline constexpr int kPosition = 0;
inline constexpr int k社員番号 = 1;
inline constexpr int k氏名 = 2;
inline constexpr int k所属部門 = 3;
inline constexpr int k大分類 = 4;
inline constexpr int k中分類 = 5;
inline constexpr int kノクタ = 6;
inline constexpr int kプロジェクト = 7;
inline constexpr int k提出先 = 8;
inline constexpr int k勤務日 = 9;
inline constexpr int k開始時刻 = 10;
inline constexpr int k終了時刻 = 11;
inline constexpr int k勤務形態 = 12;
inline constexpr int k予備 = 13;
inline constexpr int k勤務時間 = 14;
inline constexpr int k提出納期 = 15;
inline constexpr int k進捗度 = 16;
inline constexpr int k完了フラグ = 17;
inline constexpr int k会社用備考 = 18;
inline constexpr int k個人用備考 = 19;
inline constexpr int kRec8 = 20;
inline constexpr int kCount = kEntryItemCount + 1;
}  // namespace entrycol

// The texts of one list row, indexed by column; column 0 (the position) stays empty here.
using EntryRowTexts = std::array<QString, entrycol::kCount>;

// The header texts of columns 1..20 (column 0 has none).
const std::array<QString, entrycol::kCount>& EntryListHeaders();

// How one stored record reads in the list. Keyword numbers without a table entry, day numbers
// outside the calendar's range and unknown completion codes give empty cells.
EntryRowTexts EntryTextsOf(const SharedState& state, const Hdata& record, qint64 recordNo);

// Conversions of single fields, as the list shows them.
// Time of day of `minutes` after midnight, "hh:mm" (1440 shows 00:00).
QString TimeOfDayText(int minutes);
// Working time as zero-padded hours and minutes; hours beyond 23 written out ("25:30").
QString WorkingTimeText(int minutes);
// The due date as "yyyy/mm/dd", empty for no date (-999) and any number outside the calendar.
QString DueDateText(int dayNumber);
// 2 空白, 3 未, 4 保留, 5 中止, 6 完了; any other code an empty text.
QString CompletionText(int code);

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

// Rebuilds the list from the current user's entry file and sets MainCount, CurrentEntryNo and
// the registration screen's entry counter. Reports nothing: a step that fails is skipped, a
// record that cannot be read gives an empty row and an entry file that cannot be opened an empty
// list. `notice` (may be null) shows the loading notice meanwhile.
void LoadEntryList(SharedState& state, FlexGrid& list, QLineEdit* notice);

// The loading notice.
inline const QString kLoadingNotice = QStringLiteral("データ読み込み中です。");
