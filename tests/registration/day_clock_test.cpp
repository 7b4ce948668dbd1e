/*
 * Checks the clock grid that shows one day in quarter hours, where row r stands for r * 15 minutes
 * and row 0 is the header. Column 0 holds the marks of the shown entry, column 1 the times in work
 * form colours, hidden column 2 the record numbers and column 3 the bands from the settings.
 * SetupTimeGrid lays this out, PaintDayClock fills in a day from the day-slot table and
 * MarkShownEntry adds the marks. A click then uses the number in column 2 to show that record.
 * Tests compare whole sets of rows, so a stray painted row fails as well as a missing one.
 */
#include "registration/day_clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <set>

#include "core/help_texts.h"
#include "platform/units.h"
#include "registration_fixture.h"
#include "support/widget_text_fit.h"

namespace {

using namespace regtest;

const QColor kWhite = PaletteColor(kPaletteBrightWhite);

// Union of two row sets, for a band that another band splits in two.
std::set<int> operator+(std::set<int> a, const std::set<int>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// The work form number is used directly as the index, without a range check, so callers must pass
// one that the table holds.
QColor FormColour(int workForm) {
  return WorkFormColourTable()[std::size_t(workForm)];
}

class DayClockTest : public RegistrationTest {
 protected:
  // Rows of column `col` whose back colour is `colour`.
  std::set<int> RowsColoured(int col, const QColor& colour) {
    std::set<int> rows;
    for (int r = 1; r <= 96; ++r) {
      if (clock().CellBackColor(r, col) == colour) rows.insert(r);
    }
    return rows;
  }
  std::set<int> MarkedRows() {
    std::set<int> rows;
    for (int r = 1; r <= 96; ++r) {
      if (clock().TextMatrix(r, 0) == "←") rows.insert(r);
    }
    return rows;
  }
  // Both ends are included, while an entry's end time is not: 09:00-10:30 covers rows 36 to 41 and
  // is written Range(36, 41).
  static std::set<int> Range(int first, int last) {
    std::set<int> rows;
    for (int r = first; r <= last; ++r) rows.insert(r);
    return rows;
  }

  // Day D holds record 1 (work form 2, 09:00-10:30) and record 2 (work form 5, 13:00-14:00);
  // record 3 lies on another day.
  void WriteTwoEntriesOnOneDay() {
    // Times are minutes from midnight, and the records are numbered from 1 in the order of this
    // list.
    WriteEntries({Entry(kDay, 540, 630, 2), Entry(kDay, 780, 840, 5), Entry(kDay + 1, 60, 120, 3)});
  }
  static constexpr int kDay = 2330;
};

// ---------------------------------------------------------------------------------------------
// Layout

TEST_F(DayClockTest, LayoutHasNinetySixQuarterHoursFromQuarterPastMidnight) {
  FlexGrid& c = clock();
  EXPECT_EQ(c.Rows(), 97);
  EXPECT_EQ(c.Cols(), 4);
  EXPECT_EQ(c.FixedRows(), 1);
  EXPECT_EQ(c.FixedCols(), 0);
  EXPECT_EQ(c.TextMatrix(0, 1), "登録時刻");
  const std::pair<int, QString> times[] = {
      {1, "00:15"}, {4, "01:00"}, {36, "09:00"}, {95, "23:45"}, {96, "24:00"}};
  for (const auto& [row, text] : times) EXPECT_EQ(c.TextMatrix(row, 1), text) << row;
  const int widths[] = {250, 1300, 1200, 50};
  for (int col = 0; col < 4; ++col) EXPECT_EQ(c.ColWidth(col), widths[col]) << col;
  // The column is hidden but keeps its width and its text; the record number behind each quarter
  // hour is kept there.
  EXPECT_TRUE(c.ColHidden(2));
  EXPECT_FALSE(c.ColHidden(1));
  EXPECT_EQ(c.RowHeight(0), 300);
  EXPECT_EQ(c.RowHeight(50), 220);
  EXPECT_EQ(c.CellFontSize(10, 1), 8);
  EXPECT_EQ(c.CellFontSize(0, 1), 8);
  EXPECT_EQ(c.CellAlignment(10, 1), Qt::AlignHCenter);
  EXPECT_EQ(c.CellAlignment(0, 1), Qt::AlignHCenter);
  // Row 28 is 28 * 15 = 420 minutes, so the clock opens at 07:00 instead of midnight.
  EXPECT_EQ(c.TopRow(), 28);
  // Nothing painted yet: no record numbers.
  EXPECT_EQ(c.TextMatrix(40, 2), "");
}

TEST_F(DayClockTest, BandsFollowTheSettingValues) {
  // Each row has one colour, and the narrower band wins. Working hours of 09:00-18:00 keep the
  // rows that core time of 10:00-16:00 leaves over, and lunch takes 48 to 51 out of core time. The
  // row of an end time is not part of its band, so 72 stays white.
  EXPECT_EQ(RowsColoured(3, kWorkHoursBand), Range(36, 39) + Range(64, 71));
  EXPECT_EQ(RowsColoured(3, kCoreTimeBand), Range(40, 47) + Range(52, 63));
  EXPECT_EQ(RowsColoured(3, kLunchBand), Range(48, 51));
  EXPECT_EQ(clock().CellBackColor(35, 3), kWhite);
  EXPECT_EQ(clock().CellBackColor(72, 3), kWhite);
  EXPECT_EQ(clock().CellBackColor(50, 1), kWhite);
}

TEST_F(DayClockTest, BandEdgeCases) {
  struct Case {
    const char* name;
    int from, to;  // setting rows of the band
    QString start, end;
    QColor colour;
    std::set<int> rows;
  };
  // A band runs from its start row up to, but not including, its end row: 23:00-24:00 is 92 to 95,
  // and row 96 stays free. 0:00 would be row 0, the header, so that band begins at row 1. An end
  // at or before the start paints nothing.
  const Case cases[] = {
      {"end before start", 9, 10, "13:00", "12:00", kLunchBand, {}},
      {"end equals start", 9, 10, "12:00", "12:00", kLunchBand, {}},
      {"24:00 ends at 23:45", 11, 12, "23:00", "24:00", kCoreTimeBand, Range(92, 95)},
      {"00:00 starts at the first row", 9, 10, "0:00", "1:00", kLunchBand, Range(1, 3)},
      {"lunch outside the working hours", 9, 10, "20:00", "20:30", kLunchBand, Range(80, 81)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A full copy, put back after each case so that the next one starts from the original
    // settings.
    const auto saved = settings;
    settings[std::size_t(c.from)] = c.start;
    settings[std::size_t(c.to)] = c.end;
    // The other bands out of the way.
    for (int row : {1, 2, 9, 10, 11, 12}) {
      // Start and end both at 0:00 make an empty band, so the others cannot paint over the one
      // being tested.
      if (row != c.from && row != c.to) settings[std::size_t(row)] = "0:00";
    }
    // Setting up again must also remove the bands of the previous case, because the row sets are
    // compared whole.
    SetupTimeGrid(state(), clock());
    EXPECT_EQ(RowsColoured(3, c.colour), c.rows);
    settings = saved;
  }
}

// ---------------------------------------------------------------------------------------------
// Painting a day from the day-slot table

TEST_F(DayClockTest, ShownEntryPaintsItsDayAndMarksItsOwnQuarterHours) {
  WriteTwoEntriesOnOneDay();
  Show(1);
  EXPECT_EQ(RowsColoured(1, FormColour(2)), Range(36, 41));
  EXPECT_EQ(RowsColoured(1, FormColour(5)), Range(52, 55));
  EXPECT_EQ(clock().CellBackColor(42, 1), kWhite);
  EXPECT_EQ(clock().TextMatrix(36, 2), "1");
  EXPECT_EQ(clock().TextMatrix(55, 2), "2");
  EXPECT_EQ(clock().TextMatrix(42, 2), "0");
  EXPECT_EQ(clock().TextMatrix(4, 2), "0");  // record 3's quarter hours are on another day
  EXPECT_EQ(MarkedRows(), Range(36, 41));
  EXPECT_EQ(RowsColoured(0, FormColour(2)), Range(36, 41));
  // One row before the entry's first row, 36, so that the entry starts just below the top.
  EXPECT_EQ(clock().TopRow(), 35);
  // Free merging, switched on for column 0 alone, joins neighbouring cells with equal text, so the
  // arrows of an entry form one block while the times stay separate.
  EXPECT_EQ(clock().MergeCells(), FlexGrid::MergeMode::kFree);
  EXPECT_TRUE(clock().MergeCol(0));
  EXPECT_FALSE(clock().MergeCol(1));
  // The bands stay.
  EXPECT_EQ(clock().CellBackColor(50, 3), kLunchBand);

  // Another record of the same day moves the marks and the scroll target; the coloured blocks of
  // both records stay.
  Show(2);
  EXPECT_EQ(MarkedRows(), Range(52, 55));
  EXPECT_EQ(RowsColoured(0, FormColour(5)), Range(52, 55));
  EXPECT_EQ(clock().CellBackColor(36, 0), kWhite);
  EXPECT_EQ(RowsColoured(1, FormColour(2)), Range(36, 41));
}

TEST_F(DayClockTest, RepaintClearsRedOverlapMarks) {
  WriteTwoEntriesOnOneDay();
  Show(1);
  const QColor red = PaletteColor(kPaletteLightRed);
  // The red lies on record 2's rows while record 1 is shown. Marking record 1 again would not
  // cover it, so the repaint has to reset column 0 and the text colour for those rows itself.
  clock().SetCellBackColor(52, 0, 55, 0, red);
  clock().SetCellForeColor(52, 0, 55, 1, red);
  Show(1);
  EXPECT_TRUE(RowsColoured(0, red).empty());
  EXPECT_EQ(clock().CellForeColor(53, 1), PaletteColor(kPaletteBlack));
}

TEST_F(DayClockTest, AnEarlyEntryDoesNotScrollTheClock) {
  // The first slots are 60 / 15 = 4 and 90 / 15 = 6, one on each side of the point where scrolling
  // begins.
  WriteEntries({Entry(kDay, 60, 90), Entry(kDay, 90, 120)});
  Show(1);  // first slot 4
  EXPECT_EQ(clock().TopRow(), 28);
  EXPECT_EQ(MarkedRows(), Range(4, 5));
  Show(2);  // first slot 6: the row before it goes to the top
  EXPECT_EQ(clock().TopRow(), 5);
}

TEST_F(DayClockTest, ValuesOutsideTheTablesPaintNothingWrong) {
  // A work form number without a colour and a day outside the table.
  state().daySlots.Set(kDay, 40, DaySlotTable::Layer::WorkForm, 99);
  // The record number is painted even though the work form has no colour, so the row still counts
  // as occupied.
  state().daySlots.Set(kDay, 40, DaySlotTable::Layer::Record, 7);
  PaintDayClock(state(), clock(), kDay);
  EXPECT_EQ(clock().CellBackColor(40, 1), kWhite);
  EXPECT_EQ(clock().TextMatrix(40, 2), "7");
  // The first of these days must also wipe the 7 painted above. A day outside the table is painted
  // like a day without entries.
  for (int day : {-1, 5845, 32767}) {
    PaintDayClock(state(), clock(), day);
    EXPECT_EQ(clock().TextMatrix(40, 2), "0") << day;
  }
  // Marks beyond the last row are cut at 24:00; marks before the first row start at 00:15.
  MarkShownEntry(state(), clock(), kDay, -20, 500);
  EXPECT_EQ(MarkedRows(), Range(1, 96));
}

// ---------------------------------------------------------------------------------------------
// Click

TEST_F(DayClockTest, ClickOnAnOccupiedQuarterHourShowsItsEntry) {
  WriteTwoEntriesOnOneDay();
  Show(1);
  form->Frame6->show();
  // Row 53 is the second quarter hour of record 2, so a click inside the block counts as well as
  // one on its first row. The picker boxes are then filled with the entry's times even though the
  // picker itself closes.
  form->VSFlexGrid3_Click(53);
  EXPECT_EQ(state().CurrentEntryNo, 2);
  EXPECT_EQ(form->Label7->text(), "2/3");
  EXPECT_EQ(form->Label8[2]->text(), "13:00");
  EXPECT_EQ(MarkedRows(), Range(52, 55));
  EXPECT_EQ(form->Frame6->Text4[1]->text(), "13時");
  EXPECT_EQ(form->Frame6->Text4[2]->text(), "00分");
  EXPECT_EQ(form->Frame6->Text5[1]->text(), "14時");
  EXPECT_EQ(form->Frame6->Text5[2]->text(), "00分");
  EXPECT_TRUE(form->Frame6->isHidden());
}

TEST_F(DayClockTest, ClicksThatFindNoEntryChangeNothing) {
  struct Case {
    const char* name;
    bool painted;
    int row;
    bool hidesPicker;
  };
  // Rows outside 1 to 96 are ignored before the picker is touched, whereas a row of the clock
  // closes it even when it is free. Both "0", a free quarter hour, and the empty text of an
  // unpainted clock mean that there is no entry.
  const Case cases[] = {
      {"header", true, 0, false},
      {"outside the rows", true, -1, false},
      {"free quarter hour", true, 60, true},
      {"nothing painted yet", false, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from a fresh layout, so that the last one does not find record numbers
    // painted by the case before it.
    SetupTimeGrid(state(), clock());
    if (c.painted) {
      WriteTwoEntriesOnOneDay();
      Show(1);
    }
    state().CurrentEntryNo = 1;
    form->Label7->setText("1/3");
    form->Frame6->show();
    form->VSFlexGrid3_Click(c.row);
    EXPECT_EQ(state().CurrentEntryNo, 1);
    EXPECT_EQ(form->Label7->text(), "1/3");
    EXPECT_EQ(form->Frame6->isHidden(), c.hidesPicker);
  }
}

TEST_F(DayClockTest, ClickFailureIsReportedWithItsLocation) {
  WriteTwoEntriesOnOneDay();
  Show(1);
  // A clock that names a record the file does not hold: nothing is shown, and the header
  // labels, emptied here, give no times for the picker boxes.
  clock().SetTextMatrix(70, 2, "9");
  for (int i = 1; i <= 4; ++i) form->Label8[std::size_t(i)]->clear();
  // The answer is queued before the click because the message box opens, and needs it, inside the
  // handler.
  program.Messages().Answer(MsgResult::Ok);
  form->VSFlexGrid3_Click(70);
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_TRUE(program.Messages().Last().text.contains("縦時計表示 :  1652"));
  EXPECT_EQ(Value(20), "1");
}

// ---------------------------------------------------------------------------------------------
// Mouse move

TEST_F(DayClockTest, MouseMoveNamesTheWorkFormOrTheBandUnderTheMouse) {
  WriteTwoEntriesOnOneDay();
  Show(1);
  form->resize(1400, 900);  // a screen that holds the whole entry area
  struct Case {
    const char* name;
    int row, col;
    QString label;
    int left;  // twips; 0: not moved
  };
  // The label is 975 twips wide, so the rightmost place that shows it whole is 9225 - 975 = 8250.
  // A free quarter hour empties the label without moving it, while a bandless row in column 3
  // empties it and still moves it.
  const Case cases[] = {
      {"work form 2", 37, 1, "形態2", 7500},
      {"work form 5", 52, 1, "形態5", 7500},
      {"free quarter hour", 70, 1, "", 0},
      // Over the band column, as far right as the 9225-twip entry area shows the label whole.
      {"working hours", 37, 3, "定時内", 8250},
      {"core time", 45, 3, "コアタイム", 8250},
      {"lunch", 49, 3, "昼休み", 8250},
      {"no band", 20, 3, "", 8250},
      {"marks column keeps the label", 37, 0, "前の名前", 0},
      {"header keeps the label", 0, 1, "前の名前", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A text and a place that no move would produce, so that a label left alone can be told from
    // one that was emptied or moved.
    form->Label9->setText("前の名前");
    twips::Place(form->Label9, 7560, 840, 975, 315);
    // Emptied each time, so that every move has to write the help text, even one that keeps the
    // label.
    helpLine.clear();
    form->VSFlexGrid3_MouseMove(c.row, c.col);
    EXPECT_EQ(form->Label9->text(), c.label);
    // Twips are rounded to whole pixels when the label is placed, so one pixel of difference is
    // allowed.
    EXPECT_NEAR(twips::GeometryOf(form->Label9).left(), c.left ? c.left : 7560, twips::PerPixel());
    EXPECT_NEAR(twips::GeometryOf(form->Label9).top(), 840, twips::PerPixel());
    EXPECT_EQ(TextCutByItsControl(*form->Label9), "");
    EXPECT_EQ(helpLine.text(), HelpExplanation(help::kWorkDayTimeline));
  }
}

}  // namespace
