// The whole-day window: the 96 quarter hours of the shown work day with the classification of
// the entry that takes each.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/entry_items.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "registration/whole_day_window.h"
#include "registration_fixture.h"
#include "support/grid_clicks.h"

namespace {

using namespace regtest;
using namespace daylistcol;

// Each test drives the window the way the form does: the work day is put in the form's grid, then
// the window is told to fill its list from there.
class WholeDayTest : public RegistrationTest {
 protected:
  WholeDayTest() : window(state(), *form, nullptr) {
    // Must run before a test clicks the form's button, which has to reach this window. The name
    // set for work form 10 is what the lunch entry in the first test shows in its three class
    // columns.
    InstallWholeDayOperations(state(), window);
    state().keywords.WorkFormNames[10] = "昼休";
  }
  FlexGrid& list() { return *window.VSFlexGrid1; }
  QString Cell(int row, int col) { return list().TextMatrix(row, col); }
  QStringList Classes(int row) {
    return {Cell(row, k大分類), Cell(row, k中分類), Cell(row, kノクタ)};
  }
  // The day goes into the grid cell first because the fill call takes no argument.
  void FillFor(const QString& day) {
    grid().SetTextMatrix(item::k勤務日, 2, day);
    window.当日一括表示();
  }

  Form82 window;
};

// Row number times 15 minutes gives the time of a row. The entry from 09:00 to 10:30 therefore
// takes rows 36 (540 / 15) to 41, and row 42, where it ends, is free again.
TEST_F(WholeDayTest, ListsTheQuarterHoursOfTheDayWithTheirEntries) {
  const int day = Day(2026, 5, 19);
  Hdata lunch = Entry(day, 12 * 60, 13 * 60, 10);
  lunch.classRec = 2;
  Hdata unclassified = Entry(day, 13 * 60, 14 * 60);
  unclassified.classRec = 0;
  // Record numbers count from 1 in this order. The fourth entry belongs to the next day and must
  // leave no trace: row 42 lies inside its hours, yet stays free.
  WriteEntries({Entry(day, 9 * 60, 10 * 60 + 30), lunch, unclassified,
                Entry(day + 1, 9 * 60, 17 * 60), Entry(day, 0, 30)});
  FillFor("2026/05/19");

  EXPECT_EQ(window.Text1->text(), "2026/05/19");
  // One header row and 96 quarter hours.
  ASSERT_EQ(list().Rows(), 97);
  ASSERT_EQ(list().Cols(), 6);
  // Row 28 is 07:00, since 28 * 15 = 420 minutes, so the list opens near the start of working
  // hours instead of at midnight.
  EXPECT_EQ(list().TopRow(), 28);
  EXPECT_TRUE(list().ColHidden(kRecord));
  for (int c = 0; c < 6; ++c) {
    const char* const headers[] = {"", "登録時刻", "大分類", "中分類", "ノクタ", "Rec8"};
    EXPECT_EQ(Cell(0, c), QString::fromUtf8(headers[c]));
  }
  struct Row {
    int row;
    QString time;
    QString first;  // column 0
    QStringList classes;
    QString record;
  };
  const QStringList none{"", "", ""};
  // Column 0 holds the class record of the entry, or the row's own number when the quarter hour is
  // free. Row 52 is the case between: it is taken by record 3, but its class record 0 gives empty
  // names. A free row is thus told by record 0, not by its empty classes.
  const Row rows[] = {
      {1, "00:15", "1", {"経理", "月次", "締め"}, "5"},  // from 00:00: slot 0 has no row
      {2, "00:30", "2", none, "0"},
      {35, "08:45", "35", none, "0"},
      {36, "09:00", "1", {"経理", "月次", "締め"}, "1"},
      {41, "10:15", "1", {"経理", "月次", "締め"}, "1"},
      {42, "10:30", "42", none, "0"},
      {48, "12:00", "2", {"昼休", "昼休", "昼休"}, "2"},
      {52, "13:00", "0", none, "3"},
      {56, "14:00", "56", none, "0"},
      {96, "24:00", "96", none, "0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(Cell(r.row, kTime), r.time);
    EXPECT_EQ(Cell(r.row, kClassRecord), r.first);
    EXPECT_EQ(Classes(r.row), r.classes);
    EXPECT_EQ(Cell(r.row, kRecord), r.record);
  }
  // The quarter hours of one entry show its classification once.
  for (int c = k大分類; c <= kノクタ; ++c)
    EXPECT_EQ(list().MergedRows(38, c), std::make_pair(36, 41));
  // Times differ from row to row, so the time column stays unmerged beside the merged classes.
  EXPECT_EQ(list().MergedRows(38, kTime), std::make_pair(38, 38));
  EXPECT_EQ(list().CellBackColor(50, kTime), kDayListCellColour);
  EXPECT_EQ(list().CellBackColor(50, kRecord), kDayListCellColour);
}

// The list is filled first so that the empty day has something to clear: row 36 held record 1.
// Without a day the record column is blank, whereas a free quarter hour of a real day has "0"
// there.
TEST_F(WholeDayTest, AnEmptyDayShowsOnlyTheTimes) {
  WriteEntries({Entry(Day(2026, 5, 19), 9 * 60, 10 * 60)});
  FillFor("2026/05/19");
  FillFor("");
  EXPECT_EQ(window.Text1->text(), "");
  for (int s = 1; s <= 96; ++s) {
    ASSERT_EQ(Cell(s, kClassRecord), QString::number(s));
    ASSERT_EQ(Classes(s), QStringList({"", "", ""}));
    ASSERT_EQ(Cell(s, kRecord), "");
  }
  EXPECT_EQ(Cell(36, kTime), "09:00");
}

TEST_F(WholeDayTest, AnotherDayFlashesTheDateBoxAndTheSameDayDoesNot) {
  WriteEntries({});
  const QColor own = BackColorOf(window.Text1);
  QColor during;
  // The colour is sampled inside the wait, because the box has its own colour back by the time the
  // fill returns.
  program.Waits().OnWait([&](int) { during = BackColorOf(window.Text1); });
  FillFor("2026/05/19");
  ASSERT_EQ(program.Waits().Waits(), std::vector<double>{0.2});
  EXPECT_EQ(during, PaletteColor(kPaletteLightCyan));
  EXPECT_EQ(BackColorOf(window.Text1), own);
  // The count of waits stays at 1 here, which shows that the flash depends on a change of day and
  // not on the fill itself.
  FillFor("2026/05/19");
  EXPECT_EQ(program.Waits().Waits().size(), 1u);
  FillFor("2026/05/20");
  EXPECT_EQ(program.Waits().Waits().size(), 2u);
}

TEST_F(WholeDayTest, AClickLightsTheTimesOfTheClickedEntry) {
  const int day = Day(2026, 5, 19);
  WriteEntries({Entry(day, 9 * 60, 10 * 60), Entry(day, 10 * 60, 11 * 60)});
  FillFor("2026/05/19");
  window.show();
  list().SetTopRow(30);
  QCoreApplication::processEvents();
  const QColor cyan = PaletteColor(kPaletteLightCyan);
  const auto lit = [&] {
    std::vector<int> rows;
    for (int s = 1; s <= 96; ++s) {
      if (list().CellBackColor(s, kTime) == cyan) rows.push_back(s);
    }
    return rows;
  };

  clicks::PressCell(list(), 37, kTime);
  EXPECT_EQ(lit(), (std::vector<int>{36, 37, 38, 39}));
  EXPECT_EQ(window.Label1->text(), "1");
  clicks::PressCell(list(), 41, k中分類);
  EXPECT_EQ(lit(), (std::vector<int>{40, 41, 42, 43}));
  EXPECT_EQ(window.Label1->text(), "2");

  // The header row and the fixed column change nothing.
  clicks::PressCell(list(), 0, kTime);
  window.VSFlexGrid1_Click(45, kClassRecord);
  window.VSFlexGrid1_Click(-1, kTime);
  EXPECT_EQ(lit(), (std::vector<int>{40, 41, 42, 43}));

  // A free quarter hour lights every free one.
  window.VSFlexGrid1_Click(50, kTime);
  EXPECT_EQ(int(lit().size()), 96 - 8);
  EXPECT_EQ(window.Label1->text(), "0");
}

// Two days outside the range of the table and a text that is no date take the same error path.
// Afterwards the list still has its times and the main file is closed, so a later fill can open it
// again.
TEST_F(WholeDayTest, ADayTheTableCannotHoldIsReportedWithTheLocation) {
  WriteEntries({});
  for (const char* day : {"2019/12/31", "2036/01/02", "日付でない"}) {
    SCOPED_TRACE(day);
    // The answer has to be ready before the fill, which shows the message box while it runs.
    program.Messages().Answer(MsgResult::Ok);
    FillFor(QString::fromUtf8(day));
    const RecordedBox& box = program.Messages().Last();
    EXPECT_EQ(box.title, QString::fromUtf8("エラー発生表示"));
    EXPECT_TRUE(box.text.contains(k当日一括表示Location));
    EXPECT_EQ(Cell(36, kTime), "09:00");
    EXPECT_FALSE(state().files.IsOpen(filenum::kMain));
  }
}

// The records lie on different days and rows: record 1 on the 18th in row 32 + 4 = 36, record 2 on
// the 19th in row 32. Checking both rows shows that the old day was replaced, not added to.
TEST_F(WholeDayTest, TheButtonFillsTheListForTheShownEntryAndShowsTheWindow) {
  const int day = Day(2026, 5, 18);
  WriteEntries({Entry(day, 9 * 60, 10 * 60), Entry(Day(2026, 5, 19), 8 * 60, 9 * 60)});
  Show(1);
  form->Command8->click();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.Text1->text(), "2026/05/18");
  EXPECT_EQ(Cell(36, kRecord), "1");
  EXPECT_EQ(Cell(32, kRecord), "0");

  // ▲ follows the shown entry in the open window.
  state().ops.SetDayCopySource = [](const QString&) {};
  form->Command16[1]->click();
  EXPECT_EQ(window.Text1->text(), "2026/05/19");
  EXPECT_EQ(Cell(32, kRecord), "2");
  EXPECT_EQ(Cell(36, kRecord), "0");

  window.Command15->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.Text1->text(), "2026/05/19") << "hidden, the list keeps its day";
}

TEST_F(WholeDayTest, TheListFollowsTheHeightOfTheWindow) {
  window.resize(window.width(), twips::ToPixels(9000));
  window.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(list().y() + list().height() + twips::ToPixels(700), window.height());
  const int before = list().height();
  // Ten pixels below the top of the list there is no room for the 700 twips kept free under it
  // (about 46 pixels at 96 dpi), so the computed height would be negative.
  window.resize(window.width(), list().y() + 10);
  QCoreApplication::processEvents();
  EXPECT_EQ(list().height(), before) << "too small a window leaves the list as it is";
}

// The whole name has to match: a part such as "休" or a longer form such as "昼休み" does not count.
TEST(BreakOrLeave, NamesTheSevenBreakAndLeaveForms) {
  for (const char* name : {"中断", "休憩", "昼休", "有給", "代休", "休日", "休暇"}) {
    EXPECT_TRUE(IsBreakOrLeave(QString::fromUtf8(name))) << name;
  }
  for (const char* name : {"通常", "休", "昼休み", ""}) {
    EXPECT_FALSE(IsBreakOrLeave(QString::fromUtf8(name))) << name;
  }
}

}  // namespace
