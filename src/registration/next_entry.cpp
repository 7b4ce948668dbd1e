// The two buttons that prepare the header for the next entry: it starts where the shown entry
// ends, or now. Nothing is saved; the end is picked next and the entry saved with 新規登録.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/messages.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "registration/registration_screen.h"
#include "registration/time_picker_panel.h"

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
    pickers.Text4[1]->setText(start.left(2) + QStringLiteral("時"));
    pickers.Text4[2]->setText(start.mid(3, 2) + QStringLiteral("分"));
    pickers.RebuildEndList(LeadingNumber(pickers.Text4[1]->text()));
    return;
  }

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

  Label8[1]->setText(day);
  Label8[2]->setText(end);
  Label8[3]->clear();
  Label8[4]->clear();
  QString endText = end;
  const int endMinutes = TimeTextToMinutes(endText);
  const int hour = endMinutes / 60;
  pickers.Text4[1]->setText(TwoDigits(hour));
  pickers.Text4[2]->setText(TwoDigits(endMinutes % 60));
  grid.SetTextMatrix(item::k勤務日, v, day);
  grid.SetTextMatrix(item::k開始時刻, v, end);
  grid.SetTextMatrix(item::k終了時刻, v, QString());
  grid.SetTextMatrix(item::k勤務時間, v, QString());
  pickers.ScrollStartList(hour);
  pickers.RebuildEndList(LeadingNumber(pickers.Text4[1]->text()));
}
