// 表示の続きを登録する and 現在を登録する: the header takes the start of the next entry.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "calendar/month_calendar.h"
#include "platform/widget_style.h"
#include "registration_fixture.h"
#include "support/grid_clicks.h"

namespace {

using namespace regtest;

// Fixture for the two buttons that start a next entry, Command9[1] and Command9[2]. The time
// pickers are set up before each test, and the helpers turn the header, the entry grid and the
// picker lists into plain strings, so that a test can compare a whole group at once. The calendar
// is not set up here; a test that needs it does so itself.
class NextEntryTest : public RegistrationTest {
 protected:
  NextEntryTest() { InitTimePickers(state(), *form); }

  TimePickerPanel& pickers() { return *form->Frame6; }
  FlexGrid& startList() { return *pickers().VSFlexGrid6[1]; }
  FlexGrid& endList() { return *pickers().VSFlexGrid6[2]; }
  // Labels 1 to 4 in order: day, start, end and duration, for example "2026/05/20", "08:00",
  // "09:00", "01:00".
  std::vector<QString> Header() {
    std::vector<QString> texts;
    for (int i = 1; i <= 4; ++i) texts.push_back(form->Label8[std::size_t(i)]->text());
    return texts;
  }
  // Rows 9, 10 and 11 are the day, start and end; row 14 is expected to be blank whenever the end
  // is.
  std::vector<QString> TimeRows() { return {Value(9), Value(10), Value(11), Value(14)}; }
  // Hour box, then minute box. The text differs by button: continuing from 10:30 leaves "10" and
  // "30", starting now at 10:00 leaves "10時" and "00分".
  std::vector<QString> StartBoxes() {
    return {pickers().Text4[1]->text(), pickers().Text4[2]->text()};
  }
  // The end list's hours after the start and end hours of rows 1 to the last.
  std::vector<std::pair<QString, QString>> EndHours() {
    std::vector<std::pair<QString, QString>> rows;
    // Row 0 is left out, so the result has Rows() - 1 pairs. A row without an hour comes back as
    // two empty strings.
    for (int r = 1; r < endList().Rows(); ++r) {
      rows.push_back({endList().TextMatrix(r, 0), endList().TextMatrix(r, 1)});
    }
    return rows;
  }
};

TEST_F(NextEntryTest, ContinuingStartsWhereTheShownEntryEnds) {
  WriteEntries({Entry(Day(2024, 5, 1), 9 * 60, 10 * 60 + 30)});
  Show(1);
  QColor during;
  // The timer can fire only while the click handler lets events run, so it catches the button's
  // colour in mid-press. Without such a wait `during` would still be an invalid colour at the
  // check below.
  QTimer::singleShot(0, form.get(), [&] { during = BackColorOf(form->Command9[1]); });

  form->Command9[1]->click();

  EXPECT_EQ(during, PaletteColor(kPaletteYellow));
  EXPECT_EQ(BackColorOf(form->Command9[1]), state().ColorLightCyan);
  EXPECT_EQ(Header(), (std::vector<QString>{"2024/05/01", "10:30", "", ""}));
  EXPECT_EQ(TimeRows(), (std::vector<QString>{"2024/05/01", "10:30", "", ""}));
  EXPECT_EQ(StartBoxes(), (std::vector<QString>{"10", "30"}));
  // Hour h stands in row h of the start list, so a start at 10:30 brings row 10 to the top.
  EXPECT_EQ(startList().TopRow(), 10);
  EXPECT_EQ(startList().TextMatrix(11, 1), "00分") << "the minutes stand beside the start";
  // Hours 10 to 24 take 15 rows, and row 0 makes 16.
  ASSERT_EQ(endList().Rows(), 16);
  EXPECT_EQ(EndHours().front(), std::make_pair(QString("00時間後"), QString("10時")));
  EXPECT_EQ(EndHours().back(), std::make_pair(QString("14時間後"), QString("24時")));
  EXPECT_EQ(endList().TextMatrix(2, 2), "00分");
  EXPECT_EQ(Value(20), "1") << "the other rows keep the shown entry";
  EXPECT_EQ(state().MainCount, 1) << "nothing is saved";

  // The first press emptied the end: a second one has nothing to continue from.
  form->Command9[1]->click();
  EXPECT_EQ(form->Text6->text(), "終了時刻が設定されていません。");
  EXPECT_EQ(Header(), (std::vector<QString>{"2024/05/01", "10:30", "", ""}));
}

// The continuation of an end at midnight is 00:00 of the next day; the clock and the calendar
// go with it, and the next day pick works from there.
TEST_F(NextEntryTest, ContinuingFromMidnightStartsTheNextDayAtZero) {
  WriteEntries({Entry(Day(2024, 5, 31), 22 * 60, 24 * 60), Entry(Day(2024, 6, 1), 60, 120)});
  SetupCalendarPanel(state(), *form);
  form->show();
  QCoreApplication::processEvents();
  Show(1);

  form->Command9[1]->click();

  EXPECT_EQ(Header(), (std::vector<QString>{"2024/06/01", "00:00", "", ""}));
  EXPECT_EQ(TimeRows(), (std::vector<QString>{"2024/06/01", "00:00", "", ""}));
  EXPECT_EQ(StartBoxes(), (std::vector<QString>{"00", "00"}));
  ASSERT_EQ(endList().Rows(), 26);
  EXPECT_EQ(EndHours().front(), std::make_pair(QString("00時間後"), QString("00時")));
  EXPECT_EQ(EndHours().back(), std::make_pair(QString("24時間後"), QString("24時")));
  // The clock shows the new day, from its first quarter hour.
  EXPECT_EQ(clock().TextMatrix(4, 2), "2");
  EXPECT_EQ(clock().TextMatrix(90, 2), "0");
  EXPECT_EQ(clock().TextMatrix(90, 0), "");
  EXPECT_EQ(clock().TopRow(), 1);
  CalendarPanel& calendar = *form->Frame5;
  EXPECT_EQ(calendar.Label6[1]->text(), "2024");
  EXPECT_EQ(calendar.Label6[2]->text(), "06");
  EXPECT_TRUE(program.Messages().Boxes().empty());

  // The next day pick: no error report.
  form->Command12[1]->click();
  QCoreApplication::processEvents();
  const CalendarCell day = CalendarCellPos(7 + 3 - 1);  // 2024/06/01 is a Saturday
  clicks::PressCell(*calendar.VSFlexGrid4, day.row, day.col);
  EXPECT_TRUE(program.Messages().Boxes().empty());
  EXPECT_EQ(Header(), (std::vector<QString>{"2024/06/03", "00:00", "", ""}));
  EXPECT_FALSE(form->Frame6->isHidden());
}

// After 23:45 only the hours 23 and 24 are left, which with row 0 would need three rows. The
// minutes fill rows 2 to 5, so the list keeps six rows and rows 3 to 5 have no hour.
TEST_F(NextEntryTest, AnEntryEndingLateLeavesItsHourAndMidnightInTheEndList) {
  WriteEntries({Entry(Day(2024, 5, 1), 22 * 60, 23 * 60 + 45)});
  Show(1);
  form->Command9_Click(1);
  const std::pair<QString, QString> none;
  EXPECT_EQ(EndHours(), (std::vector<std::pair<QString, QString>>{
                            {"00時間後", "23時"}, {"01時間後", "24時"}, none, none, none}));
  for (int r = 2; r <= 5; ++r) EXPECT_FALSE(endList().TextMatrix(r, 2).isEmpty()) << r;
}

TEST_F(NextEntryTest, ContinuingWithoutADayStartOrEndOnlyWarns) {
  struct Case {
    std::vector<QString> rows;  // 9, 10, 11
    QString warning;
    int row;
  };
  const Case cases[] = {
      {{"", "09:00", "10:00"}, "勤務日が設定されていません。", 9},
      {{"2024/05/01", "", "10:00"}, "開始時刻が設定されていません。", 10},
      {{"2024/05/01", "09:00", ""}, "終了時刻が設定されていません。", 11},
      // The day after the last day of the tables cannot take an entry.
      {{"2036/01/01", "23:00", "24:00"}, "翌日は登録出来ない勤務日です。", 11},
  };
  // These texts match none of the case rows, and "xx" below is no hour, so a write to the header
  // or the hour box before the warning would show.
  const std::vector<QString> header = {"2026/05/20", "08:00", "09:00", "01:00"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning.toStdString());
    for (int i = 1; i <= 4; ++i) form->Label8[std::size_t(i)]->setText(header[std::size_t(i - 1)]);
    for (int i = 0; i < 3; ++i) grid().SetTextMatrix(9 + i, 2, c.rows[std::size_t(i)]);
    pickers().Text4[1]->setText("xx");
    QColor flashed;
    // The button's own flash comes first; the cell flashes in the wait after it.
    QTimer::singleShot(0, form.get(), [&] {
      QTimer::singleShot(0, form.get(), [&] { flashed = grid().CellBackColor(c.row, 2); });
    });
    form->Command9_Click(1);
    // The marked cell is the one the warning is about. In the 2036 case that is the end, because
    // its 24:00 is what carries the start into the next day.
    EXPECT_EQ(flashed, PaletteColor(kPaletteLightRed));
    EXPECT_EQ(form->Text6->text(), c.warning);
    EXPECT_EQ(Header(), header);
    EXPECT_EQ(pickers().Text4[1]->text(), "xx");
  }
}

// The time is cut down to the quarter hour, not rounded to the nearest: 10:07 gives 10:00, and
// 23:59 gives 23:45, so the start stays within today.
TEST_F(NextEntryTest, StartingNowTakesTodayAndTheQuarterHour) {
  struct Case {
    QTime now;
    QString start;
    std::vector<QString> boxes;
    // Row 0 plus the hours from the start to 24, but not under six: 26 from 0時, 16 from 10時, and 6
    // from 23時, where the hours alone would need 3.
    int endRows;
  };
  const Case cases[] = {
      {QTime(0, 5), "00:00", {"00時", "00分"}, 26},
      {QTime(10, 7), "10:00", {"10時", "00分"}, 16},
      {QTime(23, 59), "23:45", {"23時", "45分"}, 6},
  };
  // No entries: the entry grid is empty and stays so.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.toStdString());
    startList().SetTopRow(7);
    // An old end and duration are put in first, so that the blanks expected below prove they were
    // cleared.
    form->Label8[3]->setText("12:00");
    form->Label8[4]->setText("01:00");
    program.Clock().Set(QDateTime(QDate(2026, 5, 21), c.now));
    form->Command9[2]->click();
    EXPECT_EQ(Header(), (std::vector<QString>{"2026/05/21", c.start, "", ""}));
    EXPECT_EQ(StartBoxes(), c.boxes);
    EXPECT_EQ(endList().Rows(), c.endRows);
    EXPECT_EQ(startList().TopRow(), 7) << "the start list keeps its place";
    EXPECT_EQ(TimeRows(), std::vector<QString>(4));
  }
  // The loop ended at 23:45 with a short end list, so the clock goes back to 00:05 to read the
  // longest one.
  program.Clock().Set(QDateTime(QDate(2026, 5, 21), QTime(0, 5)));
  form->Command9_Click(2);
  std::vector<QString> hours;
  for (const auto& row : EndHours()) hours.push_back(row.second);
  EXPECT_EQ(hours.front(), "00時");
  EXPECT_EQ(hours.back(), "24時");
}

}  // namespace
