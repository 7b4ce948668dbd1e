/*
 * Checks the tables that SetSampleKeywords puts into a program's shared state. The fixture fills
 * them before each test body, and the tests read them with row numbers that start at 1, comparing
 * sizes, level runs, exact characters, normalised keys and encoded lengths. The work form test
 * stands outside the fixture because it has to put its own values into the table before the fill.
 */
#include "keywords/sample_lists.h"

#include <gtest/gtest.h>

#include <QSet>

#include "core/keyword_tables.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/cp932.h"
#include "support/test_program.h"

namespace {

using namespace Qt::StringLiterals;

class SampleListsTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so program is ready here although it is
  // declared last.
  SampleListsTest() { SetSampleKeywords(program.State()); }
  const KeywordTables& k() { return program.State().keywords; }
  const std::array<QString, 3>& row(int n) { return k().SampleClassList.at(std::size_t(n)); }

  TestProgram program;
};

TEST_F(SampleListsTest, ListsHaveTheirRowsAndAnUnsetRowZero) {
  // Each size is one more than the last row number, 56 for rows 1 to 55. ASSERT ends the test on a
  // wrong size, before the loops index that far.
  ASSERT_EQ(k().SampleClassList.size(), 56u);
  ASSERT_EQ(k().SampleProjectList.size(), 21u);
  ASSERT_EQ(k().SampleDestinationList.size(), 21u);
  ASSERT_EQ(k().WorkFormNames.size(), 21u);
  for (const QString& cell : row(0)) EXPECT_TRUE(cell.isEmpty());
  EXPECT_TRUE(k().SampleProjectList[0].isEmpty());
  EXPECT_TRUE(k().SampleDestinationList[0].isEmpty());
  for (int n = 1; n <= 55; ++n) {
    for (const QString& cell : row(n)) EXPECT_FALSE(cell.isEmpty()) << n;
  }
}

// Each 大分類 covers a run of rows; a row copied into the wrong place breaks its run.
TEST_F(SampleListsTest, MajorLevelsRunInTheirRows) {
  const struct {
    int first;
    int last;
    QString major;
  } runs[] = {
      {1, 2, u"給与計算"_s},     {3, 4, u"教育訓練計画"_s}, {5, 5, u"勤務調整"_s},
      {6, 7, u"空欄"_s},         {8, 9, u"原価"_s},         {10, 12, u"採用"_s},
      {13, 15, u"受注"_s},       {16, 16, u"人事考課"_s},   {17, 17, u"人事制度"_s},
      {18, 19, u"性能"_s},       {20, 33, u"生産化資料"_s}, {34, 43, u"設計"_s},
      {44, 44, u"組織管理"_s},   {45, 50, u"納期"_s},       {51, 52, u"品質"_s},
      {53, 53, u"品質打合せ"_s}, {54, 55, u"要員管理"_s},
  };
  // next is the first row no run has covered yet. After {1, 2} it is 3, which the run {3, 4} must
  // start with, so a gap or overlap in the table above fails, and 56 at the end shows that row 55
  // was reached.
  int next = 1;
  for (const auto& run : runs) {
    ASSERT_EQ(run.first, next);
    for (int n = run.first; n <= run.last; ++n) EXPECT_EQ(row(n)[0], run.major) << n;
    next = run.last + 1;
  }
  EXPECT_EQ(next, 56);
}

TEST_F(SampleListsTest, OpenMiddleLevelsAreMarkedBlank) {
  const QSet<int> blank = {4, 5, 6, 7, 8, 9, 19, 45, 46, 47, 48, 49, 50, 51, 52, 53};
  // Comparing two truth values checks both directions: a listed row must hold 空欄 and an unlisted
  // one must not.
  for (int n = 1; n <= 55; ++n) EXPECT_EQ(row(n)[1] == u"空欄"_s, blank.contains(n)) << n;
  for (int n = 1; n <= 55; ++n) EXPECT_NE(row(n)[2], u"空欄"_s) << n;
}

// The texts are kept as written: half-width katakana, the half-width dot and the ASCII spaces
// in the rows that have them, and the two full-width ノクタ that the table shows in half width.
TEST_F(SampleListsTest, TextsAreStoredAsWrittenNotNormalised) {
  auto hasHalfWidth = [](const QString& s) {
    for (QChar c : s) {
      if (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) return true;
    }
    return false;
  };
  const QSet<int> halfWidth = {1, 2, 3, 21, 22, 23, 37, 39, 44, 47, 50, 52};
  // The rows in halfWidth are absent here, so NormalizeKeyword must leave their half-width text as
  // it is and change only these two third levels.
  const QSet<int> changedByNormalising = {6, 53};
  for (int n = 1; n <= 55; ++n) {
    EXPECT_EQ(hasHalfWidth(row(n)[2]), halfWidth.contains(n)) << n;
    EXPECT_FALSE(hasHalfWidth(row(n)[0]) || hasHalfWidth(row(n)[1])) << n;
    EXPECT_EQ(NormalizeKeyword(row(n)[2]) != row(n)[2], changedByNormalising.contains(n)) << n;
    EXPECT_EQ(row(n)[2].contains(u' '), n == 21 || n == 29) << n;
  }
  // The escapes fix the exact code points, since half-width and full-width forms are easily
  // mistaken for each other on screen.
  EXPECT_EQ(row(3)[2], u"年度計画\uFF65講師依頼"_s);
  EXPECT_EQ(row(21)[2], u"\uFF7B\uFF70\uFF8B\uFF9E\uFF7D性評価 採点"_s);
  EXPECT_EQ(row(6)[2], u"連絡書\u30C1\u30A7\u30C3\u30AF"_s);
  EXPECT_EQ(row(53)[2], u"未決事項\u30D5\u30A9\u30ED\u30FC"_s);
  EXPECT_EQ(row(48)[2], u"先行発注検討会資料委作成"_s);
}

// Saving the sample list unchanged passes the duplicate check, which joins the three
// normalised levels without a separator.
TEST_F(SampleListsTest, NoTwoClassificationsAreDuplicates) {
  QSet<QString> seen;
  for (int n = 1; n <= 55; ++n) {
    // With no separator, levels that split differently can still collide: "ab" + "c" gives the
    // same key as "a" + "bc".
    const QString joined =
        NormalizeKeyword(row(n)[0]) + NormalizeKeyword(row(n)[1]) + NormalizeKeyword(row(n)[2]);
    EXPECT_FALSE(seen.contains(joined)) << n;
    seen.insert(joined);
  }
  // Single levels do repeat across rows, so the keys stay distinct only because all three levels
  // are joined.
  EXPECT_EQ(row(11)[2], row(12)[2]);
  EXPECT_EQ(row(8)[2], row(36)[2]);
  EXPECT_EQ(row(11)[1], row(55)[2]);
}

TEST_F(SampleListsTest, EveryTextFitsItsField) {
  int longest = 0;
  for (int n = 1; n <= 55; ++n) {
    for (const QString& cell : row(n)) {
      // Encoding puts "?" in place of a character it cannot hold, so a byte length says something
      // about the real text only after this check.
      ASSERT_TRUE(cp932::CanEncode(cell)) << n;
      longest = std::max(longest, cp932::ByteLength(cell));
    }
  }
  EXPECT_EQ(longest, 30);
  int longestWorkForm = 0;
  for (int n = 1; n <= 15; ++n) {
    longestWorkForm = std::max(longestWorkForm, cp932::ByteLength(k().WorkFormNames[n]));
  }
  // Six bytes are three double-byte characters, as in 打合せ or その他.
  EXPECT_EQ(longestWorkForm, 6);
}

TEST_F(SampleListsTest, ProjectsAndDestinations) {
  EXPECT_EQ(k().SampleProjectList[1], u"空欄"_s);
  for (int n = 2; n <= 20; ++n) {
    // Entry 2 is PA5132 and entry 20 is PA5150.
    EXPECT_EQ(k().SampleProjectList[std::size_t(n)], u"PA"_s + QString::number(5130 + n));
  }
  const QStringList destinations = {
      u"空欄"_s,       u"全般"_s,       u"総合企画部"_s, u"品質保証部"_s, u"購買課"_s,
      u"技術管理課"_s, u"生産管理課"_s, u"課長"_s,       u"品質管理"_s,   u"資材"_s,
      u"社長"_s,       u"架空様"_s,     u"部長"_s,       u"購買"_s,       u"製造"_s,
      u"営業"_s,       u"営業管理"_s,   u"開発"_s,       u"設備"_s,       u"総務"_s};
  for (int n = 1; n <= 20; ++n) {
    EXPECT_EQ(k().SampleDestinationList[std::size_t(n)], destinations[n - 1]) << n;
  }
}

TEST(SampleWorkForms, ReplaceEntriesOneToFifteenOnly) {
  TestProgram program;
  auto& names = program.State().keywords.WorkFormNames;
  // The marker fills all 21 entries, so those the call leaves alone, 0 and 16 to 20, can be
  // recognised afterwards.
  names.assign(21, u"前"_s);
  SetSampleKeywords(program.State());
  const QStringList expected = {u"在宅"_s, u"出社"_s, u"研修"_s, u"打合せ"_s, u"朝礼"_s,
                                u"外出"_s, u"出張"_s, u"中断"_s, u"休憩"_s,   u"昼休"_s,
                                u"有給"_s, u"代休"_s, u"休日"_s, u"休暇"_s,   u"その他"_s};
  ASSERT_EQ(names.size(), 21u);
  EXPECT_EQ(names[0], u"前"_s);
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(names[std::size_t(n)], expected[n - 1]) << n;
  for (std::size_t n = 16; n <= 20; ++n) EXPECT_EQ(names[n], u"前"_s);

  // Nothing is assigned in this second program, so the size of 21 has to come from the call
  // itself.
  TestProgram fresh;
  SetSampleKeywords(fresh.State());
  ASSERT_EQ(fresh.State().keywords.WorkFormNames.size(), 21u) << "sized when nothing was loaded";
  EXPECT_EQ(fresh.State().keywords.WorkFormNames[15], u"その他"_s);
}

}  // namespace
