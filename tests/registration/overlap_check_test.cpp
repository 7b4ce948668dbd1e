/*
 * Tests 重複検査, which looks up a time range in the day-slot table and marks the taken quarter hours
 * red on the day clock. A test fills the table through Occupy, paints the clock for some day, runs
 * the function through Check and reads the marks back with RedRows. Slot numbers and clock rows
 * are the same numbers, 15 minutes each, but slot 0 has no row. The painter handed to the function
 * notes each day in `painted`, which shows whether the function itself repainted the clock.
 */
#include "registration/overlap_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/keyword_tables.h"
#include "core/shared_state.h"
#include "keywords/keyword_tables.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "support/test_program.h"

namespace {

using namespace Qt::StringLiterals;

const QColor kRed = PaletteColor(kPaletteLightRed);
const QColor kWhite = PaletteColor(kPaletteBrightWhite);

// Quarter hours since midnight, cut down: 9:15 is 555 / 15 = 37.
int Slot(int hour, int minute) {
  return (hour * 60 + minute) / 15;
}

// The day clock with a painter that works as the screen's: every quarter hour from the day-slot
// table, and "←" on the quarter hours of a shown entry.
class OverlapCheckTest : public ::testing::Test {
 protected:
  // Row 0 plus 96 quarter hours make 97 rows. Row r is labelled with the time at which slot r
  // starts: row 37 reads 09:15, and row 96 reads 24:00.
  OverlapCheckTest() {
    clock.SetRows(97);
    clock.SetCols(4);
    clock.SetFixedCols(0);
    for (int r = 1; r <= 96; ++r) {
      clock.SetTextMatrix(
          r, 1, QString("%1:%2").arg(r / 4, 2, 10, QChar('0')).arg(r % 4 * 15, 2, 10, QChar('0')));
    }
    clock.SetCellBackColor(1, 1, 96, 3, kWhite);
    controls.VSFlexGrid3 = &clock;
    controls.PaintDayClock = [this](int day) {
      painted.push_back(day);
      Paint(day);
    };
  }

  SharedState& state() { return program.State(); }

  // toSlot is not included: Slot(9, 0) to Slot(10, 0) fills 36 to 39. The table takes the work
  // form before the record, the reverse of the order here.
  void Occupy(int day, int fromSlot, int toSlot, int16_t record, int16_t workForm = 1) {
    for (int s = fromSlot; s < toSlot; ++s) state().daySlots.Occupy(day, s, workForm, record);
  }

  // Column 0 is for marks, column 1 for the work form's colour and column 2 for the record number.
  // Work form 0 means a free quarter hour, which stays white. Calling this directly leaves
  // `painted` alone.
  void Paint(int day) {
    clock.SetCellBackColor(1, 0, 96, 1, kWhite);
    for (int r = 1; r <= 96; ++r) {
      clock.SetTextMatrix(r, 0, QString());
      const int workForm = state().daySlots.Get(day, r, DaySlotTable::Layer::WorkForm);
      if (workForm > 0) clock.SetCellBackColor(r, 1, WorkFormColourTable()[std::size_t(workForm)]);
      clock.SetTextMatrix(
          r, 2, QString::number(state().daySlots.Get(day, r, DaySlotTable::Layer::Record)));
    }
  }
  // Paint has to come first: it clears column 0 and sets the colours in column 1 that the "←" rows
  // copy. Slot 0 is skipped because it has no row.
  void PaintShownEntry(int day, int fromSlot, int toSlot) {
    Paint(day);
    for (int r = std::max(fromSlot, 1); r < toSlot; ++r) {
      clock.SetTextMatrix(r, 0, u"←"_s);
      clock.SetCellBackColor(r, 0, clock.CellBackColor(r, 1));
    }
  }

  // Looks at column 0 only, where the clash marks go.
  std::vector<int> RedRows() const {
    std::vector<int> rows;
    for (int r = 1; r <= 96; ++r) {
      if (clock.CellBackColor(r, 0) == kRed) rows.push_back(r);
    }
    return rows;
  }

  // The function overwrites its mode argument with the verdict, 0 for free or kOverlapFound, and
  // the local copy hands it back. Its bool tells only whether it ran without an error, so it is
  // true for a clash as well. Start and end are minutes since midnight.
  int16_t Check(int day, int start, int end, int record, int16_t mode, bool expectDone = true) {
    EXPECT_EQ(重複検査(state(), controls, day, start, end, record, mode), expectDone);
    return mode;
  }

  TestProgram program;
  FlexGrid clock;
  EntryControls controls;
  std::vector<int> painted;
};

constexpr int kDay = 1600;
constexpr int kOtherDay = 1599;

// The entry fills 9:00 to 10:00. Ranges that only touch it, 8:00 to 9:00 and 10:00 to 11:00, are
// free, and an empty or backward range covers no quarter hour. Mode 3 passes even on the taken
// hour itself.
TEST_F(OverlapCheckTest, FreeRangesPassAndWipeEarlierMarks) {
  Occupy(kDay, Slot(9, 0), Slot(10, 0), 1);
  PaintShownEntry(kDay, Slot(9, 0), Slot(10, 0));
  clock.SetCellBackColor(Slot(9, 15), 0, kRed);  // a "←" row
  clock.SetCellBackColor(Slot(12, 0), 0, kRed);  // a free row
  struct Case {
    const char* name;
    int start, end;
    int16_t mode;
  } cases[] = {
      {"after", 600, 660, kSaveNew},       {"before", 480, 540, kSaveNew},
      {"empty range", 600, 600, kSaveNew}, {"end before start", 660, 540, kSaveNew},
      {"other mode", 540, 600, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Check(kDay, c.start, c.end, 0, c.mode), 0);
    EXPECT_TRUE(RedRows().empty());
  }
  // Wiping a mark gives a "←" row its work form's colour back, while a free row turns white.
  EXPECT_EQ(clock.CellBackColor(Slot(9, 15), 0), WorkFormColourTable()[1]);
  EXPECT_EQ(clock.CellBackColor(Slot(12, 0), 0), kWhite);
  EXPECT_TRUE(painted.empty());
}

TEST_F(OverlapCheckTest, MarksEveryTakenQuarterHourOfTheRange) {
  Occupy(kDay, Slot(9, 0), Slot(9, 45), 4);  // three quarter hours of record 4
  Occupy(kDay, Slot(10, 0), Slot(11, 0), 5);
  Paint(kDay);
  // The range covers slots 32 to 39. Slot 39 is free, and record 5 starts at slot 40, just past
  // the end, so only 36 to 38 are marked.
  EXPECT_EQ(Check(kDay, 8 * 60, 10 * 60, 0, kSaveNew), kOverlapFound);
  EXPECT_EQ(RedRows(), (std::vector<int>{36, 37, 38}));
  // A second run leaves only its own marks.
  EXPECT_EQ(Check(kDay, 10 * 60 + 30, 12 * 60, 0, kSaveNew), kOverlapFound);
  // 10:30 to 12:00 covers 42 to 47, of which record 5 holds 42 and 43.
  EXPECT_EQ(RedRows(), (std::vector<int>{42, 43}));
  EXPECT_TRUE(painted.empty()) << "the clock already showed the day";
}

TEST_F(OverlapCheckTest, ACorrectionDoesNotClashWithItsOwnQuarterHours) {
  Occupy(kDay, Slot(9, 0), Slot(10, 0), 7);
  Occupy(kDay, Slot(10, 0), Slot(11, 0), 8);
  PaintShownEntry(kDay, Slot(9, 0), Slot(10, 0));
  // Slots 38 and 39 belong to record 7, the one being corrected. The next check runs on to 10:30
  // and meets record 8 in 40 and 41.
  EXPECT_EQ(Check(kDay, 9 * 60 + 30, 10 * 60, 7, kSaveCorrection), 0);
  EXPECT_EQ(Check(kDay, 9 * 60 + 30, 10 * 60 + 30, 7, kSaveCorrection), kOverlapFound);
  EXPECT_EQ(RedRows(), (std::vector<int>{40, 41}));
  EXPECT_EQ(clock.TextMatrix(36, 0), u"←"_s) << "the shown entry keeps its marks";
  // A new save of the same times clashes with the stored entry itself.
  EXPECT_EQ(Check(kDay, 9 * 60, 10 * 60, 7, kSaveNew), kOverlapFound);
  // In kSaveNew the record number passed in exempts nothing, so record 7 clashes with its own
  // slots.
  EXPECT_EQ(RedRows(), (std::vector<int>{36, 37, 38, 39}));
}

// The clock shows another day after start-up or after 現在を登録する: the entry's own day is
// tested all the same and the clock is brought to it for the marks.
TEST_F(OverlapCheckTest, TestsTheEntrysDayWhateverTheClockShows) {
  Occupy(kDay, Slot(9, 0), Slot(10, 0), 3);
  Occupy(kOtherDay, Slot(14, 0), Slot(15, 0), 2);
  // The order matters: the first case needs the clock as the constructor left it, and after it the
  // clock shows kDay.
  struct Case {
    const char* name;
    std::function<void()> before;
  } cases[] = {
      {"never painted", [] {}},
      {"another day", [this] { PaintShownEntry(kOtherDay, Slot(14, 0), Slot(15, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    painted.clear();
    c.before();
    // 9:45 to 11:00 covers slots 39 to 43, and the entry's last quarter hour, 39, is the only one
    // taken.
    EXPECT_EQ(Check(kDay, 9 * 60 + 45, 11 * 60, 0, kSaveNew), kOverlapFound);
    EXPECT_EQ(painted, std::vector<int>{kDay});
    EXPECT_EQ(RedRows(), std::vector<int>{39});
    EXPECT_EQ(clock.TextMatrix(39, 2), u"3"_s);
  }
  // Free on the entry's day, taken on the day the clock shows: no clash.
  PaintShownEntry(kOtherDay, Slot(14, 0), Slot(15, 0));
  painted.clear();
  // Slots 56 to 59 are taken only on kOtherDay. With nothing to mark, the clock is not repainted
  // either.
  EXPECT_EQ(Check(kDay, 14 * 60, 15 * 60, 0, kSaveNew), 0);
  EXPECT_TRUE(painted.empty());
}

// Both days are taken at the same hours, so marks made without a repaint would land on rows of the
// wrong day. The clash is still reported.
TEST_F(OverlapCheckTest, WithoutAPainterMarksNothingOnAnotherDay) {
  controls.PaintDayClock = nullptr;
  Occupy(kDay, Slot(9, 0), Slot(10, 0), 3);
  Occupy(kOtherDay, Slot(9, 0), Slot(10, 0), 2);
  Paint(kOtherDay);
  EXPECT_EQ(Check(kDay, 9 * 60, 10 * 60, 0, kSaveNew), kOverlapFound);
  EXPECT_TRUE(RedRows().empty());
}

TEST_F(OverlapCheckTest, TheFirstQuarterHourCountsThoughItHasNoRow) {
  Occupy(kDay, 0, 1, 6);  // 00:00 to 00:15
  Paint(kDay);
  // Slots 0 and 1 are tested, and the clash is in slot 0. The verdict comes from the table, so it
  // holds although no row can be marked.
  EXPECT_EQ(Check(kDay, 0, 30, 0, kSaveNew), kOverlapFound);
  EXPECT_TRUE(RedRows().empty());
  EXPECT_EQ(Check(kDay, 0, 15, 6, kSaveCorrection), 0);
  EXPECT_EQ(Check(kDay, 15, 60, 0, kSaveNew), 0);
}

// Day 0 is an ordinary day to the check, and a null clock costs only the marks, not the verdict.
TEST_F(OverlapCheckTest, WorksOnDayZeroAndWithoutAClock) {
  Occupy(0, Slot(9, 0), Slot(10, 0), 1);
  controls.VSFlexGrid3 = nullptr;
  EXPECT_EQ(Check(0, 9 * 60, 9 * 60 + 15, 0, kSaveNew), kOverlapFound);
  EXPECT_EQ(Check(0, 9 * 60, 9 * 60 + 15, 1, kSaveCorrection), 0);
}

TEST_F(OverlapCheckTest, AnErrorIsReportedAndStopsTheSave) {
  Occupy(kDay, Slot(9, 0), Slot(10, 0), 3);
  // The clock was never painted, so the clash makes the function call the painter, and the throw
  // happens inside the check.
  controls.PaintDayClock = [](int) { throw RunTimeError(errnum::kSubscript, u"Subscript"_s); };
  program.Messages().Answer(MsgResult::Ok);
  Check(kDay, 9 * 60, 10 * 60, 0, kSaveNew, /*expectDone=*/false);
  const RecordedBox& box = program.Messages().Last();
  EXPECT_EQ(box.title, u"エラー発生表示"_s);
  ASSERT_GE(box.lines.size(), 3);
  EXPECT_EQ(box.lines[1], u"エラーの場所：  重複検査 :  6714"_s);
  EXPECT_EQ(box.lines[2], u"　エラー番号： 9"_s);
}

}  // namespace
