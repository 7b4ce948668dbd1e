#pragma once

#include <QString>
#include <array>

// The 20 items of a work entry, in the one order the entry list's columns, the registration
// screen's entry grid rows and the display sets share. Index 0 is empty; items are 1 to 20.
inline constexpr int kEntryItemCount = 20;
const std::array<QString, kEntryItemCount + 1>& EntryItemNames();

// Time of day of `minutes` after midnight, "hh:mm" (1440 shows 00:00 of the next day).
QString TimeOfDayText(int minutes);
// An entry's end as the registration screen shows it: as TimeOfDayText, but an entry that ends at
// midnight reads "24:00", which the entry check takes back as 1440, so it can be corrected.
QString EndTimeText(int minutes);
// A working time as hours and minutes, each at least two digits: the hours rounded down and the
// remainder with the sign of the minutes, as MinutesToHourText reads them (1500 gives "25:00").
QString WorkingTimeText(int minutes);
// The completion code's text: 2 空白, 3 未, 4 保留, 5 中止, 6 完了; any other code an empty text.
QString CompletionText(int code);

// Item numbers: entry item r is the entry list's column r and the entry grid's row r.
namespace item {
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
}  // namespace item
