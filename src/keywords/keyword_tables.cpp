/*
 * Loads the keyword files into the tables of state.keywords and looks texts up in those tables.
 * Each load opens its file, sizes the table so that an index equals a record number, stores the
 * normalised fields from entry 1 on, puts 未選択 in entry 0 and closes the file. The lookups
 * normalise only the text they are given and compare it with what the loads stored, so a load has
 * to come first.
 */
#include "keywords/keyword_tables.h"

#include <algorithm>
#include <vector>

#include "core/guard.h"
#include "core/keyword_tables.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "keywords/keyword_files.h"
#include "platform/runtime_error.h"

namespace {

// Fills entry 0 of each table. The lookups start at entry 1, so this text is never matched there,
// and their answer 0 for "not found" points at this entry.
const QString kUnselected = QStringLiteral("未選択");

// Tables indexed by keyword record number always hold at least indices 0 .. 1000.
constexpr int32_t kMinimumTableTop = 1000;
// Highest index, not a size: WorkFormList gets 16 entries, as many as WorkFormColourTable has.
constexpr int kWorkFormListTop = 15;
constexpr int kWorkFormNamesTop = 20;

// One entry more than the highest index, because entry 0 is taken. A count of 3 gives 1001
// entries, a count of 1500 gives 1501.
std::size_t TableSize(int32_t count) {
  return std::size_t(std::max(count, kMinimumTableTop)) + 1;
}

// Stored texts pass through the same NormalizeKeyword that FindFirst applies to the wanted text;
// without it on both sides, equal keywords could fail to match.
QString Normalised(const QString& field) {
  return NormalizeKeyword(TrimField(field));
}

// The keyword lists of projects and destinations: one text per record.
void LoadKeywordList(SharedState& state, void (*open)(SharedState&), int fileNumber,
                     const int32_t& count, std::vector<QString>& list) {
  // `count` refers to the counter in the state, so the sizing and the loop below use the value it
  // has after the file was opened.
  open(state);
  list.assign(TableSize(count), QString());
  for (int32_t r = 1; r <= count; ++r) {
    list[std::size_t(r)] = Normalised(ReadKeywordRecord(state, fileNumber, r).keyword);
  }
  list[0] = kUnselected;
  state.files.Close(fileNumber);
}

// Compares records 1 .. count of `table` through `textAt`, which must be given indices inside
// the table.
template <typename TextAt>
int32_t FindFirst(int32_t count, std::size_t tableSize, const char* tableName, const QString& text,
                  TextAt textAt) {
  // Done once, before the loop: the table texts were already normalised when they were loaded.
  const QString wanted = NormalizeKeyword(text);
  for (int32_t i = 1; i <= count; ++i) {
    // The check runs per entry, so an earlier match still wins. With a count of 1200 and 1001
    // entries, a match at 700 is returned; without a match the error comes at 1001.
    if (std::size_t(i) >= tableSize) ThrowSubscriptError(tableName, i);
    if (textAt(std::size_t(i)) == wanted) return i;
  }
  return 0;
}

}  // namespace

void LoadKeywordTables(SharedState& state) {
  LoadClassTable(state);
  プロジェクト読込(state);
  提出先読込(state);
  勤務形態読込(state);
  社員読込(state);
}

void LoadClassTable(SharedState& state) {
  Open_分類(state);
  auto& table = state.keywords.ClassTable;
  table.assign(TableSize(state.ClassCount), {});
  for (int32_t r = 1; r <= state.ClassCount; ++r) {
    const ClassificationRecord record = ReadClassificationRecord(state, r);
    const QString major = Normalised(record.大分類);
    const QString middle = Normalised(record.中分類);
    const QString nokuta = Normalised(record.ノクタ);
    // The key goes in column 0, where FindClassRecord compares it, and the three levels follow in
    // columns 1 to 3.
    table[std::size_t(r)] = {ClassKey(major, middle, nokuta), major, middle, nokuta};
  }
  table[0] = {ClassKey(kUnselected, kUnselected, kUnselected), kUnselected, kUnselected,
              kUnselected};
  state.files.Close(filenum::kClass);
}

void プロジェクト読込(SharedState& state) {
  WithLocation(state, kProjectLoadLocation, [&] {
    LoadKeywordList(state, Open_プロジェクト, filenum::kProject, state.ProjectCount,
                    state.keywords.ProjectList);
  });
}

void 提出先読込(SharedState& state) {
  WithLocation(state, kDestinationLoadLocation, [&] {
    LoadKeywordList(state, Open_提出先, filenum::kDestination, state.DestinationCount,
                    state.keywords.DestinationList);
  });
}

void 勤務形態読込(SharedState& state) {
  WithLocation(state, kWorkFormLoadLocation, [&] {
    Open_勤務形態(state);
    KeywordTables& k = state.keywords;
    // The three tables are emptied before the first record is read, so nothing from an earlier
    // load survives, even when this one stops early.
    k.WorkFormList.assign(kWorkFormListTop + 1, QString());
    k.WorkFormNames.assign(kWorkFormNamesTop + 1, QString());
    k.WorkFormColours.assign(kWorkFormNamesTop + 1, QColor());
    for (int32_t r = 1; r <= state.WorkFormCount; ++r) {
      const QString name = Normalised(ReadWorkFormRecord(state, r).name);
      // The list holds at most 15 work forms; record 16 stops the load.
      if (r > kWorkFormListTop) ThrowSubscriptError("WorkFormList", r);
      k.WorkFormList[std::size_t(r)] = name;
      // The same name is kept twice because SetSampleKeywords overwrites WorkFormNames but not
      // WorkFormList, the list that FindWorkFormRecord searches.
      k.WorkFormNames[std::size_t(r)] = name;
    }
    k.WorkFormList[0] = kUnselected;
    k.WorkFormNames[0] = kUnselected;
    const auto& colours = WorkFormColourTable();
    // Colours go by number, whatever WorkFormCount is. Entries 0 and 16 to 20 stay invalid
    // colours.
    for (int n = 1; n <= kWorkFormListTop; ++n) k.WorkFormColours[std::size_t(n)] = colours[n];
    state.files.Close(filenum::kWorkForm);
  });
}

void 社員読込(SharedState& state) {
  WithLocation(state, kEmployeeLoadLocation, [&] {
    Open_社員(state);
    auto& table = state.keywords.EmployeeTable;
    // No minimum of 1000 here: 3 employees give 4 entries. The max keeps entry 0 in place even for
    // a negative count.
    table.assign(std::size_t(std::max(state.EmployeeCount, 0)) + 1, {});
    for (int32_t r = 1; r <= state.EmployeeCount; ++r) {
      const EmployeeRecord record = ReadEmployeeRecord(state, r);
      table[std::size_t(r)] = {Normalised(record.社員番号), Normalised(record.氏名),
                               Normalised(record.所属部署)};
    }
    table[0] = {kUnselected, kUnselected, kUnselected};
    state.files.Close(filenum::kEmployee);
  });
}

int32_t FindClassRecord(const SharedState& state, const QString& key) {
  const auto& table = state.keywords.ClassTable;
  return FindFirst(state.ClassCount, table.size(), "ClassTable", key,
                   [&](std::size_t i) { return table[i][0]; });
}

int32_t FindProjectRecord(const SharedState& state, const QString& text) {
  const auto& list = state.keywords.ProjectList;
  return FindFirst(state.ProjectCount, list.size(), "ProjectList", text,
                   [&](std::size_t i) { return list[i]; });
}

int32_t FindDestinationRecord(const SharedState& state, const QString& text) {
  const auto& list = state.keywords.DestinationList;
  return FindFirst(state.DestinationCount, list.size(), "DestinationList", text,
                   [&](std::size_t i) { return list[i]; });
}

int32_t FindWorkFormRecord(const SharedState& state, const QString& text) {
  const auto& list = state.keywords.WorkFormList;
  return FindFirst(state.WorkFormCount, list.size(), "WorkFormList", text,
                   [&](std::size_t i) { return list[i]; });
}

// 受注, 営業 and 顧客訪問 give 受注*営業*顧客訪問. LoadClassTable builds the stored keys here too, so a change of
// the separator or the order reaches both.
QString ClassKey(const QString& 大分類, const QString& 中分類, const QString& ノクタ) {
  return 大分類 + u'*' + 中分類 + u'*' + ノクタ;
}

const std::array<QColor, 16>& WorkFormColourTable() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The index is the work form number.
  static const std::array<QColor, 16> colours = {
      QColor(),
      QColor(255, 192, 255),  // 1
      QColor(255, 128, 255),  // 2
      QColor(255, 96, 255),   // 3
      QColor(255, 16, 255),   // 4
      QColor(255, 255, 64),   // 5
      QColor(255, 255, 128),  // 6
      QColor(255, 255, 192),  // 7
      QColor(128, 255, 64),   // 8
      QColor(128, 255, 192),  // 9
      QColor(0, 192, 255),    // 10
      QColor(0, 192, 191),    // 11
      QColor(0, 192, 96),     // 12
      QColor(255, 96, 96),    // 13
      QColor(192, 255, 255),  // 14
      QColor(0, 255, 255),    // 15
  };
  return colours;
}
