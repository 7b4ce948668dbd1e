#include "keywords/keyword_saves.h"

#include <QHash>
#include <cmath>
#include <vector>

#include "core/guard.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "keywords/keyword_files.h"
#include "keywords/keyword_panel.h"
#include "platform/grid.h"
#include "platform/record_file.h"
#include "platform/runtime_error.h"
#include "platform/units.h"

namespace {

QColor Yellow() {
  return PaletteColor(kPaletteYellow);
}

void Refuse(SharedState& state, const QString& first, const QString& second) {
  SetMsgLines(state, {first, second});
  ShowMsgLines(state, MsgIcon::Stop, MsgButtons::Ok);
}

using PreparedRecord = RecordFiles::NumberedRecord;

// Every record is checked and encoded before the first one is written, so that a row that
// cannot be stored stops the save with the file untouched.
qint64 CheckedRecordNumber(const FlexGrid& grid, int row, int recordCol) {
  const long long number = RecordNumberOf(grid.TextMatrix(row, recordCol));
  if (number < 1) {
    throw RunTimeError(errnum::kBadRecordNumber, QStringLiteral("%1 行目").arg(row));
  }
  return number;
}

// The file is replaced whole: a kill or a full disk leaves the old list or the new one.
void WriteAll(SharedState& state, int fileNumber, const std::vector<PreparedRecord>& records) {
  state.files.Rewrite(fileNumber, records);
  state.files.Close(fileNumber);
}

// Runs a write procedure; on an error the file number is closed, so no later write can reach
// a file the save gave up on.
template <typename F>
bool RunSave(SharedState& state, const QString& location, int fileNumber, F&& body) {
  const bool done = WithLocation(state, location, std::forward<F>(body));
  if (!done) IgnoreErrors([&] { state.files.Close(fileNumber); });
  return done;
}

// A cell as the checks compare it: normalised, then trimmed, since every load trims what it
// reads. A full-width space becomes a plain one in the normalising and so goes too.
QString CheckedForm(const QString& cell) {
  return TrimField(NormalizeKeyword(cell));
}

// Duplicates by the checked form of column 1 (projects and destinations).
bool RefuseDuplicateKeywords(SharedState& state, FlexGrid& grid) {
  QStringList keys{QString()};
  for (int r = 1; r < grid.Rows(); ++r) keys << CheckedForm(grid.TextMatrix(r, 1));
  const std::optional<std::pair<int, int>> pair = FirstDuplicatePair(keys);
  if (!pair) return false;
  grid.SetCellBackColor(pair->first, 1, Yellow());
  grid.SetCellBackColor(pair->second, 1, Yellow());
  Refuse(state, QStringLiteral("入力したデータはすでに登録済みです。"),
         QStringLiteral("保存出来ないので処理を中止します。"));
  return true;
}

void SaveKeywordList(SharedState& state, KeywordPanel& panel, const QString& location,
                     bool (*save)(SharedState&, FlexGrid&), void (KeywordPanel::*load)()) {
  WithLocation(state, location, [&] {
    FlexGrid& grid = *panel.VSFlexGrid1;
    if (RefuseDuplicateKeywords(state, grid)) return;
    if (!save(state, grid)) return;
    panel.ShowSaveNotice(kSaveNoticeText, 1);
    (panel.*load)();
    panel.ShowSaveNotice(kSaveNoticeText, 2);
  });
}

bool SaveKeywordFile(SharedState& state, FlexGrid& grid, int fileNumber, bool normalise,
                     const QString& location) {
  const int recordCol = keywordcol::kKeywordRecord;
  // A new row 1 keeps its number only when it was written; a failed save leaves it new.
  const QString firstNumber = grid.Rows() > 1 ? grid.TextMatrix(1, recordCol) : QString();
  const bool done = RunSave(state, location, fileNumber, [&] {
    fileNumber == filenum::kProject ? Open_プロジェクト(state) : Open_提出先(state);
    const int32_t count =
        fileNumber == filenum::kProject ? state.ProjectCount : state.DestinationCount;
    if (grid.Rows() > 1 && RecordNumberOf(firstNumber) == 0) {
      grid.SetTextMatrix(1, recordCol, QString::number(qint64(count) + 1));
    }
    std::vector<PreparedRecord> records;
    for (int r = 1; r < grid.Rows(); ++r) {
      const QString text = grid.TextMatrix(r, keywordcol::kKeyword);
      records.push_back({CheckedRecordNumber(grid, r, recordCol),
                         KeywordRecord{normalise ? NormalizeKeyword(text) : text}.ToBytes()});
    }
    WriteAll(state, fileNumber, records);
  });
  if (!done && grid.Rows() > 1) grid.SetTextMatrix(1, recordCol, firstNumber);
  return done;
}

}  // namespace

std::optional<std::pair<int, int>> FirstDuplicatePair(const QStringList& keys) {
  // The first two rows of every text; the pair wanted is that of the lowest first row.
  QHash<QString, std::pair<int, int>> rows;
  for (int i = 1; i < keys.size(); ++i) {
    auto it = rows.find(keys[i]);
    if (it == rows.end()) {
      rows.insert(keys[i], {i, 0});
    } else if (it->second == 0) {
      it->second = i;
    }
  }
  std::optional<std::pair<int, int>> best;
  for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
    if (it->second == 0) continue;
    if (!best || it->first < best->first) best = *it;
  }
  return best;
}

long long RecordNumberOf(const QString& cell) {
  const double value = LeadingValue(cell);
  // Far beyond any record number: such a cell names no record.
  if (!(std::fabs(value) < 1e15)) return -1;
  return std::llround(value);
}

// ---------------------------------------------------------------------------------------------
// 分類

void 分類の保存(SharedState& state, KeywordPanel& panel) {
  WithLocation(state, kClassSaveCheckLocation, [&] {
    FlexGrid& grid = *panel.VSFlexGrid1;
    const int last = grid.Rows() - 1;

    for (int col : {keywordcol::k大分類, keywordcol::k中分類}) {
      for (int r = 1; r <= last; ++r) {
        if (!CheckedForm(grid.TextMatrix(r, col)).isEmpty()) continue;
        grid.SetCellBackColor(r, col, Yellow());
        SetMsgLines(state,
                    {QStringLiteral("空白のデータは保存出来ません。"),
                     QStringLiteral("はい→「空欄」に置き換えます。　いいえ→処理を中止します。")});
        ShowMsgLines(state, MsgIcon::Information, MsgButtons::YesNo);
        if (state.MsgAnswer != MsgResult::Yes) return;
        grid.SetTextMatrix(r, col, k空欄);
      }
    }

    for (int r = 1; r <= last; ++r) {
      const QString nokta = CheckedForm(grid.TextMatrix(r, keywordcol::kノクタ));
      if (!nokta.isEmpty() && nokta != QStringLiteral("空白") && nokta != k空欄) continue;
      grid.SetCellBackColor(r, keywordcol::kノクタ, Yellow());
      Refuse(state, QStringLiteral("空白のノクタは保存出来ません。"),
             QStringLiteral("空白,空欄以外のキーワードを入力してください。"));
      return;
    }

    // The levels joined without a separator, as the duplicate check has always compared them.
    QStringList keys{QString()};
    for (int r = 1; r <= last; ++r) {
      keys << CheckedForm(grid.TextMatrix(r, keywordcol::k大分類)) +
                  CheckedForm(grid.TextMatrix(r, keywordcol::k中分類)) +
                  CheckedForm(grid.TextMatrix(r, keywordcol::kノクタ));
    }
    if (const std::optional<std::pair<int, int>> pair = FirstDuplicatePair(keys)) {
      for (int row : {pair->first, pair->second}) {
        grid.SetCellBackColor(row, keywordcol::k大分類, row, keywordcol::kノクタ, Yellow());
      }
      Refuse(state, QStringLiteral("入力した分類はすでに登録済みです。"),
             QStringLiteral("保存出来ないので処理を中止します。"));
      return;
    }

    Open_分類(state);
    const QString firstNumber =
        last >= 1 ? grid.TextMatrix(1, keywordcol::kClassRecord) : QString();
    if (last >= 1 && RecordNumberOf(firstNumber) == 0) {
      grid.SetTextMatrix(1, keywordcol::kClassRecord,
                         QString::number(qint64(state.ClassCount) + 1));
    }
    if (!Save_分類(state, grid)) {
      // Left new, so that the next save numbers it afresh.
      if (last >= 1) grid.SetTextMatrix(1, keywordcol::kClassRecord, firstNumber);
      return;
    }
    panel.ShowSaveNotice(kSaveNoticeText, 1);
    panel.Load_分類();
    panel.ShowSaveNotice(kSaveNoticeText, 2);
  });
}

bool Save_分類(SharedState& state, FlexGrid& grid) {
  return RunSave(state, kClassSaveLocation, filenum::kClass, [&] {
    Open_分類(state);
    std::vector<PreparedRecord> records;
    for (int r = 1; r < grid.Rows(); ++r) {
      const ClassificationRecord record{grid.TextMatrix(r, keywordcol::k大分類),
                                        grid.TextMatrix(r, keywordcol::k中分類),
                                        grid.TextMatrix(r, keywordcol::kノクタ)};
      records.push_back({CheckedRecordNumber(grid, r, keywordcol::kClassRecord), record.ToBytes()});
    }
    WriteAll(state, filenum::kClass, records);
  });
}

// ---------------------------------------------------------------------------------------------
// プロジェクト and 提出先

void プロジェクトの保存(SharedState& state, KeywordPanel& panel) {
  SaveKeywordList(state, panel, kProjectSaveCheckLocation, &Save_プロジェクト,
                  &KeywordPanel::Load_プロジェクト);
}

void 提出先の保存(SharedState& state, KeywordPanel& panel) {
  SaveKeywordList(state, panel, kDestinationSaveCheckLocation, &Save_提出先,
                  &KeywordPanel::Load_提出先);
}

bool Save_プロジェクト(SharedState& state, FlexGrid& grid) {
  // Projects are stored in the one form in which they are compared.
  return SaveKeywordFile(state, grid, filenum::kProject, true, kProjectSaveLocation);
}

bool Save_提出先(SharedState& state, FlexGrid& grid) {
  return SaveKeywordFile(state, grid, filenum::kDestination, false, kDestinationSaveLocation);
}
