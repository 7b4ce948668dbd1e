#include "registration/day_clock.h"

#include <QFrame>
#include <QLabel>
#include <algorithm>

#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/guard.h"
#include "core/help_texts.h"
#include "core/mouse_help.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "registration/registration_screen.h"
#include "registration/show_entry.h"
#include "registration/time_picker_panel.h"

namespace {

// Int(minutes / 15): rounds towards minus infinity.
int SlotOf(int minutes) {
  // Integer division alone would round a negative value towards zero. With the + 14, -1 and -15
  // give slot -1, and -16 gives -(30 / 15) = -2.
  return minutes >= 0 ? minutes / 15 : -((-minutes + 14) / 15);
}

int SettingSlot(const SharedState& state, int row) {
  QString value = state.SettingValue(row);
  return SlotOf(TimeTextToMinutes(value));
}

bool SameColour(const QColor& a, const QColor& b) {
  // An invalid colour matches nothing, not even another invalid one, so an unset colour never
  // names a work form. Alpha is ignored.
  return a.isValid() && b.isValid() && a.rgb() == b.rgb();
}

QColor SlotColour(const SharedState& state, int day, int slot) {
  return state.keywords.WorkFormColourAt(
      state.daySlots.Get(day, slot, DaySlotTable::Layer::WorkForm));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Layout

void SetupTimeGrid(SharedState& state, FlexGrid& clock) {
  using namespace clockcol;
  clock.SetRows(kClockLastRow + 1);
  clock.Clear();
  clock.SetCols(4);
  clock.SetFixedCols(0);
  clock.SetFixedRows(1);
  clock.SetTextMatrix(0, kTime, QStringLiteral("登録時刻"));
  for (int r = 1; r <= kClockLastRow; ++r) {
    clock.SetTextMatrix(r, kTime, EndTimeText(15 * r));
  }

  struct Band {
    int from;
    int to;
    QColor colour;
  };
  // Painted in this order: the core time over the working hours, the lunch break over both.
  const Band bands[] = {
      {SettingSlot(state, setting::kWorkStart), SettingSlot(state, setting::kWorkEnd),
       kWorkHoursBand},
      {SettingSlot(state, setting::kCoreStart), SettingSlot(state, setting::kCoreEnd),
       kCoreTimeBand},
      {SettingSlot(state, setting::kLunchStart), SettingSlot(state, setting::kLunchEnd),
       kLunchBand},
  };
  clock.SetCellBackColor(1, kTime, kClockLastRow, kBand, PaletteColor(kPaletteBrightWhite));
  for (const Band& band : bands) {
    // The end slot is exclusive: 09:00 to 17:30 gives slots 36 and 70 and paints rows 36 to 69.
    // Slots without a row are cut off, and an empty or reversed band paints nothing.
    const int first = std::max(band.from, 1);
    const int last = std::min(band.to - 1, kClockLastRow);
    if (first <= last) clock.SetCellBackColor(first, kBand, last, kBand, band.colour);
  }

  clock.SetCellAlignment(0, 0, 0, kBand, Qt::AlignHCenter);
  clock.SetCellFontSize(0, 0, kClockLastRow, kBand, 8);
  clock.SetColWidth(kMark, 250);
  clock.SetColWidth(kTime, 1300);
  clock.SetColWidth(kRecord, 1200);
  clock.SetColWidth(kBand, 50);
  clock.SetColHidden(kRecord, true);
  clock.SetColAlignment(kTime, Qt::AlignHCenter);
  clock.SetAllRowHeights(220);
  clock.SetRowHeight(0, 300);
  // Row 28 stands for 28 * 15 = 420 minutes.
  clock.SetTopRow(28);
}

void RefreshTimeGrid(SharedState& state, Form1& form) {
  SetupTimeGrid(state, *form.VSFlexGrid3);
}

// ---------------------------------------------------------------------------------------------
// Painting a day

void PaintDayClock(SharedState& state, FlexGrid& clock, int day) {
  using namespace clockcol;
  // Rows() counts the header, hence the - 1; a grid with no row below its header is left alone.
  const int last = std::min(clock.Rows() - 1, kClockLastRow);
  if (last < 1) return;
  // Resets what an earlier day left behind. The band column lies outside this range and keeps its
  // colours, which do not depend on the day.
  clock.SetCellBackColor(1, kMark, last, kTime, PaletteColor(kPaletteBrightWhite));
  clock.SetCellForeColor(1, kMark, last, kTime, PaletteColor(kPaletteBlack));
  for (int k = 1; k <= last; ++k) {
    clock.SetTextMatrix(k, kMark, QString());
    const QColor colour = SlotColour(state, day, k);
    if (colour.isValid()) clock.SetCellBackColor(k, kTime, colour);
    clock.SetTextMatrix(k, kRecord,
                        QString::number(state.daySlots.Get(day, k, DaySlotTable::Layer::Record)));
  }
  clock.SetMergeCells(FlexGrid::MergeMode::kFree);
  clock.SetMergeCol(kMark, true);
}

void ShowClockRow(FlexGrid& clock, int row) {
  clock.SetTopRow(std::max(1, row - 1));
}

void MarkShownEntry(SharedState& state, FlexGrid& clock, int day, int firstSlot, int endSlot) {
  const int first = std::max(firstSlot, 1);
  // endSlot itself is not marked, and slot 0 has no row: slots 0 to 4 mark rows 1 to 3.
  const int last = std::min({endSlot - 1, clock.Rows() - 1, kClockLastRow});
  for (int k = first; k <= last; ++k) {
    const QColor colour = SlotColour(state, day, k);
    if (colour.isValid()) clock.SetCellBackColor(k, clockcol::kMark, colour);
    clock.SetTextMatrix(k, clockcol::kMark, kShownEntryMark);
  }
}

// ---------------------------------------------------------------------------------------------
// Click and mouse move

void Form1::VSFlexGrid3_Click(int row) {
  WithLocation(state_, kDayClockClickLocation, [&] {
    if (row < 1) return;
    Frame6->hide();
    const long long n = LeadingNumber(VSFlexGrid3->TextMatrix(row, clockcol::kRecord));
    if (n < 1) return;
    state_.CurrentEntryNo = int32_t(n);
    Label7->setText(EntryCounterText(state_.CurrentEntryNo, state_.MainCount));
    ShowEntryRecord(state_, *this);
    if (!PresetPickerBoxes(*this)) {
      throw RunTimeError(errnum::kTypeMismatch);
    }
  });
}

void Form1::VSFlexGrid3_MouseMove(int row, int col) {
  ShowMouseHelp(state_, HelpText(help::kWorkDayTimeline));
  // The help text above is set for every cell, while the label keeps its text over the header and
  // the mark column.
  if (row < 1 || col < 1) return;
  const QColor colour = VSFlexGrid3->CellBackColor(row, col);
  Label9->clear();
  const int top = Label9->y();
  if (col == clockcol::kTime) {
    // The first match wins, so of two work forms with one colour the lower number gives the name.
    for (int wf = 1; wf <= 19; ++wf) {
      if (!SameColour(state_.keywords.WorkFormColourAt(wf), colour)) continue;
      Label9->move(twips::ToPixels(7500), top);
      Label9->setText(state_.keywords.WorkFormNameAt(wf));
      break;
    }
  } else if (col == clockcol::kBand) {
    // Over the band column, as far right as the entry area still shows the label whole.
    Label9->move(std::min(twips::ToPixels(8400), Frame2->width() - Label9->width()), top);
    if (SameColour(colour, kWorkHoursBand)) {
      Label9->setText(QStringLiteral("定時内"));
    } else if (SameColour(colour, kCoreTimeBand)) {
      Label9->setText(QStringLiteral("コアタイム"));
    } else if (SameColour(colour, kLunchBand)) {
      Label9->setText(QStringLiteral("昼休み"));
    }
  }
}
