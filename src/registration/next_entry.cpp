// The two buttons that prepare the header for the next entry: it starts where the shown entry
// ends, or now. Nothing is saved; the end is picked next and the entry saved with 新規登録.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/messages.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "registration/calendar_panel.h"
#include "registration/day_clock.h"
#include "registration/registration_screen.h"
#include "registration/time_picker_panel.h"

// Works out where an entry that follows one ending at `end` on `day` starts. An end before 24:00
// returns at once with the same day and the end text itself as start, without reading the day as a
// date. An end of 24:00 or later moves the start to 00:00 of the day after. Callers have to test
// `refusal` before they use the rest.
Continuation ContinueAfter(const QString& day, const QString& end) {
  Continuation next;
  next.day = day;
  next.start = end;
  QString endText = end;
  next.startMinutes = TimeTextToMinutes(endText);
  if (next.startMinutes < 24 * 60) return next;
  const std::optional<DateTimeValue> value = ReadDateTimeValue(day);
  if (!value) {
    next.refusal = Continuation::Refusal::kBadDay;
    return next;
  }
  next.nextDay = DayNumberOf(value->date) + 1;
  next.day = DayNumberToDate(next.nextDay);
  // An empty text means the day after has no date to show; the refusal keeps the header from being
  // set to it.
  if (next.day.isEmpty()) {
    next.refusal = Continuation::Refusal::kNoNextDay;
    return next;
  }
  next.startMinutes = 0;
  next.start = TimeOfDayText(0);
  return next;
}

// Index 1 continues the entry in the detail grid, index 2 starts at the current time.
void Form1::Command9_Click(int index) {
  if (index != 1 && index != 2) return;
  QPushButton* button = Command9[std::size_t(index)];
  SetBackColor(button, PaletteColor(kPaletteYellow));
  WaitSeconds(state_, 0.2);
  SetBackColor(button, state_.ColorLightCyan);

  TimePickerPanel& pickers = *Frame6;
  if (index == 2) {
    PresetStartTime(state_, *this);
    const QString start = Label8[2]->text();
    // "09:15" is cut at fixed places into "09時" and "15分", so the hour needs its two digits.
    pickers.Text4[1]->setText(start.left(2) + QStringLiteral("時"));
    pickers.Text4[2]->setText(start.mid(3, 2) + QStringLiteral("分"));
    pickers.RebuildEndList(LeadingNumber(pickers.Text4[1]->text()));
    return;
  }

  // Up to the last refusal only texts are read, so a refused click leaves header and grid as they
  // were.
  FlexGrid& grid = *VSFlexGrid2;
  const int v = entryrow::kValueCol;
  const QString day = grid.TextMatrix(item::k勤務日, v);
  const QString start = grid.TextMatrix(item::k開始時刻, v);
  const QString end = grid.TextMatrix(item::k終了時刻, v);
  if (day.isEmpty())
    return FlashEntryWarning(QStringLiteral("勤務日が設定されていません。"), item::k勤務日);
  if (start.isEmpty()) {
    return FlashEntryWarning(QStringLiteral("開始時刻が設定されていません。"), item::k開始時刻);
  }
  if (end.isEmpty()) {
    return FlashEntryWarning(QStringLiteral("終了時刻が設定されていません。"), item::k終了時刻);
  }

  const Continuation next = ContinueAfter(day, end);
  if (next.refusal == Continuation::Refusal::kBadDay) {
    return FlashEntryWarning(day + QStringLiteral(" は不適切な日付です。"), item::k勤務日);
  }
  if (next.refusal == Continuation::Refusal::kNoNextDay) {
    return FlashEntryWarning(QStringLiteral("翌日は登録出来ない勤務日です。"), item::k終了時刻);
  }
  const QString& newDay = next.day;
  const QString& newStart = next.start;
  const int startMinutes = next.startMinutes;
  const int nextDay = next.nextDay;

  Label8[1]->setText(newDay);
  Label8[2]->setText(newStart);
  Label8[3]->clear();
  Label8[4]->clear();
  // An end of 17:30 is 1050 minutes and gives hour 17, minute 30; after a change of day both are
  // 0.
  const int hour = startMinutes / 60;
  pickers.Text4[1]->setText(TwoDigits(hour));
  pickers.Text4[2]->setText(TwoDigits(startMinutes % 60));
  grid.SetTextMatrix(item::k勤務日, v, newDay);
  grid.SetTextMatrix(item::k開始時刻, v, newStart);
  // The old end and working time do not fit the new start; the remaining rows keep their contents
  // for the next entry.
  grid.SetTextMatrix(item::k終了時刻, v, QString());
  grid.SetTextMatrix(item::k勤務時間, v, QString());
  pickers.ScrollStartList(hour);
  pickers.RebuildEndList(LeadingNumber(pickers.Text4[1]->text()));

  // ContinueAfter sets nextDay only when the start moves to the day after; otherwise clock and
  // calendar stay as they are.
  if (nextDay < 0) return;
  // On the next day the clock shows that day from its start, and the calendar its month.
  PaintDayClock(state_, *VSFlexGrid3, nextDay);
  // Clock row r is the quarter hour from r × 15 minutes, so row 1 is 00:15, the first the clock
  // has.
  ShowClockRow(*VSFlexGrid3, 1);
  const QDate date = DateOfDayNumber(nextDay);
  state_.CalendarYearMonth = {int16_t(date.year()), int16_t(date.month())};
  Frame5->ShowCalendarYearMonth();
}
