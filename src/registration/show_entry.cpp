#include "registration/show_entry.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTime>
#include <cstdlib>
#include <optional>

#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/guard.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "registration/calendar_panel.h"
#include "registration/day_clock.h"
#include "registration/registration_screen.h"
#include "registration/time_picker_panel.h"

namespace {

bool Listed(long long number, int32_t count) {
  return number >= 1 && number <= count;
}

// A date written "yyyy/mm/dd" as the lists hold it.
QDate ReadListDate(const QString& text) {
  const std::optional<QDate> date = ReadDateText(text.trimmed());
  if (!date) throw RunTimeError(errnum::kTypeMismatch);
  return *date;
}

void FlashCounter(SharedState& state, QLabel* counter) {
  SetForeColor(counter, PaletteColor(kPaletteLightRed));
  WaitSeconds(state, 0.2);
  SetForeColor(counter, PaletteColor(kPaletteBlack));
}

}  // namespace

void ShowEntryRecord(SharedState& state, Form1& form) {
  if (state.CurrentEntryNo < 1) return;
  const qint64 record = state.CurrentEntryNo;
  Hdata h;
  bool read = false;
  IgnoreErrors([&] {
    Open_MainData(state);
    // A number beyond the file would read as a record of zeros: show nothing instead.
    if (record > state.MainCount) return;
    h = ReadHdata(state, record);
    read = true;
  });
  if (!read) {
    IgnoreErrors([&] { state.files.Close(filenum::kMain); });
    return;
  }

  FlexGrid& grid = *form.VSFlexGrid2;
  auto put = [&](int row, const QString& text) {
    IgnoreErrors([&] { grid.SetTextMatrix(row, entryrow::kValueCol, text); });
  };
  const KeywordTables& k = state.keywords;
  // Every keyword row is written, empty where the stored number names no keyword: a row left
  // from the previous entry would be stored by a following 修正保存.
  const bool classListed = Listed(h.classRec, state.ClassCount);
  put(item::k社員番号, TrimField(h.employeeNo));
  put(item::k氏名, state.CurrentUserName);
  put(item::k所属部門, state.CurrentDepartment);
  put(item::k大分類, classListed ? k.ClassAt(h.classRec, 1) : QString());
  put(item::k中分類, classListed ? k.ClassAt(h.classRec, 2) : QString());
  put(item::kノクタ, classListed ? k.ClassAt(h.classRec, 3) : QString());
  put(item::kプロジェクト, h.projectRec == 0 || Listed(h.projectRec, state.ProjectCount)
                               ? k.ProjectAt(h.projectRec)
                               : QString());
  put(item::k提出先, Listed(h.destinationRec, state.DestinationCount)
                         ? k.DestinationAt(h.destinationRec)
                         : QString());
  put(item::k勤務日, DayNumberToDate(h.A7));
  put(item::k開始時刻, TimeOfDayText(h.startMin));
  put(item::k終了時刻, EndTimeText(h.endMin));
  const bool workFormListed = Listed(h.workFormRec, state.WorkFormCount);
  put(item::k勤務形態,
      h.workFormRec == 0 || workFormListed ? k.WorkFormAt(h.workFormRec) : QString());
  IgnoreErrors([&] {
    const QColor colour = workFormListed ? k.WorkFormColourAt(h.workFormRec) : QColor();
    grid.SetCellBackColor(item::k勤務形態, entryrow::kValueCol,
                          colour.isValid() ? colour : kEntryRowColour);
  });
  put(item::k勤務時間, WorkingTimeText(h.workMinutes));

  const int fromRows[] = {item::k勤務日, item::k開始時刻, item::k終了時刻, item::k勤務時間};
  for (int i = 1; i <= 4; ++i) {
    IgnoreErrors([&] {
      form.Label8[std::size_t(i)]->setText(grid.TextMatrix(fromRows[i - 1], entryrow::kValueCol));
    });
  }

  put(item::k提出納期, h.dueDay == 0 ? QString() : DayNumberToDate(h.dueDay));
  put(item::k進捗度, QString::number(h.progress));
  put(item::k完了フラグ, CompletionText(h.completion));
  put(item::k会社用備考, h.companyRemark);
  put(item::k個人用備考, h.personalRemark);
  put(item::kRec8, QString::number(record));
  IgnoreErrors([&] { state.files.Close(filenum::kMain); });

  // The clock shows every entry of the day; the marks come from the record's own times.
  FlexGrid& clock = *form.VSFlexGrid3;
  const int day = h.A7;
  const int first = h.startMin / 15;
  const int endSlot = h.endMin / 15;
  IgnoreErrors([&] { PaintDayClock(state, clock, day); });
  IgnoreErrors([&] { MarkShownEntry(state, clock, day, first, endSlot); });
  IgnoreErrors([&] {
    if (first > 5 && first - 1 < clock.Rows()) clock.SetTopRow(first - 1);
  });
}

QString DayCopySourceLine(const QString& day) {
  return QStringLiteral("表示されている　") + day + QStringLiteral(" のデータを");
}

namespace {

std::optional<QTime> ShownStart(const Form1& form) {
  return ReadTimeOfDay(form.Label8[2]->text());
}

// An entry ending at midnight shows "24:00", which is no time of day: its end boxes read
// 24時 00分, so the end stays where it is when a minute is picked next.
struct ShownEnd {
  QTime time;
  bool midnight = false;
};

std::optional<ShownEnd> ReadShownEnd(const Form1& form) {
  const QString endText = form.Label8[3]->text();
  if (IsEndOfDayText(endText)) return ShownEnd{QTime(0, 0), true};
  if (const std::optional<QTime> end = ReadTimeOfDay(endText)) return ShownEnd{*end, false};
  return std::nullopt;
}

void SetStartBoxes(Form1& form, const QTime& start) {
  TimePickerPanel& pickers = *form.Frame6;
  pickers.Text4[1]->setText(HourBoxText(start.hour()));
  pickers.Text4[2]->setText(MinuteBoxText(start.minute()));
}

void SetEndBoxes(Form1& form, const ShownEnd& end) {
  TimePickerPanel& pickers = *form.Frame6;
  pickers.Text5[1]->setText(HourBoxText(end.midnight ? 24 : end.time.hour()));
  pickers.Text5[2]->setText(MinuteBoxText(end.time.minute()));
  // The end box now holds the hour of the end: a minute picked next must read it so, not as
  // hours after the start.
  form.Label11->setText(kEndHourMode);
}

}  // namespace

bool PresetPickerBoxes(Form1& form) {
  const std::optional<QTime> start = ShownStart(form);
  const std::optional<ShownEnd> end = ReadShownEnd(form);
  if (!start || !end) return false;
  SetStartBoxes(form, *start);
  SetEndBoxes(form, *end);
  return true;
}

void PresetPickerPairs(Form1& form) {
  if (const std::optional<QTime> start = ShownStart(form)) SetStartBoxes(form, *start);
  if (const std::optional<ShownEnd> end = ReadShownEnd(form)) SetEndBoxes(form, *end);
}

// ---------------------------------------------------------------------------------------------
// Browsing and the two window buttons

void Form1::Command16_Click(int index) {
  WithLocation(state_, kBrowseLocation, [&] {
    if (index == 1) {
      if (state_.CurrentEntryNo < state_.MainCount) {
        ++state_.CurrentEntryNo;
      } else {
        FlashCounter(state_, Label7);
      }
    } else if (index == 2) {
      if (state_.CurrentEntryNo > 1) {
        --state_.CurrentEntryNo;
      } else {
        FlashCounter(state_, Label7);
      }
    } else {
      return;
    }
    // At either end the same entry is shown again.
    Label7->setText(EntryCounterText(state_.CurrentEntryNo, state_.MainCount));
    ShowEntryRecord(state_, *this);
    // The day-copy and whole-day windows follow the shown entry, open or not.
    state_.ops.SetDayCopySource(DayCopySourceLine(Label8[1]->text()));
    if (!PresetPickerBoxes(*this)) return;
    state_.ops.RefreshWholeDay();
  });
}

void Form1::Command20_Click() {
  Frame5->hide();
  Frame6->hide();
  SetMsgLines(state_, {QStringLiteral("現在表示されている 日付の全データを"),
                       QStringLiteral("勤務時間が未登録の指定日付に転送します。"),
                       QStringLiteral("実行しますか?")});
  if (ShowMsgLines(state_, MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes) return;

  // The default target is the day after the user's latest work day, so it never holds entries.
  QDate target = state_.Clock().Today();
  if (FlexGrid* list = state_.controls.EntryList; list && list->Rows() > list->FixedRows()) {
    const int dayCol = item::k勤務日;
    list->Sort(FlexGrid::SortOrder::kTextDescendingNoCase, dayCol);
    const QString latest = list->TextMatrix(list->FixedRows(), dayCol);
    if (!latest.isEmpty()) target = ReadListDate(latest);
  }
  target = target.addDays(1);
  state_.ops.OpenDayCopy(DayCopySourceLine(Label8[1]->text()), DateText(target));
}

void Form1::Command8_Click() {
  state_.ops.RefreshWholeDay();
  state_.ops.ShowWholeDay();
}
