#pragma once

#include <QColor>
#include <QString>
#include <array>

#include "settings/settings_screen.h"

class SharedState;

// The display-item grid `Form4.VSFlexGrid3` holds the display sets: row r (1..20) is entry item
// r, column k (1..5) set k, a mark "○" where the set shows the item.

inline const QString kDisplayMark = QStringLiteral("○");

// Item names of rows 1..20 (index 0 empty) and the set names of columns 1..5 (index 0 empty).
const std::array<QString, kDisplayItemCount + 1>& DisplayItemNames();
const std::array<QString, kDisplaySetCount + 1>& DisplaySetNames();
// Whether set `set` (1..5) shows item `item` (1..20) by default.
bool DefaultDisplayMark(int item, int set);

// The mark a Space press leaves in a cell that holds `text`: "○" for an empty cell (spaces
// ignored), an empty text for any other, "○" or whatever a hand-edited file put there.
QString ToggledDisplayMark(const QString& text);

// Widths in twips of the item-name column and of the whole grid (the five set columns and a
// vertical scroll bar beside them).
inline constexpr int kDisplayItemNameWidth = 1200;
inline constexpr int kDisplayItemGridWidth = 4800;

inline const QColor kDisplayMarkBackground{255, 255, 240};
// Column 1 (全項目) after loading: every set-1 item is shown whatever its mark says.
inline const QColor kAllItemsColumnBackground{230, 230, 230};

inline const QString kSave表示設定Location = QStringLiteral("Save表示設定 :  3041");
inline const QString kLoad表示設定Location = QStringLiteral(" Load表示設定 :  6255");
inline const QString kShow表示設定Location = QStringLiteral(" Show表示設定 :  8679");

// `DataCabinet/表示設定.csv`.
QString DisplaySetsFilePath(const SharedState& state);

// Lays out the grid: 21 x 6 with one fixed row and column, headers and item names; the marks
// are left as they are. Failures go to the caller.
void SetupDisplayItemGrid(SharedState& state, Form4& screen);

// Puts the default marks into the grid; saves nothing.
void Show表示設定(SharedState& state, Form4& screen);

// Rewrites the display-set file from rows 1..20 of the grid, each cell trimmed of spaces. A cell
// the file cannot hold (a double quote, a line break, a character code page 932 lacks) is
// refused with a message naming it, nothing is written and `refused` (when given) is set. Answers
// whether the file was written.
bool Save表示設定(SharedState& state, Form4& screen, bool* refused = nullptr);

// Reads the display-set file into the grid, writing it from the defaults first when it is
// missing. The first field of a line (the item name) is ignored: marks go to rows by position.
// A missing or damaged line is reported once; its row keeps its marks, the other lines are still
// read and the file is left as it is.
void Load表示設定(SharedState& state, Form4& screen);
