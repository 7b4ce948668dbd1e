#pragma once

#include <QString>
#include <array>

#include "settings/settings_screen.h"

class SharedState;

// One setting row: its name, its description (also the first field of its line in the settings
// file) and its default, the value its description names in [ ] (row 8 has none).
struct SettingRow {
  QString name;
  QString description;
  QString defaultValue;
};

// Rows 1..17; index 0 is empty.
const std::array<SettingRow, kSettingRowCount + 1>& SettingRows();

// Which defaults Show各種設定 puts in. 設定値をデフォルトに戻す promises the values in [ ] of the
// descriptions, the rows' defaults. A first start puts in the same values but one: 起動時の開始時刻
// starts at 2 (from the end of the last saved entry), although its description names 1.
enum class SettingDefaults { kBracketed, kFirstStart };

// The value that `which` defaults puts into row `row` (1..17).
QString SettingDefault(int row, SettingDefaults which);

inline const QString kSave各種設定Location = QStringLiteral(" Save各種設定 :  8106");
inline const QString kLoad各種設定Location = QStringLiteral("Load各種設定 :  4715");
inline const QString kShow各種設定Location = QStringLiteral("   Show各種設定 :  5634");

// `DataCabinet/各種設定.csv`.
QString SettingsFilePath(const SharedState& state);

// Makes the 17 rows on the setting-values panel from the templates (a re-run keeps the rows it
// made before and places them again), empties and colours the boxes, then lays out the
// display-item grid. Every step ignores its own failure.
void SetupSettingRows(SharedState& state, Form4& screen);

// Puts the default values of `which` into the boxes; saves nothing.
void Show各種設定(SharedState& state, Form4& screen, SettingDefaults which);

// Rewrites the settings file from the descriptions and the boxes, as a whole. A value the file
// cannot hold (a double quote, a line break or a character code page 932 lacks: CsvTextProblem)
// is refused with a message naming its row and why, nothing is written, and `refused` (when given)
// is set. Answers whether the file was written.
bool Save各種設定(SharedState& state, Form4& screen, bool* refused = nullptr);

// Reads the settings file into the boxes, running the first start (sample data, defaults, a new
// file, keyword tables and entry list) when the file is missing. A damaged line (broken quotes,
// wrong field count) or a missing line is reported once; its box keeps what it had and the other
// lines are still read, and the file is left as it is. Afterwards, in every case, box 17 reads
// "0" and 全データ削除 is disabled; each copy is taken from its box when that row was read.
void Load各種設定(SharedState& state, Form4& screen);
