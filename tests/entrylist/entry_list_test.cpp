/*
 * Tests the way from a stored entry to a row of the list in steps: the texts made from one record,
 * then the time texts and the row order as plain functions, then the screen that loads a whole
 * file. Both fixtures run on a TestProgram's shared state, filled with the same small keyword
 * tables by FillKeywords, and their records start from Entry. A screen test writes records to the
 * user's entry file, has the form load them, and reads the result from the grid, the shared state
 * and the counter text caught by the fixture's hook. The grid holds what the last load read, so a
 * test that changes the file loads again before it looks.
 */
#include "entrylist/entry_list.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <memory>

#include "core/date_time.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "entrylist/entry_list_screen.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "support/qstring_print.h"
#include "support/test_program.h"

// Readable texts in failure messages; internal to this test program.
namespace {

using namespace Qt::StringLiterals;
namespace col = entrycol;

// Day numbers count from 2020/01/01 as day 0. The last day that the list shows is 5844, which is
// 2036/01/01: 16 years of 365 days plus the four leap days of 2020, 2024, 2028 and 2032.
int Day(int year, int month, int day) {
  return DayNumberOf(QDate(year, month, day));
}

// Keyword tables shaped as the keyword loader leaves them: index 0 "未選択", padded to 1000.
void FillKeywords(SharedState& state) {
  // The vectors are sized as well as filled because the tests use codes on both sides of each
  // limit. 1001 slots make 1000 the last index, so project 1001 lies just past the table.
  KeywordTables& k = state.keywords;
  k.ClassTable.assign(1001, {});
  // A class row holds the joined text first and then its three levels. The list shows the levels
  // in three separate columns.
  k.ClassTable[0] = {u"未選択*未選択*未選択"_s, u"未選択"_s, u"未選択"_s, u"未選択"_s};
  k.ClassTable[1] = {u"経理*月次*締め"_s, u"経理"_s, u"月次"_s, u"締め"_s};
  k.ClassTable[2] = {u"設計*詳細*レビュー"_s, u"設計"_s, u"詳細"_s, u"レビュー"_s};
  // A row beyond the count: left over in the table, never shown.
  k.ClassTable[3] = {u"古い*古い*古い"_s, u"古い"_s, u"古い"_s, u"古い"_s};
  // The count stays at 2 although row 3 has texts. A lookup bounded only by the table's size would
  // show 古い for class 3, while the cases below expect a blank.
  state.ClassCount = 2;
  k.ProjectList.assign(1001, QString());
  k.ProjectList[0] = u"未選択"_s;
  k.ProjectList[1] = u"PJ-A"_s;
  k.ProjectList[2] = u"PJ-B"_s;
  state.ProjectCount = 2;
  k.DestinationList.assign(1001, QString());
  k.DestinationList[0] = u"未選択"_s;
  k.DestinationList[1] = u"本社"_s;
  state.DestinationCount = 1;
  // Sixteen slots make work form 15 the last one that can be looked up; 16 is the first code
  // outside.
  k.WorkFormList.assign(16, QString());
  k.WorkFormList[0] = u"未選択"_s;
  k.WorkFormList[1] = u"通常"_s;
  k.WorkFormList[15] = u"在宅"_s;
  state.WorkFormCount = 15;
}

// Builds a record that is valid in every field set here, so a test changes just what it is about.
// The defaults are 09:00 to 10:00, thus 60 working minutes, with each code pointing at the first
// real keyword row. The day is narrowed to 16 bits, which still holds the out-of-range days -1 and
// 9000 used below.
Hdata Entry(int day, int start = 540, int end = 600) {
  Hdata h;
  h.employeeNo = u"E01"_s;
  h.classRec = 1;
  h.projectRec = 1;
  h.destinationRec = 1;
  h.workFormRec = 1;
  h.A7 = int16_t(day);
  h.startMin = int16_t(start);
  h.endMin = int16_t(end);
  // Derived here only at the start: the list shows this stored value, so a test that changes
  // startMin or endMin later does not change the working time.
  h.workMinutes = end - start;
  h.completion = 3;
  return h;
}

// ---------------------------------------------------------------------------------------------
// One record as texts

class EntryTextsTest : public ::testing::Test {
 protected:
  // The names are set in the shared state because a record does not carry them; the name and
  // department columns are filled from here.
  EntryTextsTest() {
    state().CurrentUserName = u"山田花子"_s;
    state().CurrentDepartment = u"経理部"_s;
    FillKeywords(state());
  }
  SharedState& state() { return program.State(); }
  TestProgram program;
};

// One change to a default record and the text that a single column must then show. The other
// columns are not compared, apart from the position, so one change can appear in several cases, as
// class 0 does for its three levels.
struct FieldCase {
  const char* name;
  std::function<void(Hdata&)> change;
  int column;
  QString expected;
};

// Pins the edges of each code. Code 0 reads 未選択 for class and project but blank for destination
// and work form, although all four tables hold 未選択 at index 0. A negative code, or one past the
// count or table, gives a blank text, never a read outside the vector.
TEST_F(EntryTextsTest, EachFieldReadsAsTheListShowsIt) {
  // Times of day wrap, so an end of 1440 reads 00:00, while working time runs on: 1530 is 25 hours
  // 30 minutes and 6005 is 100:05. Both dates are shown from 0 to 5844 and are blank on either
  // side. The due day can hold far larger numbers than the entry's day, hence the case with two
  // thousand million.
  const FieldCase cases[] = {
      {"class 0", [](Hdata& h) { h.classRec = 0; }, item::k大分類, u"未選択"_s},
      {"class 0 level 2", [](Hdata& h) { h.classRec = 0; }, item::k中分類, u"未選択"_s},
      {"class 0 level 3", [](Hdata& h) { h.classRec = 0; }, item::kノクタ, u"未選択"_s},
      {"class at count", [](Hdata& h) { h.classRec = 2; }, item::kノクタ, u"レビュー"_s},
      {"class beyond count", [](Hdata& h) { h.classRec = 3; }, item::k大分類, QString()},
      {"class beyond count 3", [](Hdata& h) { h.classRec = 3; }, item::kノクタ, QString()},
      {"class beyond table", [](Hdata& h) { h.classRec = 30000; }, item::k中分類, QString()},
      {"class negative", [](Hdata& h) { h.classRec = -1; }, item::k大分類, QString()},
      {"project 0", [](Hdata& h) { h.projectRec = 0; }, item::kプロジェクト, u"未選択"_s},
      {"project", [](Hdata& h) { h.projectRec = 2; }, item::kプロジェクト, u"PJ-B"_s},
      {"project beyond table", [](Hdata& h) { h.projectRec = 1001; }, item::kプロジェクト,
       QString()},
      {"project negative", [](Hdata& h) { h.projectRec = -3; }, item::kプロジェクト, QString()},
      {"destination 0", [](Hdata& h) { h.destinationRec = 0; }, item::k提出先, QString()},
      {"destination", [](Hdata& h) { h.destinationRec = 1; }, item::k提出先, u"本社"_s},
      {"destination beyond", [](Hdata& h) { h.destinationRec = 5000; }, item::k提出先, QString()},
      {"work form 0", [](Hdata& h) { h.workFormRec = 0; }, item::k勤務形態, QString()},
      {"work form 15", [](Hdata& h) { h.workFormRec = 15; }, item::k勤務形態, u"在宅"_s},
      {"work form 16", [](Hdata& h) { h.workFormRec = 16; }, item::k勤務形態, QString()},
      {"day 0", [](Hdata& h) { h.A7 = 0; }, item::k勤務日, u"2020/01/01"_s},
      {"last day", [](Hdata& h) { h.A7 = 5844; }, item::k勤務日, u"2036/01/01"_s},
      {"day past range", [](Hdata& h) { h.A7 = 5845; }, item::k勤務日, QString()},
      {"day negative", [](Hdata& h) { h.A7 = -1; }, item::k勤務日, QString()},
      {"start", [](Hdata& h) { h.startMin = 555; }, item::k開始時刻, u"09:15"_s},
      {"start midnight", [](Hdata& h) { h.startMin = 0; }, item::k開始時刻, u"00:00"_s},
      {"end 1440", [](Hdata& h) { h.endMin = 1440; }, item::k終了時刻, u"00:00"_s},
      {"end 1439", [](Hdata& h) { h.endMin = 1439; }, item::k終了時刻, u"23:59"_s},
      {"work 1500", [](Hdata& h) { h.workMinutes = 1500; }, item::k勤務時間, u"25:00"_s},
      {"work 1530", [](Hdata& h) { h.workMinutes = 1530; }, item::k勤務時間, u"25:30"_s},
      {"work 45", [](Hdata& h) { h.workMinutes = 45; }, item::k勤務時間, u"00:45"_s},
      {"work 0", [](Hdata& h) { h.workMinutes = 0; }, item::k勤務時間, u"00:00"_s},
      {"work 100 h", [](Hdata& h) { h.workMinutes = 6005; }, item::k勤務時間, u"100:05"_s},
      {"due none", [](Hdata& h) { h.dueDay = -999; }, item::k提出納期, QString()},
      {"due 0", [](Hdata& h) { h.dueDay = 0; }, item::k提出納期, u"2020/01/01"_s},
      {"due 5844", [](Hdata& h) { h.dueDay = 5844; }, item::k提出納期, u"2036/01/01"_s},
      {"due 5845", [](Hdata& h) { h.dueDay = 5845; }, item::k提出納期, QString()},
      {"due huge", [](Hdata& h) { h.dueDay = 2000000000; }, item::k提出納期, QString()},
      {"due -1", [](Hdata& h) { h.dueDay = -1; }, item::k提出納期, QString()},
      {"progress 0", [](Hdata& h) { h.progress = 0; }, item::k進捗度, u"0"_s},
      {"progress 100", [](Hdata& h) { h.progress = 100; }, item::k進捗度, u"100"_s},
      {"progress negative", [](Hdata& h) { h.progress = -5; }, item::k進捗度, u"-5"_s},
      {"completion 2", [](Hdata& h) { h.completion = 2; }, item::k完了フラグ, u"空白"_s},
      {"completion 3", [](Hdata& h) { h.completion = 3; }, item::k完了フラグ, u"未"_s},
      {"completion 4", [](Hdata& h) { h.completion = 4; }, item::k完了フラグ, u"保留"_s},
      {"completion 5", [](Hdata& h) { h.completion = 5; }, item::k完了フラグ, u"中止"_s},
      {"completion 6", [](Hdata& h) { h.completion = 6; }, item::k完了フラグ, u"完了"_s},
      {"completion 1", [](Hdata& h) { h.completion = 1; }, item::k完了フラグ, QString()},
      {"completion 7", [](Hdata& h) { h.completion = 7; }, item::k完了フラグ, QString()},
      {"employee trimmed", [](Hdata& h) { h.employeeNo = u"  A01  "_s; }, item::k社員番号,
       u"A01"_s},
      {"remark cut at NUL", [](Hdata& h) { h.companyRemark = u" 打合せ\0残り"_s; },
       item::k会社用備考, u"打合せ"_s},
      {"personal trimmed", [](Hdata& h) { h.personalRemark = u"メモ   "_s; }, item::k個人用備考,
       u"メモ"_s},
      {"name", [](Hdata&) {}, item::k氏名, u"山田花子"_s},
      {"department", [](Hdata&) {}, item::k所属部門, u"経理部"_s},
      {"reserved", [](Hdata& h) { h.reserved = 7; }, item::k予備, QString()},
      {"record number", [](Hdata&) {}, item::kRec8, u"4711"_s},
  };
  for (const FieldCase& c : cases) {
    // A fresh record for every case keeps one change from leaking into the next.
    Hdata record = Entry(10);
    c.change(record);
    const EntryRowTexts texts = EntryTextsOf(state(), record, 4711);
    EXPECT_EQ(texts[std::size_t(c.column)], c.expected) << c.name;
    // The position depends on where the row lands in the list, which one record cannot tell; it
    // stays blank here and the load numbers the rows.
    EXPECT_TRUE(texts[col::kPosition].isEmpty()) << c.name;
  }
}

// Compares the fast text with the one made through a real date and time, from more than two days
// before midnight to more than three days after. ASSERT ends the loop at the first difference
// instead of printing thousands.
TEST(EntryTextConversions, AgreeWithTheDateAndTimeHelpersOverTheirWholeRange) {
  for (int minutes = -3000; minutes <= 4500; ++minutes) {
    ASSERT_EQ(TimeOfDayText(minutes), MinutesToTime(minutes).time().toString(u"hh:mm"_s))
        << minutes;
  }
  // Below zero the hours round down while the minutes keep their sign, so -30 gives hours -1 and
  // minutes -30.
  EXPECT_EQ(WorkingTimeText(-30), u"-01:-30"_s);
  EXPECT_EQ(WorkingTimeText(59), u"00:59"_s);
  EXPECT_EQ(WorkingTimeText(61), u"01:01"_s);
}

// EntryListOrder returns indexes into the keys, not record numbers, so the result is mapped back
// before the comparison. Day 100 occurs three times and comes out as records 12, 7, 3; the two
// keys with day -1 go last, again with the higher record first.
TEST(EntryRowOrder, NewestDayFirstThenNewestRecordThenUndated) {
  std::vector<EntrySortKey> keys;
  const struct {
    int day;
    qint64 record;
  } input[] = {{100, 7}, {-1, 2}, {100, 12}, {101, 1}, {99, 30}, {-1, 5}, {100, 3}};
  for (const auto& in : input) keys.push_back({in.day, in.record});
  std::vector<qint64> order;
  for (int i : EntryListOrder(keys)) order.push_back(keys[std::size_t(i)].recordNo);
  EXPECT_EQ(order, (std::vector<qint64>{1, 12, 7, 3, 30, 5, 2}));
}

// ---------------------------------------------------------------------------------------------
// The screen and its load

class EntryListScreenTest : public ::testing::Test {
 protected:
  // The data folder, names and keyword tables are in place before the form is built on this state.
  // The clock is fixed because the load scrolls to the current month, which is May for these
  // tests.
  EntryListScreenTest() {
    state().DataFolder = program.Folder() + "DataCabinet/";
    state().CurrentUserName = u"山田花子"_s;
    state().CurrentDepartment = u"経理部"_s;
    FillKeywords(state());
    // Stands in for the counter display: it keeps the last text and counts the calls, so a test
    // can also see that a load reports just once.
    state().ops.SetEntryCounter = [this](const QString& text) {
      counter = text;
      ++counterWrites;
    };
    state().mouseHelp.helpLine = &helpLine;
    program.Clock().Set(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
    form = std::make_unique<Form2>(state());
  }

  SharedState& state() { return program.State(); }
  FlexGrid& list() { return *form->VSFlexGrid1; }
  QString Cell(int row, int c) { return list().TextMatrix(row, c); }

  // Numbers the records from 1 in the order of the vector. Existing records past the vector's end
  // stay in the file, so a test that wants a shorter list has to remove or cut the file first. The
  // file is closed again so that the load opens it itself.
  void WriteEntries(const std::vector<Hdata>& entries) {
    Open_MainData(state());
    for (std::size_t i = 0; i < entries.size(); ++i) WriteHdata(state(), qint64(i) + 1, entries[i]);
    state().files.Close(filenum::kMain);
  }
  // Record numbers of the rows, top to bottom.
  QStringList RecordColumn() {
    // Starts at row 1, since row 0 holds the headers. The column is hidden on the screen but its
    // texts can still be read.
    QStringList records;
    for (int r = 1; r < list().Rows(); ++r) records << Cell(r, item::kRec8);
    return records;
  }
  // The state every load has to end in, failed ones included: no message box, the notice gone and
  // the grid back. isHidden() reads the widget's own flag, so the check does not depend on the
  // window being on view.
  void ExpectSettled() {
    EXPECT_TRUE(program.Messages().Boxes().empty());
    EXPECT_TRUE(form->Text3->isHidden());
    EXPECT_FALSE(list().isHidden());
  }

  TestProgram program;
  QLabel helpLine;
  QString counter;
  int counterWrites = 0;
  // Declared last so that it is destroyed first: the form works on the state inside program and on
  // the help line, and its end clears the shared grid pointer.
  std::unique_ptr<Form2> form;
};

TEST_F(EntryListScreenTest, AnEmptyFileLeavesTheHeaderRowAlone) {
  // Left-over numbers of an earlier list; the load has to set both back to 0 instead of keeping
  // them when it finds no record.
  state().CurrentEntryNo = 9;
  state().MainCount = 9;
  form->LoadEntryList();
  EXPECT_EQ(list().Rows(), 1);
  EXPECT_EQ(list().Cols(), 21);
  EXPECT_EQ(Cell(0, item::k勤務日), u"勤務日"_s);
  EXPECT_EQ(state().MainCount, 0);
  EXPECT_EQ(state().CurrentEntryNo, 0);
  EXPECT_EQ(counter, u"0/0"_s);
  EXPECT_EQ(list().TopRow(), 1);
  // No test step made this file: the load creates it when it is absent, and closes it again.
  EXPECT_TRUE(QFileInfo::exists(MainDataPath(state())));
  EXPECT_FALSE(state().files.IsOpen(filenum::kMain));
  ExpectSettled();
}

TEST_F(EntryListScreenTest, AnEntryFileThatCannotBeOpenedGivesAnEmptyList) {
  WriteEntries({Entry(Day(2026, 5, 1)), Entry(Day(2026, 5, 2))});
  form->LoadEntryList();
  ASSERT_EQ(list().Rows(), 3);
  // The user's entry file is now a folder.
  const QString path = MainDataPath(state());
  ASSERT_TRUE(QFile::remove(path));
  // A folder at the file's path makes the open fail on any platform. The two rows of the first
  // load must then go, or the list would show entries that it can no longer read.
  ASSERT_TRUE(QDir().mkpath(path));
  form->LoadEntryList();
  EXPECT_EQ(list().Rows(), 1);
  EXPECT_EQ(state().MainCount, 0);
  EXPECT_EQ(state().CurrentEntryNo, 0);
  EXPECT_EQ(counter, u"0/0"_s);
  ExpectSettled();
}

TEST_F(EntryListScreenTest, LaysOutTheColumns) {
  // The sort mark sits in the header cell of the position column. The load writes the other
  // headers but must leave this cell alone, which is why the header check below skips column 0.
  list().SetTextMatrix(0, 0, u"▲"_s);
  form->LoadEntryList();
  const auto& headers = EntryListHeaders();
  const int widths[21] = {700,  1000, 1000, 1700, 1000, 1000, 2500, 1000, 1700, 1500, 1000,
                          1000, 1000, 1000, 1000, 1500, 1000, 1000, 2500, 2500, 500};
  // One letter per column: right for the position and record number, centred for columns 9 to 15,
  // left for the rest.
  const char aligns[] = "RLLLLLLLLCCCCCCCLLLLR";
  for (int c = 0; c < 21; ++c) {
    SCOPED_TRACE(c);
    if (c > 0) {
      EXPECT_EQ(Cell(0, c), headers[std::size_t(c)]);
      EXPECT_EQ(list().CellAlignment(0, c), Qt::AlignHCenter);
    }
    EXPECT_EQ(list().ColWidth(c), widths[c]);
    const Qt::Alignment align = aligns[c] == 'L'   ? Qt::AlignLeft
                                : aligns[c] == 'C' ? Qt::AlignHCenter
                                                   : Qt::AlignRight;
    EXPECT_EQ(list().ColAlignment(c), align);
    EXPECT_EQ(list().ColHidden(c), c == 1 || c == 2 || c == 3 || c == 20);
    EXPECT_EQ(list().MergeCol(c), c >= 4 && c <= 8);
  }
  EXPECT_EQ(Cell(0, 7), u"プロジェクト"_s);
  EXPECT_EQ(Cell(0, 16), u"進捗度％"_s);
  EXPECT_EQ(Cell(0, 20), u"Rec8"_s);
  EXPECT_EQ(Cell(0, 0), u"▲"_s);
  EXPECT_EQ(list().FixedRows(), 1);
  EXPECT_EQ(list().FixedCols(), 1);
  EXPECT_EQ(list().MergeCells(), FlexGrid::MergeMode::kFree);
  EXPECT_FALSE(list().Editable());
}

TEST_F(EntryListScreenTest, ListsNewestDayFirstAndNewestRecordFirstWithinADay) {
  // Twelve equal days make the record number decide, then single records are moved. Record 7
  // starts later than record 12 on the same day yet is listed below it, so the start time plays no
  // part in the order.
  std::vector<Hdata> entries(12, Entry(Day(2026, 3, 1)));
  entries[6] = Entry(Day(2026, 4, 10), 900, 960);  // record 7 starts later than record 12
  entries[11] = Entry(Day(2026, 4, 10), 540, 600);
  entries[1] = Entry(Day(2026, 4, 11));
  entries[4] = Entry(-1);
  // Day 9000 has no date, so it counts as undated like -1. Sorted by its bare number it would lead
  // the list; instead records 9 and 5 close it, below record 10, whose day 0 is a real date.
  entries[8] = Entry(9000);
  entries[9] = Entry(Day(2020, 1, 1));
  WriteEntries(entries);
  form->LoadEntryList();

  ASSERT_EQ(list().Rows(), 13);
  EXPECT_EQ(RecordColumn(),
            (QStringList{"2", "12", "7", "11", "8", "6", "4", "3", "1", "10", "9", "5"}));
  EXPECT_EQ(Cell(1, item::k勤務日), u"2026/04/11"_s);
  EXPECT_EQ(Cell(11, item::k勤務日), QString());
  EXPECT_EQ(Cell(12, item::k勤務日), QString());
  for (int r = 1; r <= 12; ++r) EXPECT_EQ(Cell(r, col::kPosition), QString::number(r));
  EXPECT_EQ(Cell(3, item::k開始時刻), u"15:00"_s);
  EXPECT_EQ(Cell(3, item::k氏名), u"山田花子"_s);
  EXPECT_EQ(state().MainCount, 12);
  EXPECT_EQ(state().CurrentEntryNo, 12);
  EXPECT_EQ(counter, u"12/12"_s);
  EXPECT_EQ(counterWrites, 1);
  ExpectSettled();
}

TEST_F(EntryListScreenTest, ShowsTheStoredFieldsOfARecord) {
  Hdata h = Entry(Day(2026, 5, 8), 555, 1440);
  h.employeeNo = u"771414"_s;
  h.classRec = 0;
  h.projectRec = 0;
  h.destinationRec = 0;
  h.workFormRec = 0;
  // Differs on purpose from end minus start, which would be 885 minutes or 14:45. The expected
  // 25:00 shows that the stored working time is used.
  h.workMinutes = 1500;
  h.dueDay = 0;
  h.progress = 50;
  h.completion = 6;
  h.companyRemark = u"月次締め"_s;
  h.personalRemark = u"個人メモ"_s;
  Hdata other = Entry(Day(2026, 5, 7));
  other.projectRec = 1500;  // beyond the project table
  other.dueDay = 5845;
  WriteEntries({h, other});
  form->LoadEntryList();

  const QStringList expected = {
      "1",      "771414",     "山田花子",   "経理部", "未選択",   "未選択",   "未選択",
      "未選択", "",           "2026/05/08", "09:15",  "00:00",    "",         "",
      "25:00",  "2020/01/01", "50",         "完了",   "月次締め", "個人メモ", "1"};
  for (int c = 0; c < 21; ++c) EXPECT_EQ(Cell(1, c), expected[c]) << c;
  EXPECT_EQ(Cell(2, item::kプロジェクト), QString());
  EXPECT_EQ(Cell(2, item::k提出納期), QString());
  EXPECT_EQ(Cell(2, item::k大分類), u"経理"_s);
}

TEST_F(EntryListScreenTest, OpensAtTheFirstRowOfTodaysMonthOfAnyYear) {
  struct Case {
    const char* name;
    std::vector<int> days;
    int expectedTop;
  };
  // The days are given newest first, so their place is also their row. In the first case three
  // June rows stand above 2026/05/30, giving row 4. In the second the newest May day is in 2025
  // and still counts; without any May the list opens at row 1.
  const Case cases[] = {
      {"June entries above May",
       {Day(2026, 6, 3), Day(2026, 6, 2), Day(2026, 6, 1), Day(2026, 5, 30), Day(2026, 5, 2),
        Day(2026, 4, 1)},
       4},
      {"May of an earlier year",
       {Day(2026, 6, 3), Day(2026, 4, 2), Day(2025, 7, 1), Day(2025, 5, 31), Day(2025, 5, 1)},
       4},
      {"no May at all", {Day(2026, 6, 3), Day(2026, 4, 2), Day(2025, 7, 1), Day(2025, 4, 30)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form for each case, so that no scroll position carries over from the case before.
    form = std::make_unique<Form2>(state());
    std::vector<Hdata> entries;
    for (int day : c.days) entries.push_back(Entry(day));
    // Needed because writing does not shorten the file: the four records of the last case would
    // otherwise be followed by the fifth of the case before.
    QFile::remove(MainDataPath(state()));
    WriteEntries(entries);
    form->LoadEntryList();
    EXPECT_EQ(list().TopRow(), c.expectedTop);
  }
}

TEST_F(EntryListScreenTest, ShowsTheNoticeWithTheGridHiddenWhileLoading) {
  WriteEntries({Entry(Day(2026, 5, 1))});
  // Tells a lambda that never ran from one that saw the wrong state. The lambda holds references
  // to these locals, so it has to run before the test returns; the load's event pass sees to that.
  bool ran = false;
  bool noticeShown = false;
  bool gridHidden = false;
  QString noticeText;
  // Runs at the load's one pass over pending events.
  QMetaObject::invokeMethod(
      form.get(),
      [&] {
        ran = true;
        noticeShown = !form->Text3->isHidden();
        noticeText = form->Text3->text();
        gridHidden = list().isHidden();
      },
      Qt::QueuedConnection);
  form->LoadEntryList();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(noticeShown);
  EXPECT_EQ(noticeText, u"データ読み込み中です。"_s);
  EXPECT_TRUE(gridHidden);
  ExpectSettled();
}

TEST_F(EntryListScreenTest, ALoadTurnsEveryTextBlackAndShowsEveryRow) {
  WriteEntries({Entry(Day(2026, 5, 3)), Entry(Day(2026, 5, 2)), Entry(Day(2026, 5, 1))});
  form->LoadEntryList();
  // From corner 0,0 to corner 3,20 is the whole grid, header row included, since three entries
  // make four rows of 21 columns.
  list().SetCellForeColor(0, 0, 3, 20, PaletteColor(kPaletteLightRed));
  list().SetRowHidden(2, true);
  form->LoadEntryList();
  for (int r = 0; r < list().Rows(); ++r) {
    for (int c = 0; c < list().Cols(); ++c) {
      EXPECT_EQ(list().CellForeColor(r, c), QColor(Qt::black)) << r << "," << c;
    }
  }
  // A hidden position would hide whatever entry the rebuilt list puts there.
  EXPECT_FALSE(list().RowHidden(2));
}

TEST_F(EntryListScreenTest, ReloadButtonShowsEveryRowAndKeepsTheKeyword) {
  WriteEntries({Entry(Day(2026, 5, 3)), Entry(Day(2026, 5, 2)), Entry(Day(2026, 5, 1))});
  form->LoadEntryList();
  list().SetRowHidden(1, true);
  list().SetRowHidden(3, true);
  list().SetCellForeColor(2, 5, PaletteColor(kPaletteLightRed));
  form->検索箱->setText(u"abc"_s);
  // The chosen row is kept as text in this label. The reload must not touch it, even though the
  // new record 4 takes row 1 and moves the others down by one.
  form->Label5->setText(u"2"_s);
  // A fourth entry saved meanwhile.
  Open_MainData(state());
  WriteHdata(state(), 4, Entry(Day(2026, 5, 4)));
  state().files.Close(filenum::kMain);

  form->Command9->click();
  ASSERT_EQ(list().Rows(), 5);
  for (int r = 1; r <= 4; ++r) EXPECT_FALSE(list().RowHidden(r)) << r;
  EXPECT_EQ(list().CellForeColor(2, 5), QColor(Qt::black));
  EXPECT_EQ(Cell(1, item::kRec8), u"4"_s);
  EXPECT_EQ(form->検索箱->text(), u"abc"_s);
  EXPECT_EQ(form->Label5->text(), u"2"_s);
  EXPECT_EQ(counter, u"4/4"_s);
  ExpectSettled();
}

TEST_F(EntryListScreenTest, AShorterFileDropsTheRowsBeyondIt) {
  WriteEntries({Entry(Day(2026, 5, 3)), Entry(Day(2026, 5, 2)), Entry(Day(2026, 5, 1))});
  form->LoadEntryList();
  list().SetRows(20);  // start-up pads a short list
  // The number of entries follows from the file's length, so cutting it to two record lengths
  // leaves two entries. The reload must drop both the third entry and the padding rows.
  ASSERT_TRUE(QFile::resize(MainDataPath(state()), kHdataLength * 2));
  form->LoadEntryList();
  EXPECT_EQ(list().Rows(), 3);
  EXPECT_EQ(RecordColumn(), (QStringList{"1", "2"}));
}

TEST_F(EntryListScreenTest, TheOperationAndTheSharedGridFollowTheScreen) {
  EXPECT_EQ(state().controls.EntryList, form->VSFlexGrid1);
  WriteEntries({Entry(Day(2026, 5, 3))});
  InstallEntryListOperations(state(), *form);
  state().ops.LoadEntryList();
  EXPECT_EQ(list().Rows(), 2);
  EXPECT_EQ(counter, u"1/1"_s);

  // The operation installed above outlives the form, so it must notice that the screen has gone.
  // The cleared counter would be filled again if a load still ran.
  form.reset();
  EXPECT_EQ(state().controls.EntryList, nullptr);
  counter.clear();
  state().ops.LoadEntryList();  // the screen is gone: nothing happens
  EXPECT_TRUE(counter.isEmpty());
}

TEST_F(EntryListScreenTest, ControlsCarryTheirCaptionsAndColours) {
  struct Control {
    QWidget* widget;
    QString caption;
    QPalette::ColorRole role;
    QColor background;
  };
  // The palette role depends on the kind of widget: buttons are coloured through Button, text
  // boxes through Base, the frame and the form through Window. A caption is compared for buttons
  // only.
  const Control controls[] = {
      {form->全検索, u"全検索"_s, QPalette::Button, QColor(255, 224, 192)},
      {form->絞込検索, u"絞込検索"_s, QPalette::Button, QColor(255, 192, 128)},
      {form->再表示2, u"再表示"_s, QPalette::Button, QColor(192, 255, 255)},
      {form->Command2, u"勤務時間登録画面"_s, QPalette::Button, QColor(192, 255, 255)},
      {form->Command9, u"再読込"_s, QPalette::Button, QColor(192, 255, 255)},
      {form->検索箱, QString(), QPalette::Base, QColor(255, 255, 0)},
      {form->Text3, QString(), QPalette::Base, QColor(192, 192, 255)},
      {form->Frame16, QString(), QPalette::Window, QColor(189, 215, 238)},
      {form.get(), QString(), QPalette::Window, QColor(166, 201, 231)},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.widget->metaObject()->className());
    if (auto* button = qobject_cast<QPushButton*>(c.widget)) {
      EXPECT_EQ(button->text(), c.caption);
    }
    EXPECT_EQ(c.widget->palette().color(c.role), c.background);
  }
  for (QWidget* inFrame :
       std::initializer_list<QWidget*>{form->検索箱, form->全検索, form->絞込検索, form->再表示2}) {
    EXPECT_EQ(inFrame->parentWidget(), form->Frame16);
  }
  EXPECT_TRUE(form->Text3->isHidden());
  EXPECT_TRUE(form->Text3->font().bold());
  EXPECT_EQ(form->Text3->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_TRUE(form->Label5->isHidden());
  EXPECT_EQ(twips::GeometryOf(form->VSFlexGrid1).topLeft(), QPoint(510, 960));
}

TEST_F(EntryListScreenTest, MouseMovesShowTheControlsHelpTexts) {
  struct Help {
    QWidget* target;
    QString line;
  };
  const Help helps[] = {
      {form->Command2,
       u"選択された行のデータを勤務時間登録画面に転送します。修正出来るようになります。"_s},
      {form->Command9,
       u"データを再読込します。起動時と同じ状態になります。通常は必要ありません。"_s},
      {list().view()->viewport(),
       u"項目行をクリックすると並び替えが出来ます。選択したデータ行は勤務時間登録画面に転送出来ます。"_s},
      {form->検索箱,
       u"検索キーワードを入力します。Enterで全検索を開始します。　Esc で入力データを消去出来ます。"_s},
      {form->全検索, u"検索キーワードで全データを対象に検索を開始します。"_s},
      {form->絞込検索, u"現在表示しているデータから絞込んで検索を開始します。"_s},
      {form->再表示2, u"検索結果を破棄して全データを表示します。"_s},
      {form.get(), QString()},
  };
  // In the order of helps above, one name shorter: the form itself comes last, clears the line and
  // has no sound. A new control must be entered at the same place in both lists.
  const QString sounds[] = {"W26", "W27", "W59", "W22", "W23", "W24", "W25"};
  for (std::size_t i = 0; i < std::size(helps); ++i) {
    const Help& h = helps[i];
    // An old text is put back before every move, so a handler that does nothing fails, also for
    // the form, whose expected line is empty.
    helpLine.setText(u"前の表示"_s);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), h.target->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(h.target, &move);
    EXPECT_EQ(helpLine.text(), h.line) << i;
    if (i < std::size(sounds)) {
      // The mouse event reaches the viewport inside the grid, but the help is registered for the
      // grid control, so the lookup needs that one.
      const QObject* control = h.target == list().view()->viewport() ? form->VSFlexGrid1 : h.target;
      EXPECT_TRUE(form->MouseHelpText(control).endsWith("/" + sounds[i] + ".wav")) << i;
    }
  }
}

TEST_F(EntryListScreenTest, TheGridStretchesToTheScreen) {
  const double perPixel = twips::PerPixel();
  auto resizeTo = [&](int widthTwips, int heightTwips) {
    // Cutting to whole pixels loses up to one pixel's worth of twips, hence the tolerance of
    // perPixel in the size checks. Form_Resize is called directly so that the result does not wait
    // for a resize event.
    form->resize(int(widthTwips / perPixel), int(heightTwips / perPixel));
    form->Form_Resize();
    return twips::GeometryOf(form->VSFlexGrid1);
  };
  const QRect wide = resizeTo(18000, 12000);
  EXPECT_EQ(wide.topLeft(), QPoint(510, 960));
  // The grid keeps its corner and leaves a margin of 700 at the right and the bottom: 16790 wide
  // and 10340 high here.
  EXPECT_NEAR(wide.width(), 18000 - 510 - 700, perPixel);
  EXPECT_NEAR(wide.height(), 12000 - 960 - 700, perPixel);

  // Too small to hold the grid: the size the grid had stays.
  const QRect small = resizeTo(900, 1200);
  // 900 - 510 - 700 is -310 and 1200 - 960 - 700 is -460, so neither side can be set. Width and
  // height are judged separately: at 900 by 6000 only the height changes, to 4340.
  EXPECT_EQ(small.size(), wide.size());
  const QRect narrow = resizeTo(900, 6000);
  EXPECT_EQ(narrow.width(), wide.width());
  EXPECT_NEAR(narrow.height(), 6000 - 960 - 700, perPixel);
}

}  // namespace
