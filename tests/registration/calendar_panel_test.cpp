#include "registration/calendar_panel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "calendar/month_calendar.h"
#include "core/holiday_table.h"
#include "registration_fixture.h"
#include "support/grid_clicks.h"

namespace {

using namespace regtest;

class CalendarPanelTest : public RegistrationTest {
 protected:
  // Both set-up calls run before the form is shown. The panel is then shown by itself because the
  // tests start from a visible calendar, and processEvents delivers the pending show and layout
  // events before any mouse event is sent.
  CalendarPanelTest() {
    SetupCalendarPanel(state(), *form);
    InitTimePickers(state(), *form);
    form->show();
    panel().show();
    QCoreApplication::processEvents();
  }

  CalendarPanel& panel() { return *form->Frame5; }
  FlexGrid& calendar() { return *panel().VSFlexGrid4; }
  void ShowMonth(int year, int month) {
    state().CalendarYearMonth = {int16_t(year), int16_t(month)};
    panel().ShowCalendarYearMonth();
  }
  std::pair<QString, QString> Labels() {
    return {panel().Label6[1]->text(), panel().Label6[2]->text()};
  }
  std::pair<int, int> YearMonth() {
    return {state().CalendarYearMonth.year, state().CalendarYearMonth.month};
  }
  // The cell of a day of the shown month `year`/`month`.
  static CalendarCell CellOf(int year, int month, int day) {
    const int w = QDate(year, month, 1).dayOfWeek() % 7 + 1;
    return CalendarCellPos(w + day - 1);
  }
  void ClickArrow(int index) {
    QLabel* arrow = panel().Label5[std::size_t(index)];
    clicks::SendMouse(*arrow, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton,
                      Qt::LeftButton);
    clicks::SendMouse(*arrow, QEvent::MouseButtonRelease, QPoint(3, 3), Qt::LeftButton,
                      Qt::NoButton);
  }
};

// ---------------------------------------------------------------------------------------------
// Start-up, 今月 and the steps

TEST_F(CalendarPanelTest, StartUpShowsTheCurrentMonth) {
  // These values rest on the fixture's current day, 2026/05/20, not on the date of the machine.
  EXPECT_EQ(Labels(), std::make_pair(QString("2026"), QString("05")));
  EXPECT_EQ(YearMonth(), std::make_pair(2026, 5));
  const CalendarCell today = CellOf(2026, 5, 20);
  EXPECT_TRUE(calendar().CellFontBold(today.row, today.col));
  // Moves away so that Command7 has a month to leave. In March 2021 the cell checked below holds
  // 24, so the "20" shows that the grid was redrawn and not just the labels.
  ShowMonth(2021, 3);
  panel().Command7->click();
  EXPECT_EQ(Labels(), std::make_pair(QString("2026"), QString("05")));
  EXPECT_EQ(calendar().TextMatrix(today.row, today.col), "20");
}

// Year steps stay within 2011 to 2035, while month steps go down to 2010/01. From 2011 a year down
// is therefore refused, yet a month down from 2011/01 gives 2010/12.
TEST_F(CalendarPanelTest, YearAndMonthStepsStopAtTheEdgesOfTheDrawableYears) {
  struct Step {
    int arrow;
    std::pair<int, int> yearMonth;  // CalendarYearMonth after the step
    std::pair<QString, QString> labels;
  };
  struct Case {
    const char* name;
    int year, month;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"year up in 2035", 2035, 5, {{1, {2035, 5}, {"2035", "05"}}}},
      {"year down in 2011", 2011, 5, {{2, {2011, 5}, {"2011", "05"}}}},
      {"month down into 2010", 2011, 1, {{4, {2010, 12}, {"2010", "12"}}}},
      // At the edges the month stops: further presses count for nothing, and the opposite
      // step brings the next month at once.
      {"month down at 2010/01 and back",
       2010,
       1,
       {{4, {2010, 1}, {"2010", "01"}},
        {4, {2010, 1}, {"2010", "01"}},
        {3, {2010, 2}, {"2010", "02"}}}},
      {"month up at 2035/12 and back",
       2035,
       12,
       {{3, {2035, 12}, {"2035", "12"}},
        {3, {2035, 12}, {"2035", "12"}},
        {4, {2035, 11}, {"2035", "11"}}}},
      {"month up across a year", 2024, 12, {{3, {2025, 1}, {"2025", "01"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowMonth(c.year, c.month);
    for (const Step& step : c.steps) {
      ClickArrow(step.arrow);
      EXPECT_EQ(YearMonth(), step.yearMonth);
      EXPECT_EQ(Labels(), step.labels);
    }
  }
  // December 2010 is drawn, without holiday marks: 2010/12/01 is a Wednesday.
  ShowMonth(2011, 1);
  ClickArrow(4);
  EXPECT_EQ(calendar().TextMatrix(1, 3), "1");
  // The font size tells a day of the shown month from the small days of its neighbours, which
  // share the grid.
  EXPECT_EQ(calendar().CellFontSize(1, 3), kShownMonthSize);
}

TEST_F(CalendarPanelTest, ALayerChoiceRedrawsTheShownMonth) {
  // 2035/12/24 is a Monday, so the red expected below cannot be mistaken for a weekend colour.
  state().holidays.Set(2035, 12, 24, HolidayTable::kNational, "◇");
  ShowMonth(2035, 12);
  ClickArrow(3);  // stops at the last month
  panel().Option1[1]->click();
  EXPECT_EQ(panel().Layer(), HolidayTable::kNational);
  EXPECT_EQ(Labels(), std::make_pair(QString("2035"), QString("12")));
  const CalendarCell eve = CellOf(2035, 12, 24);
  EXPECT_EQ(calendar().CellForeColor(eve.row, eve.col), PaletteColor(kPaletteLightRed));
  // The mark was set in the national layer alone, so the other choice must turn the same day black
  // again.
  panel().Option1[2]->click();
  EXPECT_EQ(calendar().CellForeColor(eve.row, eve.col), PaletteColor(kPaletteBlack));
}

// ---------------------------------------------------------------------------------------------
// The day pick

TEST_F(CalendarPanelTest, DaysOutsideTheWorkDaysAreRefusedWithARedFlash) {
  struct Case {
    const char* name;
    int year, month, row, col;
    QString picked;  // empty: refused
  };
  const Case cases[] = {
      {"a day of a month before 2020/01", 2019, 12, 3, 2, ""},
      {"a small 2020/01 day in the 2019/12 calendar", 2019, 12, 5, 3, ""},
      {"the weekday header of 2019/12", 2019, 12, 0, 3, ""},
      {"a small December day of 2020/01", 2020, 1, 1, 0, ""},
      {"the first work day", 2020, 1, 1, 3, "2020/01/01"},
      {"the small 2036/01/01", 2035, 12, 6, 2, "2036/01/01"},
      {"the small 2036/01/02", 2035, 12, 6, 3, ""},
      {"a small day of the month before", 2025, 3, 1, 0, "2025/02/23"},
      {"a small day of the month after", 2026, 2, 5, 0, "2026/03/01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->Label8[1]->setText("2000/01/01");
    panel().show();
    form->Frame6->hide();
    ShowMonth(c.year, c.month);
    const QColor before = calendar().CellBackColor(c.row, c.col);
    QColor during;
    QTimer::singleShot(0, form.get(), [&] { during = calendar().CellBackColor(c.row, c.col); });
    const std::size_t waits = program.Waits().Waits().size();

    clicks::PressCell(calendar(), c.row, c.col);
    QCoreApplication::processEvents();

    EXPECT_EQ(program.Waits().Waits().size(), waits + 1);
    EXPECT_EQ(program.Waits().Waits().back(), 0.2);
    EXPECT_EQ(calendar().CellBackColor(c.row, c.col), before);
    if (c.picked.isEmpty()) {
      EXPECT_EQ(during, PaletteColor(kPaletteLightRed));
      EXPECT_EQ(form->Label8[1]->text(), "2000/01/01");
      EXPECT_FALSE(panel().isHidden());
      EXPECT_TRUE(form->Frame6->isHidden());
    } else {
      EXPECT_EQ(form->Label8[1]->text(), c.picked);
      EXPECT_TRUE(panel().isHidden());
      EXPECT_FALSE(form->Frame6->isHidden());
    }
  }
}

TEST_F(CalendarPanelTest, APickPaintsThatDaysClockAndOpensTheTimePicker) {
  const int day = Day(2026, 5, 12);
  WriteEntries({Entry(day, 9 * 60, 10 * 60 + 30, 2), Entry(Day(2026, 5, 13), 9 * 60, 12 * 60)});
  Show(2);  // the other day's entry, marked on the clock
  clock().SetTopRow(50);
  form->Label8[2]->setText("13:15");
  form->Label8[3]->clear();
  form->Frame6->VSFlexGrid6[1]->SetTopRow(1);
  ShowMonth(2024, 1);
  panel().Label6[1]->setText("2026");  // the labels, not CalendarYearMonth, name the month
  panel().Label6[2]->setText("05");
  ShowMonth(2026, 5);
  state().CalendarYearMonth = {2024, 1};
  const CalendarCell cell = CellOf(2026, 5, 12);

  clicks::PressCell(calendar(), cell.row, cell.col);

  EXPECT_EQ(YearMonth(), std::make_pair(2026, 5));
  EXPECT_EQ(form->Label8[1]->text(), "2026/05/12");
  EXPECT_EQ(form->Label8[2]->text(), "13:15") << "the other labels stay";
  for (int r = 1; r <= 96; ++r) {
    const bool held = r >= 36 && r < 42;
    EXPECT_EQ(clock().TextMatrix(r, 0), "") << r;
    EXPECT_EQ(clock().TextMatrix(r, 2), held ? "1" : "0") << r;
    EXPECT_EQ(clock().CellBackColor(r, 1),
              held ? WorkFormColourTable()[2] : PaletteColor(kPaletteBrightWhite))
        << r;
  }
  EXPECT_EQ(clock().TopRow(), 50) << "the clock is not scrolled";
  EXPECT_EQ(form->Frame6->VSFlexGrid6[1]->TopRow(), 13) << "the start list follows the start";
  EXPECT_TRUE(panel().isHidden());
  EXPECT_FALSE(form->Frame6->isHidden());
}

TEST_F(CalendarPanelTest, PressesThatAreNoPickDoNothing) {
  ShowMonth(2026, 5);
  const CalendarCell cell = CellOf(2026, 5, 12);
  form->Label8[1]->setText("2026/05/20");
  clicks::PressCell(calendar(), cell.row, cell.col, Qt::RightButton);
  clicks::PressCell(calendar(), 0, 2);  // the weekday header
  EXPECT_EQ(form->Label8[1]->text(), "2026/05/20");
  EXPECT_TRUE(program.Waits().Waits().empty());
  EXPECT_FALSE(panel().isHidden());
}

TEST_F(CalendarPanelTest, TypingOverADayCannotChangeTheDayAClickPicks) {
  ShowMonth(2026, 5);
  const CalendarCell cell = CellOf(2026, 5, 12);
  calendar().SetRowCol(cell.row, cell.col);
  EXPECT_FALSE(calendar().EditCell());
  clicks::PressCell(calendar(), cell.row, cell.col);
  EXPECT_EQ(form->Label8[1]->text(), "2026/05/12");
}

// ---------------------------------------------------------------------------------------------
// Holiday names, the panel's buttons and the drag

TEST_F(CalendarPanelTest, TheHolidayUnderTheMouseIsNamedWithoutItsMarks) {
  HolidayTable& h = state().holidays;
  h.Set(2025, 2, 24, HolidayTable::kCompany, "◇振替休日◆");
  h.Set(2025, 3, 20, HolidayTable::kCompany, "◇春分の日");
  h.Set(2025, 3, 21, HolidayTable::kCompany, "◇");
  h.Set(2025, 3, 20, HolidayTable::kNational, "◇別の名前");
  ShowMonth(2025, 3);
  struct Move {
    int row, col;
    QString text;
  };
  const CalendarCell equinox = CellOf(2025, 3, 20);
  const CalendarCell dayOff = CellOf(2025, 3, 21);
  const Move moves[] = {
      {equinox.row, equinox.col, "春分の日"},
      {0, 3, "春分の日"},            // the header changes nothing
      {1, 1, "振替休日"},            // a small day of February
      {dayOff.row, dayOff.col, ""},  // a day off without a name
      {2, 3, ""},                    // a working day
  };
  for (const Move& m : moves) {
    clicks::MoveOverCell(calendar(), m.row, m.col);
    EXPECT_EQ(panel().Text11->text(), m.text) << m.row << "," << m.col;
  }
  panel().Option1[1]->click();
  clicks::MoveOverCell(calendar(), equinox.row, equinox.col);
  EXPECT_EQ(panel().Text11->text(), "別の名前");
}

TEST_F(CalendarPanelTest, BackButtonSwapsTheCalendarForTheTimePicker) {
  panel().Command6->click();
  EXPECT_TRUE(panel().isHidden());
  EXPECT_FALSE(form->Frame6->isHidden());
  form->Frame6->Command21->click();
  EXPECT_TRUE(form->Frame6->isHidden());
}

TEST_F(CalendarPanelTest, BothPanelsFollowTheMouseFromWhereTheyWereGrabbed) {
  form->Frame6->show();
  QWidget* const panels[] = {&panel(), form->Frame6};
  // While the button is held the panel that was pressed gets every move.
  const auto send = [](QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                       Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  };
  for (QWidget* p : panels) {
    const QPoint before = p->pos();
    send(p, QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton, Qt::LeftButton);
    // The panel moves by the pointer's distance from the grab point: (24, 19) - (4, 4) = (20, 15).
    // Positions are relative to the panel, so after the move the pointer is at (4, 4) again, where
    // the release is sent.
    send(p, QEvent::MouseMove, QPoint(24, 19), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(p->pos(), before + QPoint(20, 15));
    send(p, QEvent::MouseButtonRelease, QPoint(4, 4), Qt::LeftButton, Qt::NoButton);
    send(p, QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(p->pos(), before + QPoint(20, 15)) << "no button held: no drag";
  }
  // Both panels share this one origin. It keeps the point of the last press and is not changed by
  // the moves.
  EXPECT_EQ(form->FrameDragOrigin, QPointF(4, 4));
}

}  // namespace
