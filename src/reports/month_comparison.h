#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace grid_detail {
class GridStore;
}

// The month comparison as plain code: the entry list's store and the four range labels go in, the
// texts of the comparison grid come out. No window is touched.
//
// How the comparison screen uses it:
//   比較モード, building the month lists: sort EntryList by 勤務日 descending (the grid's sort),
//     then ComparisonMonths(last row's 勤務日, row 1's 勤務日) gives the items of Combo1 and Combo2
//     (it throws RunTimeError 13 when either is no date, as the month arithmetic fails).
//   Choosing a month: ReadMonthText(combo text) (nullopt: the "choose a month" message), then
//     ClosingMonthRange(month, ClosingDayNumber(setting 14 text)) into the two labels.
//   CompareMonths: MonthComparison c = BuildMonthComparison(EntryList->Store(), base, compared,
//     Combo1 text, Combo2 text). A non-empty c.refusal is the message box text (OK only, no
//     icon) and the grid stays as it is. Otherwise Clear() the grid, rows := c.cells.size(),
//     7 columns, every text into its cell; column 1 of each row of c.levelRows in 12 pt with the
//     fore colour kComparisonLevelFore; row 1 columns 2 and 3 centred; column 0 of key rows
//     right-aligned; then the widths and heights of the comparison grid. The minutes (columns 2
//     to 4) come written "###,##0" and the ratio (column 5) "###,##0%", as the grid shows them.

struct MonthRange {
  QString start;  // "yyyy/mm/dd", not validated: a closing day the month lacks gives no date
  QString end;
};

struct MonthComparison {
  QString refusal;                            // empty when the comparison was made
  std::vector<std::array<QString, 7>> cells;  // row 0 the header .. the final empty row
  std::vector<int> levelRows;                 // rows holding a level's name
  std::vector<int> keyRows;                   // rows holding a key (column 0 its number)
};

inline const QColor kComparisonLevelFore{0, 0, 255};  // light blue of the 16-colour palette

// The comparison's levels: 大分類, 中分類, ノクタ, プロジェクト, the names the grid shows.
const std::array<QString, 4>& ComparisonLevelNames();

// The closing day read from the setting's text: its leading number, 0 when it has none.
int ClosingDayNumber(const QString& settingText);

// The first day of the month a list text names: "yyyy/mm" (month of one or two digits) or a date,
// read after the fold of typed numbers (FoldTypedNumber).
std::optional<QDate> ReadMonthText(const QString& text);

// The closing-day month of `month`: from the day after the closing day of the month before to the
// closing day of `month`, each day written with at least two digits. 2020/04 with 20 gives
// 2020/03/21 .. 2020/04/20.
MonthRange ClosingMonthRange(const QDate& month, int closingDay);

// "yyyy/mm" from the month of `earliest` up to the month before that of `latest`, oldest first.
// Throws RunTimeError 13 when either text is no date.
std::vector<QString> ComparisonMonths(const QString& earliest, const QString& latest);

// "yyyy年mm月度" for a list text naming a month; any other text as it stands.
QString MonthCaption(const QString& listText);

// What choosing a month in a list gives: the listed month the text names, written as the list
// writes it, and its closing-day range; or the message that refuses the text (OK only, no icon).
struct MonthChoice {
  QString refusal;  // empty when the month was taken
  QString month;    // the list's item, "yyyy/mm"
  MonthRange range;
};

// Choosing `text` in the base list (comparedList false, Combo1) or the compared list (Combo2).
// A text that names no month gets that list's "choose a month" message; a month that is not among
// `listed` is refused too, since the captions of the table must name the months whose ranges are
// compared.
MonthChoice ChooseListedMonth(const QString& text, const std::vector<QString>& listed,
                              int closingDay, bool comparedList);

// The months compared at once when the lists open: with four or more listed, the second-to-last
// as the base and the last as the compared month; nothing with fewer.
std::optional<std::pair<QString, QString>> PreselectedMonths(const std::vector<QString>& listed);

// Compares the entries of `base` and `compared` (both days included; rows hidden by a search too).
// `baseMonth` and `comparedMonth` are the two lists' texts, shown as the captions of row 1.
MonthComparison BuildMonthComparison(const grid_detail::GridStore& entryList,
                                     const MonthRange& base, const MonthRange& compared,
                                     const QString& baseMonth, const QString& comparedMonth);
