#pragma once

#include <QString>
#include <optional>

class FlexGrid;

// Rows of the entry detail grid that the user types into: 提出納期 to 個人用備考 (15..19). Every
// other row is filled by the keyword panel, the pickers or a shown entry, and typing there would
// be lost or stored as 0 by the next save.
bool IsTypingRow(int row);

// Lets the grid take typing in rows 15 to 19 only, and only while the current cell is in one of
// them.
void LimitTypingToOwnRows(FlexGrid& grid);

// The ends of the due dates an entry record can hold: day 0 (2020/01/01) stands for "no due date",
// and the day list ends on 2036/01/01.
inline const QString kFirstDueDate = QStringLiteral("2020/01/02");
inline const QString kLastDueDate = QStringLiteral("2036/01/01");

// A due date as "yyyy/mm/dd" when `text` names a day from 2020/01/02 to 2036/01/01 (a time after
// the date is dropped); nullopt for anything else: no date, a time alone, a day out of range.
std::optional<QString> ReadDueDate(const QString& text);

// The keyword kind (1 分類, 2 プロジェクト, 3 提出先, 4 勤務形態) an entry item's name selects;
// 0 for an item that has no keyword list.
int KeywordKindOfItem(const QString& itemName);

// What the warning banner shows for a refused input.
inline const QString kRefusedInputSuffix = QStringLiteral(" は不適切な入力値です。");
