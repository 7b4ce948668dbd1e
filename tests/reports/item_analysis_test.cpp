/*
 * Checks the item analysis of a report list, from number texts and tie order up to the finished
 * grid. The fixture tests describe their input as Row values, turn them into a grid with
 * ReportList, and pass it with a Context to AnalyseItems, then look at the cells, blocks and list
 * rewrites that come back. The contexts point at the fixture's holiday table, so days off set
 * before the analysis runs change its working days. Grid positions are written as plain numbers,
 * so a change of layout shifts expectations in several tests.
 */
#include "reports/item_analysis.h"

#include <gtest/gtest.h>

#include <random>

#include "core/entry_items.h"
#include "core/holiday_table.h"
#include "platform/grid_model.h"
#include "platform/runtime_error.h"

namespace {

// One report-list row: the texts the analysis reads.
struct Row {
  // The defaults put untouched rows under the same value of each key, so a test sets just the
  // fields it varies.
  QString 大分類 = "大A";
  QString 中分類 = "中A";
  QString ノクタ = "ノA";
  QString プロジェクト = "PJ";
  QString 提出先 = "先";
  // The due-date test counts from this day: a due date of 2024/05/13 reads as 3日後.
  QString 勤務日 = "2024/05/10";
  QString 開始時刻 = "09:00";
  QString 勤務形態 = "通常";
  int minutes = 60;
  QString 提出納期;
};

// The report list as the report screen loads it: 19 columns, headers from the entry items.
grid_detail::GridStore ReportList(const std::vector<Row>& rows) {
  grid_detail::GridStore list;
  // Column 0 holds the row's position and columns 1 to 18 the items, so an item's number is also
  // its column.
  list.SetCols(19);
  list.SetRows(int(rows.size()) + 1);
  for (int c = 1; c <= 18; ++c) list.SetText(0, c, EntryItemNames()[std::size_t(c)]);
  for (int r = 1; r <= int(rows.size()); ++r) {
    const Row& row = rows[std::size_t(r - 1)];
    list.SetText(r, 0, QString::number(r));
    list.SetText(r, item::k大分類, row.大分類);
    list.SetText(r, item::k中分類, row.中分類);
    list.SetText(r, item::kノクタ, row.ノクタ);
    list.SetText(r, item::kプロジェクト, row.プロジェクト);
    list.SetText(r, item::k提出先, row.提出先);
    list.SetText(r, item::k勤務日, row.勤務日);
    list.SetText(r, item::k開始時刻, row.開始時刻);
    list.SetText(r, item::k勤務形態, row.勤務形態);
    // The minutes go in twice, as a bare number here and as working-time text below; both must
    // come from the same value or the row contradicts itself.
    list.SetText(r, item::k予備, QString::number(row.minutes));
    list.SetText(r, item::k勤務時間, WorkingTimeText(row.minutes));
    list.SetText(r, item::k提出納期, row.提出納期);
  }
  return list;
}

class ItemAnalysisTest : public ::testing::Test {
 protected:
  // The default period is the whole of May 2024, 31 days, which at 8:00 a day makes 31 × 480 =
  // 14,880 minutes.
  AnalysisContext Context(QDate from = QDate(2024, 5, 1), QDate to = QDate(2024, 5, 31)) {
    AnalysisContext c;
    c.from = from;
    c.to = to;
    c.employeeNo = "771414";
    c.employeeName = "SAMPLE太郎";
    c.department = "購買部購買1課";
    c.today = QDate(2024, 6, 3);
    c.dailyWorkingHours = "8:00";
    // Only the address is handed over, so the context must not outlive the fixture, and days set
    // on holidays_ after this call still count.
    c.holidays = &holidays_;
    return c;
  }
  // Finds a block by its key instead of its position. The reference points into `a`, which has to
  // stay alive. An unknown key records a failure and falls back to the first block, so the
  // analysis must have at least one.
  const AnalysisBlock& Block(const ItemAnalysis& a, const char* key) {
    for (const AnalysisBlock& b : a.blocks)
      if (b.key == QString::fromUtf8(key)) return b;
    ADD_FAILURE() << key;
    return a.blocks.front();
  }
  HolidayTable holidays_;
};

// The exchange procedure as it stands, to hold the fast order against.
std::vector<int> LiteralExchangeOrder(std::vector<int64_t> totals) {
  std::vector<int> order(totals.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = int(k);
  // Written as i + 1 < size because size() is unsigned: size() - 1 would wrap round for an empty
  // list.
  for (std::size_t i = 0; i + 1 < totals.size(); ++i) {
    for (std::size_t j = i + 1; j < totals.size(); ++j) {
      // The comparison is strict, so equal totals are not exchanged with each other; they change
      // order only when a larger total jumps over them.
      if (totals[i] < totals[j]) {
        std::swap(totals[i], totals[j]);
        std::swap(order[i], order[j]);
      }
    }
  }
  return order;
}

// Both functions are held to the same written-out orders, so the reference procedure is itself
// checked before the random test relies on it. A stable sort would fail the first case, giving {2,
// 0, 1}.
TEST(ExchangeSortOrderTest, TiesComeOutAsTheExchangeProcedureLeavesThem) {
  const struct {
    std::vector<int64_t> totals;
    std::vector<int> order;
  } cases[] = {
      {{5, 5, 7}, {2, 1, 0}},
      {{7, 5, 5}, {0, 1, 2}},
      {{3, 3, 3}, {0, 1, 2}},
      {{1, 2, 3, 4}, {3, 2, 1, 0}},
      {{}, {}},
      {{4}, {0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExchangeSortOrder(c.totals), c.order);
    EXPECT_EQ(LiteralExchangeOrder(c.totals), c.order);
  }
}

TEST(ExchangeSortOrderTest, AgreesWithTheLiteralProcedureOnManyTieShapes) {
  // The fixed seed makes each run draw the same lists, so a reported round number can be
  // reproduced.
  std::mt19937 random(12345);
  for (int round = 0; round < 3000; ++round) {
    const int m = int(random() % 40);
    // Totals come from at most six different values and lists have up to 39 entries, which forces
    // many ties; a range of 1 makes all totals equal.
    const int range = 1 + int(random() % 6);
    std::vector<int64_t> totals(std::size_t(m), 0);
    for (int64_t& t : totals) t = int64_t(random() % unsigned(range));
    ASSERT_EQ(ExchangeSortOrder(totals), LiteralExchangeOrder(totals)) << "round " << round;
  }
}

// Zero is the case that separates the formats: FormatThousands leaves the cell empty, while the
// OrZero form writes 0.
TEST(ItemAnalysisFormatTest, NumbersAsTheGridShowsThem) {
  EXPECT_EQ(FormatThousands(0), "");
  EXPECT_EQ(FormatThousands(999), "999");
  EXPECT_EQ(FormatThousands(13950), "13,950");
  EXPECT_EQ(FormatThousands(1234567), "1,234,567");
  EXPECT_EQ(FormatThousands(-1500), "-1,500");
  EXPECT_EQ(FormatThousandsOrZero(0), "0");
  EXPECT_EQ(FormatThousandsOrZero(4320), "4,320");
  EXPECT_EQ(FormatThousandsOrZero(-1485), "-1,485");
  EXPECT_EQ(FormatHundredths(0, 60), "0.00");
  EXPECT_EQ(FormatHundredths(13950, 60), "232.50");
  EXPECT_EQ(FormatHundredths(100, 60), "1.67");
  EXPECT_EQ(FormatHundredths(6000000, 60), "100,000.00");
  EXPECT_EQ(FormatPercent(0, 90), "0%");
  EXPECT_EQ(FormatPercent(90, 90), "100%");
  EXPECT_EQ(FormatPercent(1, 8), "12%");  // 12.5 rounds to even
  EXPECT_EQ(FormatPercent(3, 8), "38%");  // 37.5 rounds to even
  EXPECT_EQ(FormatThousandsPercent(3, 2), "150%");
  EXPECT_EQ(FormatThousandsPercent(900, 15), "6,000%");
  EXPECT_EQ(FormatThousandsPercent(1, 8), "12%");
  const struct {
    int64_t part, whole;
    // A full bar has 25 squares and halves round to even: 1 of 10 is 2.5 and gives 2, 3 of 10 is
    // 7.5 and gives 8, 1 of 50 is 0.5 and gives none.
    int squares;
  } bars[] = {{1, 10, 2}, {3, 10, 8}, {10, 10, 25}, {0, 10, 0}, {1, 50, 0}, {3, 50, 2}};
  for (const auto& b : bars) EXPECT_EQ(BarSquares(b.part, b.whole), b.squares) << b.part;
}

// With no days off set, all 31 days count, weekends included, and 14,880 minutes are 248.00 hours.
// The two default rows add up to 120 minutes.
TEST_F(ItemAnalysisTest, BasicInformationBlock) {
  const ItemAnalysis a = AnalyseItems(ReportList({Row{}, Row{}}), Context());
  const std::vector<std::array<const char*, 4>> expected = {
      {"", "基本情報", "", ""},
      {"", "社員番号", "771414", ""},
      {"", "氏名", "SAMPLE太郎", ""},
      {"", "所属部課", "購買部購買1課", ""},
      {"", "報告書出力日", "2024/06/03", ""},
      {"", "報告就業 開始日", "2024/05/01", ""},
      {"", "報告就業 終了日", "2024/05/31", ""},
      {"", "稼働日(日)", "31", ""},
      {"", "稼働時間(分)(H)", "14,880", "248.00"},
      {"", "就業時間(分)(H)", "120", "2.00"},
  };
  // Row 0 of the grid is not part of the block, so expected line r is compared with grid row r +
  // 1.
  for (std::size_t r = 0; r < expected.size(); ++r)
    for (std::size_t c = 0; c < 4; ++c)
      EXPECT_EQ(a.cells[r + 1][c], QString::fromUtf8(expected[r][c])) << r + 1 << "," << c;
  EXPECT_EQ(a.cells[12][1], "集計結果");
  EXPECT_EQ(a.boldRows, (std::vector<int>{1, 12}));
  EXPECT_EQ(a.total, 120);
}

// Only 3 and 4 May drop out, as company entries beginning with ◇, so May has 31 - 2 = 29 days and
// 29 × 480 = 13,920 minutes. July at 7:30 gives 31 × 450 = 13,950. With no working day left the
// day count reads 0 but the minutes cell is empty.
TEST_F(ItemAnalysisTest, WorkingDaysLeaveOutCompanyDaysOff) {
  holidays_.Set(2024, 5, 3, HolidayTable::kCompany, "◇");
  holidays_.Set(2024, 5, 4, HolidayTable::kCompany, "◇創立記念日");
  holidays_.Set(2024, 5, 5, HolidayTable::kNational, "◇こどもの日");  // not the company layer
  holidays_.Set(2024, 5, 6, HolidayTable::kCompany, "休");            // does not begin with ◇
  const struct {
    QDate from, to;
    const char* hours;
    const char* days;
    const char* minutes;
    const char* hoursText;
  } cases[] = {
      {QDate(2024, 5, 3), QDate(2024, 5, 3), "8:00", "0", "", "0.00"},
      {QDate(2024, 5, 1), QDate(2024, 5, 31), "8:00", "29", "13,920", "232.00"},
      {QDate(2024, 7, 1), QDate(2024, 7, 31), "7:30", "31", "13,950", "232.50"},
  };
  for (const auto& c : cases) {
    AnalysisContext context = Context(c.from, c.to);
    context.dailyWorkingHours = c.hours;
    const ItemAnalysis a = AnalyseItems(ReportList({Row{}}), context);
    EXPECT_EQ(a.cells[8][2], QString::fromUtf8(c.days)) << c.days;
    EXPECT_EQ(a.cells[9][2], QString::fromUtf8(c.minutes)) << c.days;
    EXPECT_EQ(a.cells[9][3], QString::fromUtf8(c.hoursText)) << c.days;
  }
}

// A and B tie at 50 and C has 70, so exchanging C with A leaves B ahead of A. Shares are taken of
// 170: 70 / 170 is 41%. D keeps its row although its total is 0, with an empty time cell, 0% and
// no bar.
TEST_F(ItemAnalysisTest, KeyBlocksSortByTotalWithExchangeTiesSharesAndBars) {
  std::vector<Row> rows(4);
  rows[0].大分類 = "A";
  rows[0].minutes = 50;
  rows[1].大分類 = "B";
  rows[1].minutes = 50;
  rows[2].大分類 = "C";
  rows[2].minutes = 70;
  rows[3].大分類 = "D";
  rows[3].minutes = 0;
  const ItemAnalysis a = AnalyseItems(ReportList(rows), Context());
  ASSERT_EQ(a.blocks.size(), 8u);
  const AnalysisBlock& b = a.blocks[0];
  EXPECT_EQ(b.key, "大分類");
  EXPECT_EQ(b.headerRow, 13);
  EXPECT_EQ(b.values, (std::vector<QString>{"C", "B", "A", "D"}));
  const std::vector<std::array<const char*, 6>> expected = {
      {"", "項目1", "項目２", "就業時間", "就業比率",
       "0----------25----------50-----------75-----------100%"},
      {"", "大分類", "C", "70", "41%", "■■■■■■■■■■"},  // 10.29 squares
      {"", "", "B", "50", "29%", "■■■■■■■"},           // 7.35
      {"", "", "A", "50", "29%", "■■■■■■■"},
      {"", "", "D", "", "0%", ""},
      {"", "", "合計", "170", "100%", ""},
      {"", "", "", "", "", ""},
  };
  for (std::size_t r = 0; r < expected.size(); ++r)
    for (std::size_t c = 0; c < 6; ++c)
      EXPECT_EQ(a.cells[13 + r][c], QString::fromUtf8(expected[r][c])) << 13 + r << "," << c;
  EXPECT_EQ(a.headerRows.front(), 13);
  // The first block has its header in row 13, four values in 14 to 17, the sum in 18 and the empty
  // row in 19.
  EXPECT_EQ(a.headerRows[1], 20);  // one empty row after the previous block
  EXPECT_EQ(a.barRows.front(), 14);
  // Every block closes with T and 100%; the grid ends on the empty row after the last block.
  for (const AnalysisBlock& block : a.blocks) {
    const std::size_t sumRow = std::size_t(block.headerRow) + block.values.size() + 1;
    EXPECT_EQ(a.cells[sumRow][2], "合計") << block.key.toStdString();
    EXPECT_EQ(a.cells[sumRow][3], "170") << block.key.toStdString();
    EXPECT_EQ(a.cells[sumRow][4], "100%") << block.key.toStdString();
  }
  const AnalysisBlock& last = a.blocks.back();
  // After the last header come its values, the sum row and the empty row; counting row 0 makes the
  // size headerRow + values + 3.
  EXPECT_EQ(a.cells.size(), std::size_t(last.headerRow) + last.values.size() + 3);
  EXPECT_EQ(a.blocks[5].key, "開始時刻");
  EXPECT_EQ(a.blocks[5].values, (std::vector<QString>{"09:00"}));
}

// Each due date is counted from the work day 2024/05/10 and may be negative; 2020/01/01 reads as
// blank just like an empty cell. The new texts come back as listCells, and the list passed in is
// not changed.
TEST_F(ItemAnalysisTest, DueDatesBecomeDaysAfterTheWorkDayAndBlanksRead空欄) {
  const struct {
    const char* due;
    const char* text;
  } cases[] = {{"2024/05/10", "0日後"},
               {"2024/05/13", "3日後"},
               {"2024/05/08", "-2日後"},
               {"", "空欄"},
               {"2020/01/01", "空欄"}};
  std::vector<Row> rows;
  for (const auto& c : cases) {
    Row row;
    row.提出納期 = QString::fromUtf8(c.due);
    rows.push_back(row);
  }
  rows[0].プロジェクト = "  ";  // blank key cell
  const grid_detail::GridStore list = ReportList(rows);
  const ItemAnalysis a = AnalyseItems(list, Context());
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    // Rewrites name list rows, where row 0 is the header, so case k sits in row k + 1.
    const auto cell = std::find_if(a.listCells.begin(), a.listCells.end(), [&](const ListCell& c) {
      return c.row == int(k) + 1 && c.col == report_col::k提出納期;
    });
    ASSERT_NE(cell, a.listCells.end()) << k;
    EXPECT_EQ(cell->text, QString::fromUtf8(cases[k].text)) << k;
  }
  const auto blank = std::find_if(a.listCells.begin(), a.listCells.end(), [](const ListCell& c) {
    return c.row == 1 && c.col == item::kプロジェクト;
  });
  ASSERT_NE(blank, a.listCells.end());
  EXPECT_EQ(blank->text, "空欄");
  // Five due-date cells plus the one blank project cell; cells that already have a usable text are
  // not reported.
  EXPECT_EQ(a.listCells.size(), std::size(cases) + 1);
  // 空欄 has two rows and 120 minutes, the others 60 each. Exchanging it with the first value, 0日後,
  // sends that one to the end.
  EXPECT_EQ(Block(a, "提出納期").values,
            (std::vector<QString>{"空欄", "3日後", "-2日後", "0日後"}));
  EXPECT_EQ(Block(a, "プロジェクト").values, (std::vector<QString>{"PJ", "空欄"}));

  // The list as rewritten gives the same analysis and nothing more to rewrite.
  grid_detail::GridStore rewritten = list;
  for (const ListCell& c : a.listCells) rewritten.SetText(c.row, c.col, c.text);
  const ItemAnalysis again = AnalyseItems(rewritten, Context());
  EXPECT_TRUE(again.listCells.empty());
  EXPECT_EQ(again.cells, a.cells);
}

// Values must be compared whole. B is contained in A*B, so a search in values joined by a star
// would take B for already seen and lose its 20 minutes.
TEST_F(ItemAnalysisTest, ValuesHoldingAStarOrEmptyDoNotHideOtherValues) {
  std::vector<Row> rows(3);
  rows[0].ノクタ = "A*B";
  rows[0].minutes = 30;
  rows[1].ノクタ = "B";
  rows[1].minutes = 20;
  rows[2].ノクタ = "*";
  rows[2].minutes = 10;
  const ItemAnalysis a = AnalyseItems(ReportList(rows), Context());
  const AnalysisBlock& b = Block(a, "ノクタ");
  EXPECT_EQ(b.values, (std::vector<QString>{"A*B", "B", "*"}));
  EXPECT_EQ(b.totals, (std::vector<int64_t>{30, 20, 10}));
}

// An empty list and a list whose only row has 0 minutes end alike: the flag is set, no block is
// built and even the 集計結果 heading is missing. The grid keeps its starting size of row 0 plus 1000
// rows.
TEST_F(ItemAnalysisTest, NothingToTotalLeavesOnlyTheBasicInformation) {
  std::vector<Row> zero(1);
  zero[0].minutes = 0;
  for (const auto& rows : {std::vector<Row>{}, zero}) {
    const ItemAnalysis a = AnalyseItems(ReportList(rows), Context());
    EXPECT_TRUE(a.totalIsZero);
    EXPECT_EQ(a.cells.size(), 1001u);
    EXPECT_TRUE(a.blocks.empty());
    EXPECT_EQ(a.cells[12][1], "");
    EXPECT_EQ(a.cells[10][3], "0.00");
  }
}

// Two keys with 700 different values each need over 1400 rows, so the grid has to grow while
// blocks are written and still end right after the last one.
TEST_F(ItemAnalysisTest, ManyValuesGrowTheGridPastItsFirstThousandRows) {
  std::vector<Row> rows(700);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    rows[k].ノクタ = QString("ノクタ%1").arg(k);
    rows[k].中分類 = QString("中%1").arg(k);
  }
  const ItemAnalysis a = AnalyseItems(ReportList(rows), Context());
  EXPECT_GT(a.cells.size(), 1400u);
  const AnalysisBlock& last = a.blocks.back();
  EXPECT_EQ(a.cells.size(), std::size_t(last.headerRow) + last.values.size() + 3);
  EXPECT_EQ(Block(a, "ノクタ").values.front(), "ノクタ0");  // equal totals keep their order
}

// Both limits of the range are themselves accepted. The start is tested first, so when both ends
// lie outside the message carries the start's label, A.
TEST(ItemAnalysisPeriod, APeriodTheHolidayTableDoesNotHoldIsRefusedByItsFirstEndOutside) {
  const QString outside = QStringLiteral(
      " は休日データの範囲（2010/01/01～2036/12/31）外の日付です。処理を中止します。");
  const struct {
    QDate from, to;
    const char* refused;  // empty: held
  } cases[] = {
      {QDate(2010, 1, 1), QDate(2036, 12, 31), ""},
      {QDate(2009, 12, 31), QDate(2010, 1, 5), "A"},
      {QDate(2036, 12, 1), QDate(2037, 1, 1), "B"},
      {QDate(2000, 1, 1), QDate(2040, 1, 1), "A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from.toString().toStdString());
    const QString refusal = PeriodOutsideHolidaysRefusal(c.from, c.to, "A", "B");
    // An empty `refused` text means no refusal is expected; otherwise the label is put in front of
    // the shared message.
    EXPECT_EQ(refusal, *c.refused ? QString::fromUtf8(c.refused) + outside : QString());
  }
}

TEST_F(ItemAnalysisTest, APeriodOutsideTheHolidayTableIsARunTimeError) {
  try {
    AnalyseItems(ReportList({Row{}}), Context(QDate(2009, 12, 30), QDate(2010, 1, 2)));
    // Without this line a run that throws nothing would pass.
    FAIL() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), errnum::kSubscript);
  }
}

}  // namespace
