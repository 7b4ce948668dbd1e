/*
 * Holds KeywordMatcher against the plain route of normalising a text and searching it, then runs
 * the hit search and the record lookup over a small grid's store. SearchPassTest builds that grid
 * anew for each test, with matches planted both where they count and where they don't.
 * FindSearchHits gives one bit mask per row, and RowsWithoutHits turns the masks into the data
 * rows with no bit set.
 */
#include "entrylist/entry_search.h"

#include <gtest/gtest.h>

#include "core/text_helpers.h"
#include "platform/grid.h"
#include "platform/grid_model.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The keyword test of one cell

TEST(KeywordMatcher, AnswersAsTheNormalisedTextContainingTheKeyword) {
  // Pairs that differ only in width, case or a separate voicing mark, along with empty, blank and
  // tabbed texts, where a shortcut could part from full normalisation.
  const QStringList texts = {"abc",    "ABC",      "ＡＢＣ", "xAbCx",    "ａｂｃ",     "ab c",
                             "",       " ",        "　",     "2026/05/12", "112",      "ガイド",
                             "ｶﾞｲﾄﾞ",  "カ\u3099", "ß",      "経理 部",  "PJ-A",       "pj－a",
                             "a\tb",   "〜",       "～",     "ﾊﾟｽ",      "パス",       "Ωmega"};
  const QStringList keywords = {"abc", "ＡＢＣ", "B",  " ",   "　",  "12",  "ガイ", "ｶﾞ",
                                "ｶ",   "ß",      "PJ-", "－A", "～",  "パ",  "ω",   "a\tb"};
  for (const QString& keyword : keywords) {
    const QString normalized = NormalizeKeyword(keyword);
    KeywordMatcher matcher(normalized);
    // Twice over: the second pass is answered from what the first found.
    for (int pass = 0; pass < 2; ++pass) {
      for (const QString& text : texts) {
        EXPECT_EQ(matcher.Found(text), NormalizeKeyword(text).contains(normalized))
            << "keyword " << keyword.toStdString() << " text " << text.toStdString();
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The pass over the list's store

class SearchPassTest : public ::testing::Test {
 protected:
  // The filler "-" doesn't contain "KEY", so a set bit can only come from a cell planted below.
  SearchPassTest() {
    grid.SetCols(21);
    grid.SetRows(4);
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 21; ++c) grid.SetTextMatrix(r, c, "-");
    }
    grid.SetTextMatrix(0, 5, "KEY");  // header: never a hit
    grid.SetTextMatrix(1, 0, "KEY");  // the position column: never a hit
    grid.SetTextMatrix(1, 2, "key");  // hidden 氏名
    grid.SetTextMatrix(2, 20, "KEY");  // hidden Rec8
    grid.SetTextMatrix(3, 7, "ｋｅｙ");
    grid.SetTextMatrix(3, 19, "a key b");
    grid.SetColHidden(2, true);
    grid.SetColHidden(20, true);
    grid.SetRowHidden(3, true);
  }
  FlexGrid grid;
};

TEST_F(SearchPassTest, LooksAtColumns1To20OfEveryDataRowHiddenOnesIncluded) {
  // Bit c of hits[r] stands for column c: row 1 gives 4, not 5, because its match in column 0 is
  // left out.
  const std::vector<uint32_t> hits = FindSearchHits(grid.Store(), "KEY");
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0], 0u);
  EXPECT_EQ(hits[1], 1u << 2);
  EXPECT_EQ(hits[2], 1u << 20);
  EXPECT_EQ(hits[3], (1u << 7) | (1u << 19));
  EXPECT_EQ(RowsWithoutHits(hits), std::vector<int>{});
  EXPECT_EQ(RowsWithoutHits(FindSearchHits(grid.Store(), "NONE")), (std::vector<int>{1, 2, 3}));
}

// The whole cell has to match: "12" skips row 1, though "112" contains it, and finds row 2. A null
// number finds no row.
TEST_F(SearchPassTest, FindsARecordByItsNumber) {
  grid.SetTextMatrix(1, 20, "112");
  grid.SetTextMatrix(2, 20, "12");
  grid.SetTextMatrix(3, 20, "1");
  EXPECT_EQ(RowOfRecord(grid.Store(), "12"), 2);
  EXPECT_EQ(RowOfRecord(grid.Store(), "1"), 3);
  EXPECT_EQ(RowOfRecord(grid.Store(), "5"), -1);
  EXPECT_EQ(RowOfRecord(grid.Store(), QString()), -1);
}

}  // namespace
