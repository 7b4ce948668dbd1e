#include "registration/entry_save.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QtEndian>
#include <functional>
#include <memory>
#include <vector>

#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "keywords/keyword_tables.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "support/qstring_print.h"
#include "support/test_program.h"

namespace {

using namespace Qt::StringLiterals;
using Layer = DaySlotTable::Layer;

// Last line of the overlap, table range and full file refusals, kept apart so that their expected
// texts end identically.
const QString kStop = u"処理を中止します。"_s;
// One list element per line of the box, because the tests compare against the recorded lines and
// not against a joined text.
const QStringList kNewQuestion = {u"現在表示されているデータを新規に保存します。"_s,
                                  u"実行しますか?"_s};
// Differs from the question of a new save, so comparing the lines also shows which of the two
// paths a correction took.
const QStringList kCorrectionQuestion = {u"現在表示されているデータを上書きで修正保存します。"_s,
                                         u"修正前のデータは破棄されます。"_s, u"実行しますか?"_s};
const QStringList kOverlapLines = {u"赤装飾の登録時刻が重複しているので"_s, u"登録出来ません。"_s,
                                   kStop};

// Day numbers count from 2020/01/01 as day 0. The last day the table accepts, 2036/01/01, is 16 *
// 365 + 4 leap days = 5844.
int Day(int year, int month, int day) {
  return DayNumberOf(QDate(year, month, day));
}

// Pads both parts to two digits: 630 gives "10:30". The hour does not wrap, so 1440 gives "24:00",
// which the clock's last row needs.
QString TimeText(int minutes) {
  return QString("%1:%2").arg(minutes / 60, 2, 10, QChar('0')).arg(minutes % 60, 2, 10, QChar('0'));
}

// Builds expected bytes independently of the record class, so a mistake in its layout cannot
// cancel itself out. The value must fit 16 signed bits, since the cast would change a larger one.
QByteArray Le16(int value) {
  QByteArray bytes(2, '\0');
  qToLittleEndian<int16_t>(int16_t(value), bytes.data());
  return bytes;
}
QByteArray Le32(int value) {
  QByteArray bytes(4, '\0');
  qToLittleEndian<int32_t>(int32_t(value), bytes.data());
  return bytes;
}
// Fills up to the field width with blanks: "123456" in a width of 22 gets 16 of them. The bytes
// must not be longer than the width, because nothing is cut here.
QByteArray Padded(const QByteArray& bytes, int width) {
  return bytes + QByteArray(width - bytes.size(), ' ');
}

// The registration screen's controls around a temp program folder, with keyword tables as the
// loader leaves them and the screen's operations played by small stand-ins.
class EntrySaveTest : public ::testing::Test {
 public:
  // Wires the controls to members of this fixture by raw pointer and by lambdas that capture it,
  // so they are usable only while the fixture lives.
  EntrySaveTest() {
    SharedState& s = state();
    s.DataFolder = s.DataCabinet();
    s.CurrentUserName = u"山田花子"_s;
    s.CurrentEmployeeNo = u"123456"_s;
    FillKeywords();

    // The labels run from 1 to 4 to match the indexes of Label8; element 0 of the array stays
    // null.
    for (int i = 1; i <= 4; ++i) {
      labels[std::size_t(i)] = std::make_unique<QLabel>();
      controls.Label8[std::size_t(i)] = labels[std::size_t(i)].get();
    }
    // Row 0 is left out of the numbering: items sit in rows 1 to 20, with the name in column 1 and
    // the value in column 2.
    grid.SetRows(21);
    grid.SetCols(3);
    for (int r = 1; r <= 20; ++r) grid.SetTextMatrix(r, 1, EntryItemNames()[std::size_t(r)]);
    clock.SetRows(97);
    clock.SetCols(4);
    clock.SetFixedCols(0);
    // Row r carries the time at which slot r begins, so row 36 reads 09:00. Slot 0, from 00:00 to
    // 00:15, therefore has no row.
    for (int r = 1; r <= 96; ++r) clock.SetTextMatrix(r, 1, TimeText(15 * r));
    clock.SetCellBackColor(1, 1, 96, 3, PaletteColor(kPaletteBrightWhite));
    // Starts disabled so that a test can see a successful save enable it.
    correctionButton.setEnabled(false);
    controls.VSFlexGrid2 = &grid;
    controls.VSFlexGrid3 = &clock;
    controls.修正保存 = &correctionButton;
    // The number is logged before the record is shown, which keeps the value the save had set even
    // though a later reload changes it.
    controls.ShowEntryRecord = [this] {
      shown.push_back(state().CurrentEntryNo);
      ShowStored(state().CurrentEntryNo);
    };
    controls.PaintDayClock = [this](int day) { PaintClock(day); };
    controls.FlashEntryWarning = [this](const QString& text, int row) {
      flashes.push_back({text, row});
    };
    // Opening the main data refreshes MainCount, and the current number then moves to the last
    // record. After a correction of record 1 among two, CurrentEntryNo thus ends as 2.
    s.ops.LoadEntryList = [this] {
      Open_MainData(state());
      state().files.Close(filenum::kMain);
      state().CurrentEntryNo = state().MainCount;
      reloads.push_back(state().MainCount);
    };
  }

  SharedState& state() { return program.State(); }
  // The cast lets the const helpers below read the state through the same accessor; they do not
  // modify it.
  const SharedState& state() const { return const_cast<TestProgram&>(program).State(); }

  // Index 0 of each table is the unselected entry, which is why an item that is not found is
  // stored as code 0. The counts leave that entry out, and slots past the count stay empty.
  void FillKeywords() {
    KeywordTables& k = state().keywords;
    k.ClassTable.assign(1001, {});
    k.ClassTable[0] = {u"未選択*未選択*未選択"_s, u"未選択"_s, u"未選択"_s, u"未選択"_s};
    // Each row holds the joined name first and then its three levels. Rows 1 and 2 share the first
    // level, so a lookup by that level alone could not tell them apart.
    k.ClassTable[1] = {u"開発*設計*詳細設計"_s, u"開発"_s, u"設計"_s, u"詳細設計"_s};
    k.ClassTable[2] = {u"開発*試験*結合試験"_s, u"開発"_s, u"試験"_s, u"結合試験"_s};
    state().ClassCount = 2;
    k.ProjectList.assign(1001, QString());
    k.ProjectList[0] = u"未選択"_s;
    k.ProjectList[1] = u"PJ-A"_s;
    k.ProjectList[2] = u"PJ-B"_s;
    state().ProjectCount = 2;
    k.DestinationList.assign(1001, QString());
    k.DestinationList[0] = u"未選択"_s;
    k.DestinationList[1] = u"本社"_s;
    k.DestinationList[2] = u"支社"_s;
    state().DestinationCount = 2;
    k.WorkFormList.assign(16, QString());
    k.WorkFormList[0] = u"未選択"_s;
    for (int i = 1; i <= 15; ++i) k.WorkFormList[std::size_t(i)] = QString("形態%1").arg(i);
    k.WorkFormList[1] = u"通常"_s;
    k.WorkFormList[2] = u"在宅"_s;
    state().WorkFormCount = 15;
  }

  QString Row(int row) const { return grid.TextMatrix(row, 2); }
  void SetRow(int row, const QString& text) { grid.SetTextMatrix(row, 2, text); }

  // An entry composed on the screen: header values and the items the save reads.
  void Compose(const QString& day, int start, int end, const QString& rec8 = QString()) {
    // The total in label 4 is derived from the two times because the save refuses an entry whose
    // three values disagree. Tests that change a time must keep it consistent.
    labels[1]->setText(day);
    labels[2]->setText(TimeText(start));
    labels[3]->setText(TimeText(end));
    labels[4]->setText(TimeText(end - start));
    SetRow(4, u"開発"_s);
    SetRow(5, u"設計"_s);
    SetRow(6, u"詳細設計"_s);
    // Lower case on purpose: the table holds "PJ-A", so storing code 1 depends on the names being
    // compared in a normal form.
    SetRow(7, u"pj-a"_s);
    SetRow(8, u"本社"_s);
    SetRow(12, u"在宅"_s);
    SetRow(15, u"2024/05/31"_s);
    SetRow(16, u"75%"_s);
    SetRow(17, u"完了"_s);
    SetRow(18, u"memo A"_s);
    SetRow(19, u"memo B"_s);
    // Row 20 holds the record number. Left empty it marks an entry that has not been stored, which
    // a correction save turns into a new one.
    SetRow(20, rec8);
  }

  bool Save(int16_t mode) { return SaveEntry(state(), controls, mode); }

  // A new entry stored through the save, answering its question Yes.
  void Store(const QString& day, int start, int end) {
    // The assertion returns from this helper but not from the calling test, so after a failed
    // store the test runs on and its later checks may fail as well.
    Compose(day, start, end);
    program.Messages().Answer(MsgResult::Yes);
    ASSERT_TRUE(Save(kSaveNew));
  }

  // Paints the clock for a day from the day-slot table, as a calendar click does.
  void PaintClock(int day) {
    painted.push_back(day);
    // Resets columns 0 and 1 together, which removes red overlap marks as well as the work form
    // colours of the day shown before.
    clock.SetCellBackColor(1, 0, 96, 1, PaletteColor(kPaletteBrightWhite));
    for (int r = 1; r <= 96; ++r) {
      clock.SetTextMatrix(r, 0, QString());
      const int workForm = state().daySlots.Get(day, r, Layer::WorkForm);
      if (workForm > 0) clock.SetCellBackColor(r, 1, WorkFormColourTable()[std::size_t(workForm)]);
      // Column 2 keeps the record number of each slot, "0" when free. Emptying this column is
      // enough to make the overlap check paint the clock again.
      clock.SetTextMatrix(r, 2, QString::number(state().daySlots.Get(day, r, Layer::Record)));
    }
  }

  // Shows stored record n on the screen with its quarter hours marked, as the screen does.
  void ShowStored(int n) {
    // Record n must exist in the file. Completion in row 17 is not set here, so a correction made
    // after this call stores whatever that row already held.
    Open_MainData(state());
    const Hdata h = ReadHdata(state(), n);
    state().files.Close(filenum::kMain);
    const KeywordTables& k = state().keywords;
    labels[1]->setText(DayNumberToDate(h.A7));
    labels[2]->setText(TimeText(h.startMin));
    labels[3]->setText(TimeText(h.endMin));
    labels[4]->setText(TimeText(h.workMinutes));
    for (int level = 1; level <= 3; ++level) SetRow(3 + level, k.ClassAt(h.classRec, level));
    SetRow(7, k.ProjectAt(h.projectRec));
    SetRow(8, k.DestinationAt(h.destinationRec));
    SetRow(12, k.WorkFormAt(h.workFormRec));
    SetRow(15, DayNumberToDate(h.dueDay));
    SetRow(16, QString::number(h.progress));
    SetRow(18, h.companyRemark);
    SetRow(19, h.personalRemark);
    SetRow(20, QString::number(n));
    PaintClock(h.A7);
    // Marks the half-open range of quarter hours: 540 to 600 minutes gives rows 36 to 39. An entry
    // from 00:00 starts at row 1, since slot 0 has no row to mark.
    for (int r = std::max(h.startMin / 15, 1); r < h.endMin / 15; ++r) {
      clock.SetTextMatrix(r, 0, u"←"_s);
      clock.SetCellBackColor(r, 0, clock.CellBackColor(r, 1));
    }
  }

  QString EntryPath() const { return state().DataFolder + u"Main_Data/山田花子.dat"_s; }
  // A file that cannot be opened reads as empty, so comparing before and after also works when
  // nothing has been stored yet.
  QByteArray FileBytes() const {
    QFile file(EntryPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Records are numbered from 1, so record 2 starts one record length into the file. A number past
  // the end gives an empty array.
  QByteArray RecordBytes(int n) const {
    return FileBytes().mid((n - 1) * kHdataLength, kHdataLength);
  }
  Hdata Record(int n) const { return Hdata::FromBytes(RecordBytes(n)); }

  // The record holding each slot of a day, slot 0 included.
  std::vector<int> SlotsOf(int day) const {
    std::vector<int> records;
    for (int s = 0; s < DaySlotTable::kSlots; ++s) {
      records.push_back(state().daySlots.Get(day, s, Layer::Record));
    }
    return records;
  }
  // Slots [from, to) of a day held by `record`, the rest free.
  static std::vector<int> Held(int from, int to, int record,
                               std::vector<int> base = std::vector<int>(DaySlotTable::kSlots)) {
    for (int s = from; s < to; ++s) base[std::size_t(s)] = record;
    return base;
  }
  // Counts over the whole table, so a refused save that touched some other day would show up too,
  // unless it freed as many slots as it took.
  int OccupiedSlots() const {
    int count = 0;
    for (int d = 0; d < DaySlotTable::kDays; ++d) {
      for (int s = 0; s < DaySlotTable::kSlots; ++s) {
        if (state().daySlots.Get(d, s, Layer::Record) != 0) ++count;
      }
    }
    return count;
  }
  // Looks at column 0, where the overlap marks go; work form colours are in column 1 and do not
  // count.
  std::vector<int> RedRows() const {
    std::vector<int> rows;
    for (int r = 1; r <= 96; ++r) {
      if (clock.CellBackColor(r, 0) == PaletteColor(kPaletteLightRed)) rows.push_back(r);
    }
    return rows;
  }

  // Members are destroyed in reverse order, so the controls go before the widgets they point to,
  // and the program, which holds the state, goes last.
  TestProgram program;
  std::array<std::unique_ptr<QLabel>, 5> labels;
  FlexGrid grid;
  FlexGrid clock;
  QPushButton correctionButton;
  EntryControls controls;
  std::vector<int> shown;    // CurrentEntryNo at each ShowEntryRecord
  std::vector<int> reloads;  // record count at each entry list reload
  std::vector<int> painted;  // days painted into the clock
  std::vector<std::pair<QString, int>> flashes;
};

TEST_F(EntrySaveTest, NewEntryIsAppendedByteForByteAndRegistered) {
  const int day = Day(2024, 5, 10);
  // The day is written without leading zeros here so that the check of row 9 below can show that
  // the save puts its normalized form into the grid.
  Compose(u"2024/5/10"_s, 9 * 60, 10 * 60 + 30);
  program.Messages().Answer(MsgResult::Yes);
  ASSERT_TRUE(Save(kSaveNew));

  const RecordedBox& box = program.Messages().Last();
  EXPECT_EQ(box.lines, kNewQuestion);
  EXPECT_EQ(box.icon, MsgIcon::Question);
  EXPECT_EQ(box.buttons, MsgButtons::YesNo);
  EXPECT_EQ(box.title, u"ぽのろノクタ管理"_s);
  EXPECT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(state().MsgAnswer, MsgResult::Yes);

  // Layout by width: 22 bytes of employee number, eight 16-bit values, two 32-bit values, two
  // 16-bit values, two remarks of 62 bytes and a line end. That is 22 + 16 + 8 + 4 + 124 + 2 = 176
  // bytes.
  const QByteArray expected = Padded("123456", 22) + Le16(1) + Le16(1) + Le16(1) + Le16(2) +
                              Le16(0) + Le16(day) + Le16(540) + Le16(630) + Le32(90) +
                              Le32(Day(2024, 5, 31)) + Le16(75) + Le16(6) + Padded("memo A", 62) +
                              Padded("memo B", 62) + "\r\n";
  ASSERT_EQ(expected.size(), kHdataLength);
  EXPECT_EQ(FileBytes(), expected);

  EXPECT_EQ(SlotsOf(day), Held(36, 42, 1));
  // The work form layer must cover the same slots as the record layer, because the clock takes its
  // colours from it. Code 2 is the form set by Compose.
  for (int s = 36; s < 42; ++s) EXPECT_EQ(state().daySlots.Get(day, s, Layer::WorkForm), 2);
  EXPECT_EQ(Row(20), u"1"_s);
  EXPECT_EQ(Row(9), u"2024/05/10"_s) << "the checked values go into the grid";
  EXPECT_TRUE(correctionButton.isEnabled());
  EXPECT_EQ(shown, std::vector<int>{1});
  EXPECT_EQ(reloads, std::vector<int>{1}) << "the list is reloaded after the write";
  EXPECT_EQ(state().CurrentEntryNo, 1);
}

// One item text and the code expected in the stored record; field picks the member to compare.
struct FieldCase {
  const char* name;
  int row;
  QString text;
  std::function<int(const Hdata&)> field;
  int expected;
};

TEST_F(EntrySaveTest, ItemsAreStoredAsTheirCodes) {
  const auto due = [](const Hdata& h) { return h.dueDay; };
  const auto progress = [](const Hdata& h) { return int(h.progress); };
  const auto completion = [](const Hdata& h) { return int(h.completion); };
  const FieldCase cases[] = {
      {"due empty", 15, u""_s, due, -999},
      {"due free text", 15, u"任意入力"_s, due, -999},
      {"due first day", 15, u"2020/01/01"_s, due, -999},
      {"due second day", 15, u"2020/01/02"_s, due, 1},
      {"due before the table", 15, u"2019/12/31"_s, due, -1},
      {"due bad date", 15, u"2024/13/01"_s, due, -999},
      {"progress percent", 16, u"75%"_s, progress, 75},
      {"progress empty", 16, u""_s, progress, 0},
      {"progress text", 16, u"abc"_s, progress, 0},
      {"progress blanks", 16, u" 4 0"_s, progress, 40},
      {"progress half to even", 16, u"12.5"_s, progress, 12},
      {"progress half up to even", 16, u"13.5"_s, progress, 14},
      {"progress negative", 16, u"-5"_s, progress, -5},
      {"progress full-width", 16, u"５０％"_s, progress, 50},
      {"progress full-width negative", 16, u"－５"_s, progress, -5},
      {"due with middle dots", 15, u"２０２７・０１・２０"_s, due, 2576},
      {"completion 空白", 17, u"空白"_s, completion, 2},
      {"completion 未", 17, u"未"_s, completion, 3},
      {"completion 保留", 17, u"保留"_s, completion, 4},
      {"completion 中止", 17, u"中止"_s, completion, 5},
      {"completion 完了", 17, u"完了"_s, completion, 6},
      {"completion empty", 17, u""_s, completion, 0},
      {"completion other", 17, u"完了 "_s, completion, 0},
      {"class unknown", 6, u"不明"_s, [](const Hdata& h) { return int(h.classRec); }, 0},
      {"class levels of two rows", 6, u"結合試験"_s, [](const Hdata& h) { return int(h.classRec); },
       0},
      {"project unknown", 7, u"PJ-Z"_s, [](const Hdata& h) { return int(h.projectRec); }, 0},
      {"project by normal form", 7, u"ｐｊ－ｂ"_s, [](const Hdata& h) { return int(h.projectRec); },
       2},
      {"destination", 8, u"支社"_s, [](const Hdata& h) { return int(h.destinationRec); }, 2},
      {"destination unknown", 8, u"?"_s, [](const Hdata& h) { return int(h.destinationRec); }, 0},
      {"work form unknown", 12, u"abc"_s, [](const Hdata& h) { return int(h.workFormRec); }, 0},
      {"work form 15", 12, u"形態15"_s, [](const Hdata& h) { return int(h.workFormRec); }, 15},
  };
  int n = 0;
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    Compose(DayNumberToDate(1000 + n), 9 * 60, 10 * 60);
    SetRow(c.row, c.text);
    program.Messages().Answer(MsgResult::Yes);
    ASSERT_TRUE(Save(kSaveNew));
    ++n;
    EXPECT_EQ(c.field(Record(n)), c.expected);
  }
  // The classification is looked up by its three levels together.
  Compose(DayNumberToDate(2000), 9 * 60, 10 * 60);
  SetRow(5, u"試験"_s);
  SetRow(6, u"結合試験"_s);
  program.Messages().Answer(MsgResult::Yes);
  ASSERT_TRUE(Save(kSaveNew));
  EXPECT_EQ(Record(n + 1).classRec, 2);
}

TEST_F(EntrySaveTest, AdjacentEntriesAreAccepted) {
  // Entries that share just a boundary do not overlap, since the end slot is excluded. The second
  // starts at slot 40, where the first, 36 to 39, has ended, and the third ends at 35.
  const int day = Day(2024, 5, 10);
  Store(u"2024/05/10"_s, 9 * 60, 10 * 60);
  Store(u"2024/05/10"_s, 10 * 60, 11 * 60);
  Store(u"2024/05/10"_s, 8 * 60, 9 * 60);
  Store(u"2024/05/10"_s, 0, 15);  // the quarter hour without a clock row
  Compose(u"2024/05/10"_s, 23 * 60 + 45, 24 * 60);
  labels[3]->setText(u"23:50"_s);  // "24:00" reads as no time; the check rounds this up to it
  program.Messages().Answer(MsgResult::Yes);
  ASSERT_TRUE(Save(kSaveNew));
  EXPECT_EQ(SlotsOf(day),
            Held(95, 96, 5, Held(0, 1, 4, Held(32, 36, 3, Held(40, 44, 2, Held(36, 40, 1))))));
  // The rounded end is what gets stored: 23:50 becomes 1440, which agrees with the 15 minutes that
  // Compose put in label 4.
  EXPECT_EQ(Record(5).endMin, 1440);
  EXPECT_TRUE(RedRows().empty());
}

// Both ends are inclusive. Day 0 must not be mistaken for an unset day, and 5844 is the last valid
// index.
TEST_F(EntrySaveTest, TheFirstAndLastDaysOfTheTableAreAccepted) {
  Store(u"2020/01/01"_s, 9 * 60, 10 * 60);
  Store(u"2036/01/01"_s, 9 * 60, 10 * 60);
  EXPECT_EQ(Record(1).A7, 0);
  EXPECT_EQ(Record(2).A7, 5844);
  EXPECT_EQ(SlotsOf(0), Held(36, 40, 1));
  EXPECT_EQ(SlotsOf(5844), Held(36, 40, 2));
}

// After start-up the clock shows some other day or none; the entry's own day is what counts.
TEST_F(EntrySaveTest, AnOverlapIsRefusedAndMarkedRedWhateverTheClockShowed) {
  const int day = Day(2024, 5, 10);
  Store(u"2024/05/10"_s, 9 * 60, 10 * 60);
  Store(u"2024/05/11"_s, 13 * 60, 14 * 60);
  // The expected paint list is empty when the clock already shows the entry's day. Otherwise the
  // check has to paint that day exactly once before marking it.
  struct Case {
    const char* name;
    std::function<void()> before;
    std::vector<int> painted;
  } cases[] = {
      {"clock shows the day", [this] { ShowStored(1); }, {}},
      {"clock shows another day", [this] { ShowStored(2); }, {day}},
      {"clock never painted",
       [this] {
         // Leaves column 2 empty and the times in column 1 meaningless, so the marks cannot come
         // from what the clock displays.
         clock.SetCellText(1, 0, 96, 2, QString());
         clock.SetCellText(1, 1, 96, 1, u"00:00"_s);
       },
       {day}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    // Cleared after the preparation, because ShowStored paints the clock itself and would be
    // logged as a call by the save.
    painted.clear();
    shown.clear();
    const QByteArray before = FileBytes();
    const int occupied = OccupiedSlots();
    Compose(u"2024/05/10"_s, 9 * 60 + 30, 10 * 60 + 30);  // row 20 empty: a new entry
    program.Messages().ClearBoxes();
    program.Messages().Answer(MsgResult::Ok);
    EXPECT_FALSE(Save(kSaveNew));
    ASSERT_EQ(program.Messages().Boxes().size(), 1u);
    EXPECT_EQ(program.Messages().Last().lines, kOverlapLines);
    EXPECT_EQ(program.Messages().Last().icon, MsgIcon::Stop);
    EXPECT_EQ(program.Messages().Last().buttons, MsgButtons::Ok);
    EXPECT_EQ(painted, c.painted);
    // The new entry wants slots 38 to 41 and the stored one holds 36 to 39, so the rows in common
    // are 38 and 39. The free rows 40 and 41 stay unmarked.
    EXPECT_EQ(RedRows(), (std::vector<int>{38, 39}));
    EXPECT_EQ(clock.TextMatrix(38, 2), u"1"_s) << "the marks stand on the entry's day";
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(OccupiedSlots(), occupied);
    EXPECT_EQ(Row(20), QString()) << "no number is drawn";
    EXPECT_TRUE(shown.empty());
  }
  EXPECT_EQ(SlotsOf(day), Held(36, 40, 1));
}

// A new save ignores the number in row 20, so the record's own slots count as taken. A correction
// save is the mode that exempts them.
TEST_F(EntrySaveTest, NewSaveOfAShownEntryClashesWithItself) {
  Store(u"2024/05/10"_s, 9 * 60, 10 * 60);
  ShowStored(1);
  program.Messages().Answer(MsgResult::Ok);
  EXPECT_FALSE(Save(kSaveNew));
  EXPECT_EQ(program.Messages().Last().lines, kOverlapLines);
  EXPECT_EQ(RedRows(), (std::vector<int>{36, 37, 38, 39}));
  EXPECT_EQ(FileBytes().size(), kHdataLength);
}

TEST_F(EntrySaveTest, ACorrectionRewritesItsRecordInPlace) {
  const int day = Day(2024, 5, 10);
  Store(u"2024/05/10"_s, 9 * 60, 10 * 60);
  Store(u"2024/05/10"_s, 11 * 60, 12 * 60);
  const QByteArray second = RecordBytes(2);
  ShowStored(1);
  // The new range, slots 38 to 43, overlaps the record's own old slots 38 and 39, which must not
  // count as a clash. It ends where record 2 begins, at slot 44.
  labels[2]->setText(u"09:30"_s);
  labels[3]->setText(u"11:00"_s);
  labels[4]->setText(u"01:30"_s);
  SetRow(19, u"直した"_s);
  program.Messages().ClearBoxes();
  shown.clear();
  reloads.clear();
  program.Messages().Answer(MsgResult::Yes);
  ASSERT_TRUE(Save(kSaveCorrection));

  EXPECT_EQ(program.Messages().Last().lines, kCorrectionQuestion);
  EXPECT_EQ(program.Messages().Last().icon, MsgIcon::Question);
  EXPECT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(FileBytes().size(), 2 * kHdataLength) << "nothing appended";
  const Hdata h = Record(1);
  EXPECT_EQ(h.startMin, 570);
  EXPECT_EQ(h.endMin, 660);
  EXPECT_EQ(h.workMinutes, 90);
  EXPECT_EQ(h.personalRemark, u"直した"_s);
  EXPECT_EQ(RecordBytes(2), second);
  // Slots 36 and 37 must be free again: the old range is released, not just overlaid with the new
  // one.
  EXPECT_EQ(SlotsOf(day), Held(44, 48, 2, Held(38, 44, 1)));
  EXPECT_EQ(Row(20), u"1"_s);
  EXPECT_EQ(shown, std::vector<int>{1});
  EXPECT_EQ(reloads, std::vector<int>{2});
  EXPECT_EQ(state().CurrentEntryNo, 2) << "the reload names the last record";
}

TEST_F(EntrySaveTest, ACorrectionMovedToAnotherDayFreesTheOldDay) {
  const int oldDay = Day(2024, 5, 10);
  const int newDay = Day(2024, 6, 3);
  Store(u"2024/05/10"_s, 9 * 60, 10 * 60);
  ShowStored(1);
  // The hours stay the same, so label 4 remains valid and the day is the sole change.
  labels[1]->setText(u"2024/06/03"_s);
  program.Messages().Answer(MsgResult::Yes);
  ASSERT_TRUE(Save(kSaveCorrection));
  EXPECT_EQ(Record(1).A7, newDay);
  EXPECT_EQ(FileBytes().size(), kHdataLength);
  // Slots are looked up by day, so leaving the old ones held would block 2024/05/10 for later
  // entries although no record is there any more.
  EXPECT_EQ(SlotsOf(oldDay), Held(0, 0, 0));
  EXPECT_EQ(SlotsOf(newDay), Held(36, 40, 1));
}

// 2020/01/01 is day 0 and 00:00 to 00:15 slot 0: both belong to the table like any other.
TEST_F(EntrySaveTest, CorrectionsOnTheFirstDayAndFirstQuarterHourStayInPlace) {
  Store(u"2020/01/01"_s, 0, 60);
  EXPECT_EQ(SlotsOf(0), Held(0, 4, 1));
  ShowStored(1);
  // Moves slots 0 to 3 to 4 to 7. Finding the old place gives day 0 and slot 0, which must be told
  // apart from finding nothing, or the correction would be appended as a new entry.
  labels[2]->setText(u"01:00"_s);
  labels[3]->setText(u"02:00"_s);
  program.Messages().ClearBoxes();
  program.Messages().Answer(MsgResult::Yes);
  ASSERT_TRUE(Save(kSaveCorrection));
  EXPECT_EQ(program.Messages().Boxes().size(), 1u) << "no notice of a new entry";
  EXPECT_EQ(program.Messages().Last().lines, kCorrectionQuestion);
  EXPECT_EQ(FileBytes().size(), kHdataLength);
  EXPECT_EQ(Record(1).startMin, 60);
  EXPECT_EQ(SlotsOf(0), Held(4, 8, 1));
}

TEST_F(EntrySaveTest, ACorrectionWithoutAStoredRecordBecomesANewEntry) {
  Store(u"2024/05/10"_s, 9 * 60, 10 * 60);
  // Row 20 empty: the question of a new save, appended.
  Compose(u"2024/05/10"_s, 13 * 60, 14 * 60);
  program.Messages().ClearBoxes();
  program.Messages().Answer(MsgResult::Yes);
  ASSERT_TRUE(Save(kSaveCorrection));
  EXPECT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(program.Messages().Last().lines, kNewQuestion);
  EXPECT_EQ(FileBytes().size(), 2 * kHdataLength);

  // A number that holds no slot: the notice first, then a new save.
  Compose(u"2024/05/10"_s, 15 * 60, 16 * 60, u"7"_s);
  program.Messages().ClearBoxes();
  // Answers are used in the order given: Ok for the notice, then Yes for the question.
  program.Messages().Answer(MsgResult::Ok);
  program.Messages().Answer(MsgResult::Yes);
  ASSERT_TRUE(Save(kSaveCorrection));
  ASSERT_EQ(program.Messages().Boxes().size(), 2u);
  const RecordedBox& notice = program.Messages().Boxes()[0];
  EXPECT_EQ(notice.text, u"この日付のデータは新規登録になります。"_s);
  EXPECT_EQ(notice.icon, MsgIcon::None);
  EXPECT_EQ(notice.buttons, MsgButtons::Ok);
  EXPECT_EQ(notice.title, u"ぽのろノクタ管理"_s);
  EXPECT_EQ(program.Messages().Last().lines, kNewQuestion);
  // The number typed in row 20 is discarded; the entry takes the next free one, after the two
  // records already stored.
  EXPECT_EQ(Row(20), u"3"_s);
  EXPECT_EQ(FileBytes().size(), 3 * kHdataLength);
}

TEST_F(EntrySaveTest, AnsweringNoStoresNothingButShowsTheNewNumber) {
  Store(u"2024/05/10"_s, 9 * 60, 10 * 60);
  const QByteArray before = FileBytes();
  const int occupied = OccupiedSlots();
  shown.clear();
  reloads.clear();
  Compose(u"2024/05/10"_s, 13 * 60, 14 * 60);
  program.Messages().Answer(MsgResult::No);
  EXPECT_FALSE(Save(kSaveNew));
  EXPECT_EQ(state().MsgAnswer, MsgResult::No);
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(OccupiedSlots(), occupied);
  // The number is drawn before the question is asked, so it stays on the screen and in the state
  // after a No, although record 2 does not exist in the file.
  EXPECT_EQ(Row(20), u"2"_s);
  EXPECT_EQ(state().CurrentEntryNo, 2);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(reloads.empty());
  // The file has to be closed on this way out as well, or the next save would find its file number
  // in use.
  EXPECT_FALSE(state().files.IsOpen(filenum::kMain));
}

struct RefusalCase {
  const char* name;
  // Works on the fixture through a reference to the base class. From a derived test class
  // protected members could not be reached that way, so the fixture keeps its members public.
  std::function<void(EntrySaveTest&)> change;
  QString firstLine;
  int flashedRow;  // 0: no flash
};

TEST_F(EntrySaveTest, RefusalsWriteNothing) {
  Store(u"2024/05/10"_s, 9 * 60, 10 * 60);
  const auto label = [](int index, const char* text) {
    return [index, text](EntrySaveTest& t) { t.labels[std::size_t(index)]->setText(text); };
  };
  const auto row = [](int r, QString text) {
    return [r, text](EntrySaveTest& t) { t.SetRow(r, text); };
  };
  // Compose first sets a valid entry on free hours, and each case then spoils one value, so the
  // box can be traced to it. A time entered as the day reads as the zero date 1899/12/30 and fails
  // the table range instead of the date check. The last case is 1 + 31 * 2 = 63 bytes, one more
  // than the field holds.
  const RefusalCase cases[] = {
      {"day abc", label(1, "abc"), u"abc は不適切な日付です。"_s, 0},
      {"day month 13", label(1, "2024/13/01"), u"2024/13/01 は不適切な日付です。"_s, 0},
      {"start 25:00", label(2, "25:00"), u"25:00 は不適切な時刻です。"_s, 0},
      {"end 24:15", label(3, "24:15"), u"24:15 は不適切な時刻です。"_s, 0},
      {"times disagree", label(4, "05:00"), u"開始と終了の時刻および勤務時間の関係が"_s, 0},
      {"day before the table", label(1, "2019/12/31"), u"2019/12/31 は登録出来ない勤務日です。"_s,
       0},
      {"day after the table", label(1, "2036/01/02"), u"2036/01/02 は登録出来ない勤務日です。"_s,
       0},
      {"a time as the day", label(1, "10:00"), u"1899/12/30 は登録出来ない勤務日です。"_s, 0},
      {"no work form", row(12, ""), u"勤務形態が未設定です。"_s, 0},
      {"blank work form", row(12, "  "), u"勤務形態が未設定です。"_s, 0},
      {"company remark", row(18, u"会議🙂済"_s),
       u"会社用備考 の「🙂」は保存出来ない文字です。"_s, 18},
      {"personal remark", row(19, u"Café"_s), u"個人用備考 の「é」は保存出来ない文字です。"_s, 19},
      // Nothing is cut silently: the field would keep 31 of 40 kana.
      {"company remark too long", row(18, QString(40, QChar(u'会'))),
       u"会社用備考 は62バイト(全角31文字)までです。"_s, 18},
      {"personal remark too long", row(19, u"a"_s + QString(31, QChar(u'社'))),
       u"個人用備考 は62バイト(全角31文字)までです。"_s, 19},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray before = FileBytes();
    const int occupied = OccupiedSlots();
    Compose(u"2024/05/10"_s, 13 * 60, 14 * 60);
    c.change(*this);
    flashes.clear();
    shown.clear();
    program.Messages().ClearBoxes();
    program.Messages().Answer(MsgResult::Ok);
    EXPECT_FALSE(Save(kSaveNew));
    ASSERT_EQ(program.Messages().Boxes().size(), 1u);
    const RecordedBox& box = program.Messages().Last();
    ASSERT_FALSE(box.lines.isEmpty());
    // Just the first line is compared, since it names the rejected value; the complete texts of
    // two refusals are checked in the next test.
    EXPECT_EQ(box.lines.first(), c.firstLine);
    EXPECT_EQ(box.icon, MsgIcon::Stop);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
    EXPECT_EQ(box.title, u"ぽのろノクタ管理"_s);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(OccupiedSlots(), occupied);
    EXPECT_EQ(Row(20), QString()) << "refused before a number is drawn";
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(state().files.IsOpen(filenum::kMain));
    // Remark refusals point at their grid row, whereas the other refusals must not flash anything.
    if (c.flashedRow > 0) {
      ASSERT_EQ(flashes.size(), 1u);
      EXPECT_EQ(flashes[0].second, c.flashedRow);
    } else {
      EXPECT_TRUE(flashes.empty());
    }
  }
}

TEST_F(EntrySaveTest, NewRefusalsEndTheirLinesWithTheStopLine) {
  labels[1]->setText(u"2036/01/02"_s);
  program.Messages().Answer(MsgResult::Ok);
  // Called directly with numbers because the limits are easier to hit this way: 5845 is one day
  // past the end of the table.
  EXPECT_FALSE(EntryFitsTables(state(), u"2036/01/02"_s, 5845, 540, 600));
  EXPECT_EQ(program.Messages().Last().lines,
            QStringList({u"2036/01/02 は登録出来ない勤務日です。"_s,
                         u"勤務日は 2020/01/01 から 2036/01/01 までです。"_s, kStop}));
  program.Messages().Answer(MsgResult::Ok);
  // 1425 to 1455 runs from 23:45 to 24:15 of the next day. The save refuses the text "24:15"
  // earlier, so this message is reached by passing minutes.
  EXPECT_FALSE(EntryFitsTables(state(), u"2024/05/10"_s, 100, 1425, 1455));
  EXPECT_EQ(program.Messages().Last().lines,
            QStringList({u"登録時刻が 00:00 から 24:00 の範囲を超えています。"_s,
                         u"次の日にまたがる登録は出来ません。"_s, kStop}));
  EXPECT_EQ(program.Messages().Last().icon, MsgIcon::Stop);
  // The accepted limits are the first day, the last day and the full day from 0 to 1440 minutes.
  EXPECT_TRUE(EntryFitsTables(state(), u"2020/01/01"_s, 0, 0, 1440));
  EXPECT_TRUE(EntryFitsTables(state(), u"2036/01/01"_s, 5844, 0, 1440));
}

// The day-slot table holds record numbers up to 32,767.
TEST_F(EntrySaveTest, AFullEntryFileTakesNoNewEntry) {
  // No save has run yet, so the folder must be made before the file can be created in it.
  QDir().mkpath(QFileInfo(EntryPath()).absolutePath());
  {
    QFile file(EntryPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Extends the file to 32766 whole records without writing them one by one, which leaves room
    // for exactly one more number.
    ASSERT_TRUE(file.resize(qint64(32766) * kHdataLength));
  }
  Compose(u"2024/05/10"_s, 9 * 60, 10 * 60);
  program.Messages().Answer(MsgResult::Yes);
  ASSERT_TRUE(Save(kSaveNew));
  EXPECT_EQ(Row(20), u"32767"_s);
  EXPECT_EQ(state().daySlots.Get(Day(2024, 5, 10), 36, Layer::Record), 32767);

  Compose(u"2024/05/11"_s, 9 * 60, 10 * 60);
  // A single Ok suffices: the limit is checked before the question, so no Yes is asked for.
  program.Messages().Answer(MsgResult::Ok);
  EXPECT_FALSE(Save(kSaveNew));
  EXPECT_EQ(program.Messages().Last().lines,
            QStringList({u"登録件数が上限の 32767 件に達しているため"_s,
                         u"新規登録は出来ません。"_s, kStop}));
  EXPECT_EQ(program.Messages().Last().icon, MsgIcon::Stop);
  EXPECT_EQ(QFileInfo(EntryPath()).size(), qint64(32767) * kHdataLength);
  EXPECT_EQ(Row(20), QString());
  EXPECT_EQ(SlotsOf(Day(2024, 5, 11)), Held(0, 0, 0));
}

TEST_F(EntrySaveTest, RemarksThatFillTheirFieldsAreStoredWhole) {
  Compose(u"2024/05/10"_s, 9 * 60, 10 * 60);
  SetRow(18, QString(31, QChar(u'会')));           // 62 bytes
  SetRow(19, u"a"_s + QString(30, QChar(u'社')));  // 61 bytes
  program.Messages().Answer(MsgResult::Yes);
  ASSERT_TRUE(Save(kSaveNew));
  const QByteArray bytes = RecordBytes(1);
  QByteArray company;
  // The two bytes are 会 in Shift-JIS, where each of these characters takes two, so 31 of them fill
  // 62 bytes exactly.
  for (int i = 0; i < 31; ++i) company += "\x89\xEF";
  EXPECT_EQ(bytes.mid(50, 62), company);
  QByteArray personal = "a";
  for (int i = 0; i < 30; ++i) personal += "\x8E\xD0";
  // 1 + 30 * 2 = 61 bytes, so one blank fills the field. A 31st wide character would not fit in
  // the remaining byte.
  EXPECT_EQ(bytes.mid(112, 62), personal + " ");
  // The offsets follow from the widths: 50 bytes before the remarks, 50 + 62 = 112, and 112 + 62 =
  // 174 for the line end.
  EXPECT_EQ(bytes.mid(174, 2), QByteArray("\r\n"));
}

TEST_F(EntrySaveTest, RunTimeErrorsAreReportedAndWriteNothing) {
  Store(u"2024/05/10"_s, 9 * 60, 10 * 60);
  const QByteArray before = FileBytes();
  const int occupied = OccupiedSlots();
  // A progress beyond 16 bits.
  Compose(u"2024/05/10"_s, 13 * 60, 14 * 60);
  // The largest 16-bit value is 32767. The conversion must fail with error 6, overflow, before a
  // number is drawn or a byte written.
  SetRow(16, u"40000"_s);
  program.Messages().ClearBoxes();
  program.Messages().Answer(MsgResult::Ok);
  EXPECT_FALSE(Save(kSaveNew));
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(program.Messages().Last().title, u"エラー発生表示"_s);
  EXPECT_EQ(program.Messages().Last().lines.value(2), u"　エラー番号： 6"_s);
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(OccupiedSlots(), occupied);
  EXPECT_EQ(Row(20), QString());
  EXPECT_FALSE(state().files.IsOpen(filenum::kMain));

  // An error inside the overlap check stops the save as an overlap would.
  controls.PaintDayClock = [](int) { throw RunTimeError(errnum::kSubscript, u"Subscript"_s); };
  // After the store the clock already shows this day, so without emptying column 2 the check would
  // not paint and the error would not arise.
  clock.SetCellText(1, 2, 96, 2, QString());
  Compose(u"2024/05/10"_s, 9 * 60, 10 * 60);
  program.Messages().ClearBoxes();
  program.Messages().Answer(MsgResult::Ok);
  EXPECT_FALSE(Save(kSaveNew));
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(program.Messages().Last().lines.value(1), u"エラーの場所：  重複検査 :  6714"_s);
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(OccupiedSlots(), occupied);
}

TEST_F(EntrySaveTest, ACorruptEntryFileLosesNoRecord) {
  Store(u"2024/05/10"_s, 9 * 60, 10 * 60);
  Store(u"2024/05/10"_s, 10 * 60, 11 * 60);
  const QByteArray records = FileBytes();
  {
    QFile file(EntryPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    // 2 * 176 + 50 = 402 bytes hold two whole records. The next one must be number 3 at offset
    // 352, over the torn bytes, which brings the file to 528 bytes. Appending at the end would
    // shift it off the record grid.
    file.write(QByteArray(50, '\x7F'));  // a torn record at the end
  }
  Store(u"2024/05/10"_s, 11 * 60, 12 * 60);
  EXPECT_EQ(FileBytes().left(2 * kHdataLength), records);
  EXPECT_EQ(FileBytes().size(), 3 * kHdataLength);
  EXPECT_EQ(Record(3).startMin, 660);
  EXPECT_EQ(Row(20), u"3"_s);
}

TEST_F(EntrySaveTest, AnEntryFileThatCannotBeOpenedIsReported) {
  // Opening a folder as a file fails on every platform, which forces the error without changing
  // access rights.
  QDir().mkpath(EntryPath());  // a folder where the file should be
  const int occupied = OccupiedSlots();
  Compose(u"2024/05/10"_s, 9 * 60, 10 * 60);
  program.Messages().Answer(MsgResult::Ok);
  EXPECT_FALSE(Save(kSaveNew));
  const RecordedBox& box = program.Messages().Last();
  EXPECT_EQ(box.title, u"エラー発生表示"_s);
  EXPECT_EQ(box.icon, MsgIcon::Information);
  // The failure must come before the number is drawn and before slots are taken, so that screen
  // and table show no trace of an entry that was not stored.
  EXPECT_EQ(Row(20), QString());
  EXPECT_EQ(OccupiedSlots(), occupied);
  EXPECT_TRUE(QFileInfo(EntryPath()).isDir());
  EXPECT_TRUE(shown.empty());
}

}  // namespace
