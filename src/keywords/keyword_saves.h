#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class FlexGrid;
class KeywordPanel;
class SharedState;

// The saves of the keyword panel's 保存: each checks the whole grid, marks offending cells yellow
// and stops with a message, or writes every row back to its record in the keyword file (a new
// row 1 at count + 1), reloads the grid and shows the save notice. The notice shows only when
// every record was written; a failed write is reported and the grid keeps what was typed.
void 分類の保存(SharedState& state, KeywordPanel& panel);
void プロジェクトの保存(SharedState& state, KeywordPanel& panel);
void 提出先の保存(SharedState& state, KeywordPanel& panel);

// Write the grid rows to their records; true when every record was written. Every record is
// encoded before anything is written, and the file is replaced whole, so that a kill or a full
// disk leaves the old list or the new one. A failure is reported with the procedure's location
// text.
bool Save_分類(SharedState& state, FlexGrid& grid);
bool Save_プロジェクト(SharedState& state, FlexGrid& grid);
bool Save_提出先(SharedState& state, FlexGrid& grid);

// The first pair of equal texts (i < j, the lowest i first, then the lowest j) among
// `keys`[1 ..]; entry 0 is not looked at. nullopt when all differ.
std::optional<std::pair<int, int>> FirstDuplicatePair(const QStringList& keys);

// A record-number cell as the number it holds: its whole-number value, an empty cell 0.
long long RecordNumberOf(const QString& cell);

// Location texts of the six procedures.
inline const QString kClassSaveCheckLocation = QStringLiteral("   分類の保存 :  1826");
inline const QString kClassSaveLocation = QStringLiteral("  Save_分類 :  4082");
inline const QString kProjectSaveCheckLocation = QStringLiteral("   プロジェクトの保存 :  4810");
inline const QString kProjectSaveLocation = QStringLiteral("   Save_プロジェクト :  1648");
inline const QString kDestinationSaveCheckLocation = QStringLiteral(" 提出先の保存 :  5039");
inline const QString kDestinationSaveLocation = QStringLiteral("   Save_提出先 :  7299");

// "空欄": what a blank upper level of a classification is saved as.
inline const QString k空欄 = QStringLiteral("空欄");
