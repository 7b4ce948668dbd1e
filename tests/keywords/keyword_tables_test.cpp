/*
 * Checks how the keyword files are loaded into the tables of the shared state and how a text is
 * turned back into its record number. A case writes record files below the test program's folder,
 * runs one loader or LoadKeywordTables, and then inspects the tables, the counts and the recorded
 * message boxes. The lookups depend on that order: they compare normalised texts from record 1 up
 * to the loaded count and return the lowest match, or 0 for none. Index 0 holds the unselected
 * entry and is no record. Most loaders report their errors in a box, while the classification
 * loader throws.
 */
#include "keywords/keyword_tables.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <random>

#include "core/keyword_tables.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "keyword_test_files.h"
#include "keywords/sample_lists.h"
#include "platform/runtime_error.h"
#include "support/test_program.h"

namespace {

using namespace Qt::StringLiterals;
namespace kt = keyword_test;

class KeywordTablesTest : public ::testing::Test {
 protected:
  // The body runs after the member program has been built, so state() can be used here. The folder
  // has to be set before a case asks for a path; the work forms lie outside it, in DataCabinet.
  KeywordTablesTest() { state().DataFolder = program.Folder() + "SAMPLE_Data/"; }
  SharedState& state() { return program.State(); }
  KeywordTables& tables() { return program.State().keywords; }
  // The error report's location line, or an empty text when no box was shown.
  QString reportedLocation() {
    const auto& boxes = program.Messages().Boxes();
    return boxes.empty() ? QString() : boxes.back().lines.value(1);
  }
  QString reportedNumber() {
    const auto& boxes = program.Messages().Boxes();
    return boxes.empty() ? QString() : boxes.back().lines.value(2);
  }

  TestProgram program;
};

TEST_F(KeywordTablesTest, SampleListsWrittenAsRecordsHaveTheirFileSizes) {
  kt::WriteSampleKeywordFiles(state());
  // A classification record takes 186 bytes and 55 of them make 10230. Projects and destinations
  // take 62 bytes each, so 20 records make 1240.
  EXPECT_EQ(kt::FileSize(kt::ClassPath(state())), 10230);
  EXPECT_EQ(kt::FileSize(kt::ProjectPath(state())), 1240);
  EXPECT_EQ(kt::FileSize(kt::DestinationPath(state())), 1240);
  EXPECT_EQ(kt::FileSize(kt::WorkFormPath(state())), 15 * 22);
  EXPECT_TRUE(kt::WorkFormPath(state()).startsWith(program.Folder() + "DataCabinet/"));
}

TEST_F(KeywordTablesTest, LoadsTheSampleFiles) {
  kt::WriteSampleKeywordFiles(state());
  LoadKeywordTables(state());
  EXPECT_TRUE(program.Messages().Boxes().empty());

  EXPECT_EQ(state().ClassCount, 55);
  // The table has index 0 and 1000 record places however few records the file holds, so the places
  // after 55 exist and are empty.
  ASSERT_EQ(tables().ClassTable.size(), 1001u);
  const std::array<QString, 4> unselected = {u"未選択*未選択*未選択"_s, u"未選択"_s, u"未選択"_s,
                                             u"未選択"_s};
  EXPECT_EQ(tables().ClassTable[0], unselected);
  // Column 0 is the lookup key, the three levels joined by stars; columns 1 to 3 hold the levels
  // themselves.
  const std::array<QString, 4> row1 = {u"給与計算*源泉徴収*会計事務所へﾃﾞｰﾀ提出2"_s, u"給与計算"_s,
                                       u"源泉徴収"_s, u"会計事務所へﾃﾞｰﾀ提出2"_s};
  EXPECT_EQ(tables().ClassTable[1], row1);
  EXPECT_EQ(tables().ClassTable[6][3], u"連絡書ﾁｪｯｸ"_s) << "held in half width";
  EXPECT_EQ(tables().ClassTable[53][0], u"品質打合せ*空欄*未決事項ﾌｫﾛｰ"_s);
  EXPECT_EQ(tables().ClassTable[56][0], QString());

  ASSERT_EQ(tables().ProjectList.size(), 1001u);
  EXPECT_EQ(tables().ProjectList[0], u"未選択"_s);
  EXPECT_EQ(tables().ProjectList[1], u"空欄"_s);
  EXPECT_EQ(tables().ProjectList[20], u"PA5150"_s);
  EXPECT_EQ(tables().ProjectList[21], QString());
  ASSERT_EQ(tables().DestinationList.size(), 1001u);
  EXPECT_EQ(tables().DestinationList[12], u"架空様"_s);

  ASSERT_EQ(tables().WorkFormList.size(), 16u);
  // The two work form tables differ in size: the list ends at index 15, the names at index 20.
  // Index 16 is therefore an empty name but lies outside the list.
  ASSERT_EQ(tables().WorkFormNames.size(), 21u);
  EXPECT_EQ(tables().WorkFormList[0], u"未選択"_s);
  EXPECT_EQ(tables().WorkFormList[15], u"その他"_s);
  EXPECT_EQ(tables().WorkFormNames[4], u"打合せ"_s);
  EXPECT_EQ(tables().WorkFormNames[16], QString());

  EXPECT_EQ(state().EmployeeCount, 0);
  ASSERT_EQ(tables().EmployeeTable.size(), 1u);
  EXPECT_EQ(tables().EmployeeTable[0][1], u"未選択"_s);

  for (int n : {filenum::kClass, filenum::kProject, filenum::kDestination, filenum::kWorkForm,
                filenum::kEmployee}) {
    EXPECT_FALSE(state().files.IsOpen(n)) << "file " << n << " left open";
  }
}

TEST_F(KeywordTablesTest, EverySampleKeywordIsFoundAtItsOwnRecord) {
  kt::WriteSampleKeywordFiles(state());
  LoadKeywordTables(state());
  const KeywordTables& k = tables();
  // Because the lowest match wins, getting n back for each record also proves that no two sample
  // classifications become equal once normalised.
  for (int n = 1; n <= kSampleClassCount; ++n) {
    const auto& row = k.SampleClassList[std::size_t(n)];
    EXPECT_EQ(FindClassRecord(state(), ClassKey(row[0], row[1], row[2])), n) << n;
    EXPECT_EQ(k.ClassTable[std::size_t(n)][3], NormalizeKeyword(row[2])) << n;
  }
  for (int n = 1; n <= kSampleProjectCount; ++n) {
    EXPECT_EQ(FindProjectRecord(state(), k.SampleProjectList[std::size_t(n)]), n);
  }
  for (int n = 1; n <= kSampleDestinationCount; ++n) {
    EXPECT_EQ(FindDestinationRecord(state(), k.SampleDestinationList[std::size_t(n)]), n);
  }
  for (int n = 1; n <= kSampleWorkFormCount; ++n) {
    EXPECT_EQ(FindWorkFormRecord(state(), k.WorkFormNames[std::size_t(n)]), n);
  }
}

struct LookupCase {
  const char* what;
  int kind;  // 1 class key, 2 project, 3 destination, 4 work form
  QString text;
  int expected;
};

// Sends a case to the lookup of its kind, so that one table of cases can cover all four. A kind
// other than 1 to 3 ends up at the work forms.
int Find(const SharedState& s, const LookupCase& c) {
  switch (c.kind) {
    case 1:
      return FindClassRecord(s, c.text);
    case 2:
      return FindProjectRecord(s, c.text);
    case 3:
      return FindDestinationRecord(s, c.text);
    default:
      return FindWorkFormRecord(s, c.text);
  }
}

TEST_F(KeywordTablesTest, LookupsCompareNormalisedTexts) {
  kt::WriteSampleKeywordFiles(state());
  LoadKeywordTables(state());
  // Three of the zeros guard the edges. The key of three 未選択 equals the text in row 0 and still
  // must not match; an empty text must not match the empty places after the last project; and
  // swapped levels must not match although the same words occur.
  const LookupCase cases[] = {
      {"full-width katakana", 1, ClassKey(u"品質打合せ"_s, u"空欄"_s, u"未決事項フォロー"_s), 53},
      {"half-width katakana", 1, ClassKey(u"品質打合せ"_s, u"空欄"_s, u"未決事項ﾌｫﾛｰ"_s), 53},
      {"stored in half width, asked in full", 1,
       ClassKey(u"品質"_s, u"空欄"_s, u"品質確認フォロー"_s), 52},
      {"both upper levels empty in words", 1, ClassKey(u"空欄"_s, u"空欄"_s, u"連絡書ﾁｪｯｸ"_s), 6},
      {"half-width dot", 1,
       ClassKey(u"教育訓練計画"_s, u"階層別教育計画"_s, u"年度計画・講師依頼"_s), 3},
      {"same ノクタ, other levels", 1, ClassKey(u"採用"_s, u"雇用調整"_s, u"採用人数決定"_s), 12},
      {"levels in the wrong place", 1, ClassKey(u"空欄"_s, u"品質打合せ"_s, u"未決事項フォロー"_s),
       0},
      {"row 0 is never compared", 1, ClassKey(u"未選択"_s, u"未選択"_s, u"未選択"_s), 0},
      {"lower case", 2, u"pa5140"_s, 10},
      {"full-width letters and digits", 2, u"ＰＡ５１５０"_s, 20},
      {"not there", 2, u"PA5151"_s, 0},
      {"empty text", 2, QString(), 0},
      {"destination", 3, u"架空様"_s, 12},
      {"unselected", 3, u"未選択"_s, 0},
      {"work form", 4, u"その他"_s, 15},
      {"unknown work form", 4, u"残業"_s, 0},
  };
  for (const LookupCase& c : cases) EXPECT_EQ(Find(state(), c), c.expected) << c.what;
}

TEST_F(KeywordTablesTest, TextsAreTrimmedThenNormalisedOnLoad) {
  kt::WriteKeywords(
      state(), filenum::kProject,
      {u" abc  "_s, u"ｘｙｚ１２３"_s, u"　ＥＦ　"_s, u"ガイド"_s, u"がいど漢字"_s, u"ﾃﾞｰﾀ"_s});
  プロジェクト読込(state());
  // Trimming takes off the ASCII spaces of " abc  " but leaves full-width ones. The later width
  // conversion turns those into ordinary spaces, so record 3 becomes " EF "; the opposite order
  // would give "EF". Hiragana and kanji have no half-width form and stay as they are.
  const QStringList expected = {u"ABC"_s,   u"XYZ123"_s,     u" EF "_s,
                                u"ｶﾞｲﾄﾞ"_s, u"がいど漢字"_s, u"ﾃﾞｰﾀ"_s};
  for (int i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(tables().ProjectList[std::size_t(i + 1)], expected[i]) << i + 1;
  }
  EXPECT_EQ(FindProjectRecord(state(), u"データ"_s), 6);
  EXPECT_EQ(FindProjectRecord(state(), u"EF"_s), 0) << "the width conversion keeps the spaces";
  // The searched text is normalised without losing its outer spaces, so it becomes " EF " and
  // equals record 3.
  EXPECT_EQ(FindProjectRecord(state(), u"　ｅｆ　"_s), 3);
}

TEST_F(KeywordTablesTest, EmptyClassificationFileGivesOnlyRowZero) {
  // No file has been written, so the load starts from nothing and has to cope with zero records.
  LoadClassTable(state());
  EXPECT_TRUE(QFile::exists(kt::ClassPath(state()))) << "the opener makes the file";
  EXPECT_EQ(state().ClassCount, 0);
  ASSERT_EQ(tables().ClassTable.size(), 1001u);
  EXPECT_EQ(tables().ClassTable[0][1], u"未選択"_s);
  for (std::size_t r = 1; r <= 1000; ++r) {
    for (const QString& cell : tables().ClassTable[r]) ASSERT_TRUE(cell.isEmpty()) << r;
  }
  // These keys come closest to a false match: the empty text equals the unused rows, "**" is what
  // three empty levels join to, and the last is the key of row 0.
  for (const QString& key : {QString(), u"**"_s, u"未選択*未選択*未選択"_s}) {
    EXPECT_EQ(FindClassRecord(state(), key), 0);
  }
}

TEST_F(KeywordTablesTest, ListsGrowWithLargeFilesAndShrinkOnReload) {
  QStringList projects;
  for (int i = 1; i <= 1500; ++i) projects << u"P%1"_s.arg(i);
  kt::WriteKeywords(state(), filenum::kProject, projects);
  プロジェクト読込(state());
  // Above 1000 records the table grows to the count plus index 0, here 1500 + 1.
  ASSERT_EQ(tables().ProjectList.size(), 1501u);
  EXPECT_EQ(tables().ProjectList[1500], u"P1500"_s);
  EXPECT_EQ(FindProjectRecord(state(), u"p1500"_s), 1500);

  kt::WriteKeywords(state(), filenum::kProject, {u"A"_s, u"B"_s});
  プロジェクト読込(state());
  // Two records do not shrink the table to 3 entries, as 1001 is its least size. Entry 3 held P3
  // before the reload and must now be empty.
  ASSERT_EQ(tables().ProjectList.size(), 1001u);
  EXPECT_EQ(tables().ProjectList[2], u"B"_s);
  EXPECT_EQ(tables().ProjectList[3], QString()) << "the whole table is replaced";
}

TEST_F(KeywordTablesTest, EmptyMiddleLevelGivesTwoStarsSideBySide) {
  // The records differ only in the middle level, empty in one and the word 空欄 in the other. They
  // remain two classifications with two keys.
  kt::WriteClasses(state(), {{u"設計"_s, u""_s, u"構造図"_s}, {u"設計"_s, u"空欄"_s, u"構造図"_s}});
  LoadClassTable(state());
  EXPECT_EQ(tables().ClassTable[1][0], u"設計**構造図"_s);
  EXPECT_EQ(FindClassRecord(state(), ClassKey(u"設計"_s, QString(), u"構造図"_s)), 1);
  // A key with a single star has lost a level and must not match the record whose middle level is
  // empty.
  EXPECT_EQ(FindClassRecord(state(), u"設計*構造図"_s), 0);
  EXPECT_EQ(FindClassRecord(state(), ClassKey(u"設計"_s, u"空欄"_s, u"構造図"_s)), 2);
}

TEST_F(KeywordTablesTest, DuplicatesFindTheLowestRecord) {
  // Records 2, 3 and 4 all normalise to "B", so a lookup has three candidates and returns 2.
  kt::WriteKeywords(state(), filenum::kDestination, {u"X"_s, u"ｂ"_s, u"B"_s, u"b"_s});
  提出先読込(state());
  EXPECT_EQ(FindDestinationRecord(state(), u"b"_s), 2);
  kt::WriteClasses(state(), {{u"a"_s, u"b"_s, u"c"_s}, {u"Ａ"_s, u"B"_s, u"ｃ"_s}});
  LoadClassTable(state());
  EXPECT_EQ(FindClassRecord(state(), u"A*B*C"_s), 1);
}

TEST_F(KeywordTablesTest, ShortWorkFormFileStillGetsAllColours) {
  kt::WriteWorkForms(state(), {u"在宅"_s, u"出社"_s, u"研修"_s});
  勤務形態読込(state());
  EXPECT_EQ(state().WorkFormCount, 3);
  EXPECT_EQ(tables().WorkFormList[3], u"研修"_s);
  for (std::size_t n = 4; n <= 15; ++n) EXPECT_TRUE(tables().WorkFormList[n].isEmpty()) << n;
  ASSERT_EQ(tables().WorkFormColours.size(), 21u);
  EXPECT_FALSE(tables().WorkFormColours[0].isValid());
  // The colours come from the fixed table and not from the file, so forms 4 to 15 get theirs
  // although only three records exist.
  for (std::size_t n = 1; n <= 15; ++n) {
    EXPECT_EQ(tables().WorkFormColours[n], WorkFormColourTable()[n]) << n;
  }
  for (std::size_t n = 16; n <= 20; ++n) EXPECT_FALSE(tables().WorkFormColours[n].isValid());
  // Literal values are needed as well, because the comparison above would still hold if the colour
  // table itself were changed.
  EXPECT_EQ(tables().WorkFormColours[1], QColor(255, 192, 255));
  EXPECT_EQ(tables().WorkFormColours[11], QColor(0, 192, 191));
  EXPECT_EQ(tables().WorkFormColours[15], QColor(0, 255, 255));
}

TEST(WorkFormColourTable, FifteenDifferentColours) {
  const auto& colours = WorkFormColourTable();
  for (int a = 1; a <= 15; ++a) {
    ASSERT_TRUE(colours[a].isValid());
    // Starting at a + 1 compares each pair once and never a colour with itself, which makes 15 *
    // 14 / 2 = 105 comparisons.
    for (int b = a + 1; b <= 15; ++b) EXPECT_NE(colours[a], colours[b]) << a << " " << b;
  }
}

// Record 16 does not fit the list: the load stops there with error 9, records 1 to 15 loaded,
// index 0 and the colours not set; the lookup fails the same way once it runs past record 15.
TEST_F(KeywordTablesTest, SixteenWorkFormsStopTheLoadAtRecordSixteen) {
  QStringList names;
  for (int i = 1; i <= 16; ++i) names << u"形態%1"_s.arg(i);
  kt::WriteWorkForms(state(), names);
  program.Messages().Answer(MsgResult::Ok);
  勤務形態読込(state());
  EXPECT_EQ(reportedLocation(), u"エラーの場所：  勤務形態読込 :  8311"_s);
  EXPECT_EQ(reportedNumber(), u"　エラー番号： 9"_s);
  EXPECT_EQ(tables().WorkFormList[15], u"形態15"_s);
  EXPECT_EQ(tables().WorkFormNames[15], u"形態15"_s);
  // The names table has room for index 16, yet it is empty: the write to the shorter list fails
  // first and record 16 gets no further.
  EXPECT_EQ(tables().WorkFormNames[16], QString());
  // Index 0 is filled only after the records, so a load that stops early leaves it empty.
  EXPECT_EQ(tables().WorkFormList[0], QString());
  EXPECT_EQ(tables().WorkFormNames[0], QString());
  for (const QColor& c : tables().WorkFormColours) EXPECT_FALSE(c.isValid());
  EXPECT_TRUE(state().files.IsOpen(filenum::kWorkForm)) << "left open until next opened";

  EXPECT_EQ(FindWorkFormRecord(state(), u"形態3"_s), 3);
  try {
    // The search compares records 1 to 15 without a match and then steps to index 16, which the
    // list does not have. 形態3 above returns before it gets that far.
    FindWorkFormRecord(state(), u"形態16"_s);
    ADD_FAILURE() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), errnum::kSubscript);
  }
}

// Pairs a loader with the path it opens, so that the case can block exactly that file, and with
// the location text expected in the report.
struct ReportCase {
  const char* what;
  void (*load)(SharedState&);
  QString (*path)(const SharedState&);
  QString location;
};

// A file that cannot be opened (a folder stands in its place) is reported with the load's own
// location text, and the load ends there.
TEST_F(KeywordTablesTest, LoadsReportTheirErrorsWithTheirLocation) {
  // The leading spaces differ from loader to loader and belong to the compared text. The
  // classification loader is left out because it shows no box.
  const ReportCase cases[] = {
      {"projects", プロジェクト読込, kt::ProjectPath, u"   プロジェクト読込 :  8245"_s},
      {"destinations", 提出先読込, kt::DestinationPath, u" 提出先読込 :  5671"_s},
      {"work forms", 勤務形態読込, kt::WorkFormPath, u" 勤務形態読込 :  8311"_s},
      {"employees", 社員読込, kt::EmployeePath, u"  社員読込 :  3919"_s},
  };
  for (const ReportCase& c : cases) {
    ASSERT_TRUE(QDir().mkpath(c.path(state())));
    program.Messages().Answer(MsgResult::Ok);
    c.load(state());
    EXPECT_EQ(reportedLocation(), u"エラーの場所： "_s + c.location) << c.what;
    // No answer is left over, so the loader did raise the box that the answer was queued for.
    EXPECT_EQ(program.Messages().PendingAnswers(), 0) << c.what;
  }
}

TEST_F(KeywordTablesTest, ClassificationErrorGoesToTheCallerAndStopsTheLoads) {
  ASSERT_TRUE(QDir().mkpath(kt::ClassPath(state())));
  // This file is valid, so an empty project list afterwards can only mean that its load was never
  // reached.
  kt::WriteKeywords(state(), filenum::kProject, {u"P"_s});
  EXPECT_THROW(LoadKeywordTables(state()), RunTimeError);
  EXPECT_TRUE(program.Messages().Boxes().empty());
  EXPECT_TRUE(tables().ProjectList.empty()) << "the project list was not loaded";
}

TEST_F(KeywordTablesTest, EmployeeLoadOnAMissingFileLeavesAnEmptyFile) {
  // A stale count, set so that the check for 0 shows that the load resets it and does not merely
  // leave it untouched.
  state().EmployeeCount = 5;
  社員読込(state());
  EXPECT_TRUE(program.Messages().Boxes().empty());
  EXPECT_TRUE(QFile::exists(kt::EmployeePath(state())));
  EXPECT_EQ(kt::FileSize(kt::EmployeePath(state())), 0);
  EXPECT_EQ(state().EmployeeCount, 0);
  ASSERT_EQ(tables().EmployeeTable.size(), 1u);
  const std::array<QString, 3> unselected = {u"未選択"_s, u"未選択"_s, u"未選択"_s};
  EXPECT_EQ(tables().EmployeeTable[0], unselected);
  EXPECT_FALSE(state().files.IsOpen(filenum::kEmployee));
}

TEST_F(KeywordTablesTest, EmployeeLoadHoldsTrimmedNormalisedFields) {
  Open_社員(state());
  WriteEmployeeRecord(state(), 1, {u"771414"_s, u"SAMPLE太郎"_s, u"購買部購買1課"_s});
  // Covers both steps at once: the full-width digits become 1002, and " yamada " loses its spaces
  // and turns into capitals. The half-width katakana is already in its normalised form.
  WriteEmployeeRecord(state(), 2, {u"１００２"_s, u" yamada "_s, u"ｿｳﾑ部"_s});
  state().files.Close(filenum::kEmployee);
  社員読込(state());
  EXPECT_EQ(state().EmployeeCount, 2);
  ASSERT_EQ(tables().EmployeeTable.size(), 3u);
  const std::array<QString, 3> second = {u"1002"_s, u"YAMADA"_s, u"ｿｳﾑ部"_s};
  EXPECT_EQ(tables().EmployeeTable[2], second);
  EXPECT_EQ(tables().EmployeeAt(1, 1), u"SAMPLE太郎"_s);
  // Record 3 is one past the two loaded and reads as an empty text instead of failing.
  EXPECT_EQ(tables().EmployeeAt(3, 1), QString());
}

// Files of any content load: whole records only, garbage bytes become replacement characters,
// NULs cut their field.
TEST_F(KeywordTablesTest, GarbageFilesLoadWithoutFailing) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(20240601);
  auto noise = [&](int size) {
    QByteArray bytes(size, '\0');
    for (char& b : bytes) b = char(random() & 0xFF);
    return bytes;
  };
  // Each size is a number of whole records plus a rest that must be ignored. 186 * 7 + 100 bytes
  // give 7 classifications; the destination file's 61 bytes are one short of a record and give
  // none.
  const struct {
    QString path;
    int bytes;
  } files[] = {
      {kt::ClassPath(state()), 186 * 7 + 100},    {kt::ProjectPath(state()), 62 * 1200 + 61},
      {kt::DestinationPath(state()), 61},         {kt::WorkFormPath(state()), 22 * 9 + 5},
      {kt::EmployeePath(state()), 106 * 4 + 105},
  };
  for (const auto& f : files) kt::WriteRaw(f.path, noise(f.bytes));
  LoadKeywordTables(state());
  EXPECT_TRUE(program.Messages().Boxes().empty());
  EXPECT_EQ(state().ClassCount, 7);
  EXPECT_EQ(state().ProjectCount, 1200);
  EXPECT_EQ(state().DestinationCount, 0);
  EXPECT_EQ(state().WorkFormCount, 9);
  EXPECT_EQ(state().EmployeeCount, 4);
  EXPECT_EQ(tables().ClassTable.size(), 1001u);
  EXPECT_EQ(tables().ProjectList.size(), 1201u);
  EXPECT_EQ(tables().EmployeeTable.size(), 5u);
  for (const auto& row : tables().ClassTable) {
    for (const QString& cell : row) EXPECT_FALSE(cell.contains(QChar(u'\0')));
  }
  for (const QString& p : tables().ProjectList) EXPECT_FALSE(p.contains(QChar(u'\0')));
  // Each garbage text is found at its own record or at an earlier equal one.
  for (int r = 1; r <= 7; ++r) {
    const int found = FindClassRecord(state(), tables().ClassTable[std::size_t(r)][0]);
    EXPECT_TRUE(found >= 1 && found <= r) << r;
  }
}

TEST_F(KeywordTablesTest, RecordNumbersOutsideTheTablesReadEmpty) {
  kt::WriteSampleKeywordFiles(state());
  LoadKeywordTables(state());
  const KeywordTables& k = tables();
  EXPECT_EQ(k.ClassAt(53, 1), u"品質打合せ"_s);
  EXPECT_EQ(k.ProjectAt(2), u"PA5132"_s);
  EXPECT_EQ(k.WorkFormAt(0), u"未選択"_s);
  EXPECT_EQ(k.WorkFormColourAt(9), QColor(128, 255, 192));
  // 1001 is the first index past the large tables. 1LL << 40 has only zeros in its low 32 bits, so
  // a number cut to 32 bits would become index 0 and return the unselected text instead of an
  // empty one.
  for (long long bad : {-1LL, -32768LL, 1001LL, 32767LL, 1LL << 40}) {
    EXPECT_EQ(k.ClassAt(bad, 1), QString()) << bad;
    EXPECT_EQ(k.ProjectAt(bad), QString()) << bad;
    EXPECT_EQ(k.DestinationAt(bad), QString()) << bad;
    EXPECT_EQ(k.WorkFormAt(bad), QString()) << bad;
    EXPECT_EQ(k.WorkFormNameAt(bad), QString()) << bad;
    EXPECT_FALSE(k.WorkFormColourAt(bad).isValid()) << bad;
    EXPECT_EQ(k.EmployeeAt(bad, 0), QString()) << bad;
  }
  EXPECT_EQ(k.WorkFormAt(16), QString());
  EXPECT_FALSE(k.WorkFormColourAt(16).isValid());
  // Columns run from 0 to 3, so 4 and -1 are the nearest ones outside on a record that does exist.
  EXPECT_EQ(k.ClassAt(1, 4), QString());
  EXPECT_EQ(k.ClassAt(1, -1), QString());
  EXPECT_EQ(KeywordTables().ProjectAt(0), QString()) << "nothing loaded yet";
}

// A count larger than its table (a file grown since the last load) fails with error 9 rather
// than reading past the table.
TEST_F(KeywordTablesTest, LookupPastTheTableIsError9) {
  LoadClassTable(state());
  // The table ends at index 1000. The search finds no "x" up to there and then has to ask for
  // index 1001, which raises the error.
  state().ClassCount = 1001;
  EXPECT_THROW(FindClassRecord(state(), u"x"_s), RunTimeError);
  // The project list has no entries at all here, so the very first comparison, at record 1, is
  // already outside it.
  state().ProjectCount = 5;
  EXPECT_THROW(FindProjectRecord(state(), u"x"_s), RunTimeError) << "nothing loaded";
}

}  // namespace
