// A new entry recorded by clicks alone: a day in the calendar, a start and an end in the time
// pickers, 新規登録 and Yes to its question. The entry is read back from the entry file.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "calendar/month_calendar.h"
#include "registration_fixture.h"
#include "support/grid_clicks.h"

namespace {

using namespace regtest;

// Start-up's steps for the calendar and the time pickers, then the screen on display.
void ShowPanelsAsStartUpLeavesThem(SharedState& state, Form1& form) {
  SetupCalendarPanel(state, form);
  InitTimePickers(state, form);
  PlaceStartupPanels(form);
  form.show();
  QCoreApplication::processEvents();
}

TEST_F(RegistrationTest, ANewEntryIsRecordedByClicksAlone) {
  WriteEntries({Entry(Day(2026, 5, 19), 9 * 60, 12 * 60, 2)});
  Show(1);  // the entry shown gives the new one its keywords
  state().ops.LoadEntryList = [this] {
    Open_MainData(state());
    state().files.Close(filenum::kMain);
    state().CurrentEntryNo = state().MainCount;
  };
  // The clock stands at 2026/05/20 10:00.
  ShowPanelsAsStartUpLeavesThem(state(), *form);

  form->Command12[1]->click();
  ASSERT_FALSE(form->Frame5->isHidden());
  QCoreApplication::processEvents();
  // 2026/05/01 is a Friday: the 21st stands in week row 4 under 木.
  const CalendarCell day = CalendarCellPos(6 + 21 - 1);
  clicks::PressCell(*form->Frame5->VSFlexGrid4, day.row, day.col);
  ASSERT_FALSE(form->Frame6->isHidden());
  QCoreApplication::processEvents();

  FlexGrid& startList = *form->Frame6->VSFlexGrid6[1];
  FlexGrid& endList = *form->Frame6->VSFlexGrid6[2];
  // The day pick scrolled the start list to the shown entry's start, 09時.
  ASSERT_EQ(startList.TopRow(), 9);
  clicks::PressCell(startList, 10, 0);  // 10時
  clicks::PressCell(startList, 11, 1);  // 15分, the second minute below the top row
  QCoreApplication::processEvents();
  clicks::PressCell(endList, 3, 1);  // 12時, the end list now starting at 10時
  clicks::PressCell(endList, 4, 2);  // 30分
  EXPECT_TRUE(form->Frame6->isHidden());

  program.Messages().Answer(MsgResult::Yes);
  form->Command10[1]->click();

  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(program.Messages().Last().lines.front(),
            "現在表示されているデータを新規に保存します。");
  ASSERT_EQ(state().MainCount, 2);
  Open_MainData(state());
  const Hdata stored = ReadHdata(state(), 2);
  state().files.Close(filenum::kMain);
  EXPECT_EQ(stored.A7, Day(2026, 5, 21));
  EXPECT_EQ(stored.startMin, 10 * 60 + 15);
  EXPECT_EQ(stored.endMin, 12 * 60 + 30);
  EXPECT_EQ(stored.workMinutes, 135);
  EXPECT_EQ(stored.workFormRec, 2);
  EXPECT_EQ(state().daySlots.Get(Day(2026, 5, 21), 41, DaySlotTable::Layer::Record), 2);
}

// An hour up to the end of the day, 23:00 to 24:00, is one entry: 24:00 is stored as 1440.
TEST_F(RegistrationTest, AnEntryUpToMidnightIsRecordedByClicksAlone) {
  WriteEntries({Entry(Day(2026, 5, 19), 9 * 60, 12 * 60, 2)});
  Show(1);
  ShowPanelsAsStartUpLeavesThem(state(), *form);

  form->Command12[1]->click();
  QCoreApplication::processEvents();
  const CalendarCell day = CalendarCellPos(6 + 21 - 1);  // 2026/05/21
  clicks::PressCell(*form->Frame5->VSFlexGrid4, day.row, day.col);
  QCoreApplication::processEvents();

  FlexGrid& startList = *form->Frame6->VSFlexGrid6[1];
  FlexGrid& endList = *form->Frame6->VSFlexGrid6[2];
  startList.SetTopRow(23);
  QCoreApplication::processEvents();
  clicks::PressCell(startList, 23, 0);  // 23時, 00分 with it
  QCoreApplication::processEvents();
  ASSERT_EQ(endList.TextMatrix(2, 1), "24時");
  clicks::PressCell(endList, 2, 1);  // 24時
  clicks::PressCell(endList, 2, 2);  // 00分
  EXPECT_EQ(form->Label8[2]->text(), "23:00");
  EXPECT_EQ(form->Label8[3]->text(), "24:00");
  EXPECT_EQ(form->Label8[4]->text(), "01:00");

  program.Messages().Answer(MsgResult::Yes);
  form->Command10[1]->click();

  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  ASSERT_EQ(state().MainCount, 2);
  Open_MainData(state());
  const Hdata stored = ReadHdata(state(), 2);
  state().files.Close(filenum::kMain);
  EXPECT_EQ(stored.A7, Day(2026, 5, 21));
  EXPECT_EQ(stored.startMin, 23 * 60);
  EXPECT_EQ(stored.endMin, 24 * 60);
  EXPECT_EQ(stored.workMinutes, 60);
  EXPECT_EQ(state().daySlots.Get(Day(2026, 5, 21), 95, DaySlotTable::Layer::Record), 2);
}

}  // namespace
