#include "registration/time_picker_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/guard.h"
#include "core/messages.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "registration/calendar_panel.h"
#include "registration/entry_grid_editing.h"
#include "registration/panel_drag.h"
#include "registration/registration_screen.h"
#include "registration/show_entry.h"

namespace {

constexpr int kStartList = 1;
constexpr int kEndList = 2;
// The column of each list that carries the four minutes.
constexpr int kStartMinuteCol = 1;
constexpr int kEndMinuteCol = 2;
// End list columns.
constexpr int kElapsedCol = 0;
constexpr int kEndHourCol = 1;
constexpr int kLastHour = 23;
// The end of the day: an end may reach the hour 24, with 00 minutes only.
constexpr int kMidnightHour = 24;

const QString kStartHeader = QStringLiteral("開始時刻 時分");
const QString kEndHeader = QStringLiteral("終了時刻 時分");

// Both lists: one fixed header row merged across equal texts, no fixed column.
void ShapeList(FlexGrid& list, int rows, int cols) {
  list.SetCols(cols);
  list.SetRows(rows);
  list.SetFixedRows(1);
  list.SetFixedCols(0);
  list.SetMergeHeaderRow(true);
}

void CentreAll(FlexGrid& list) {
  list.SetCellAlignment(0, 0, list.Rows() - 1, list.Cols() - 1, Qt::AlignHCenter);
}

// Minutes 00, 15, 30 and 45 into rows 2 to 5 of the end list, as a build leaves them.
void PutBuiltMinutes(FlexGrid& list, const QColor& colour) {
  for (int k = 0; k < 4 && 2 + k < list.Rows(); ++k) {
    list.SetTextMatrix(2 + k, kEndMinuteCol, MinuteBoxText(15 * k));
    list.SetCellBackColor(2 + k, kEndMinuteCol, colour);
  }
}

}  // namespace

QString HourBoxText(int hour) {
  return TwoDigits(hour) + QStringLiteral("時");
}
QString MinuteBoxText(int minute) {
  return TwoDigits(minute) + QStringLiteral("分");
}
QString ElapsedBoxText(int hours) {
  return TwoDigits(hours) + QStringLiteral("時間後");
}

QString PickedTimeText(int minutes) {
  // The end of the day is the one time beyond 23:59 that an entry may have.
  if (minutes >= 0 && minutes <= 24 * 60) return EndTimeText(minutes);
  return MinutesToHourText(minutes);
}

// ---------------------------------------------------------------------------------------------
// The panel

TimePickerPanel::TimePickerPanel(SharedState& state, Form1& form)
    : QFrame(&form), state_(state), form_(form) {
  setFrameShape(QFrame::StyledPanel);
  SetBackColor(this, kPanelBlue);
  twips::Place(this, 6360, 1350, 5415, 3285);

  struct Box {
    QLineEdit** slot;
    int left, top, width, height;
    QColor colour;
  };
  const Box boxes[] = {
      {&Text4[1], 120, 120, 675, 375, kPaleYellow},
      {&Text4[2], 840, 120, 675, 420, kPaleYellow},
      {&Text5[1], 2100, 120, 1155, 420, kPaleCyan},
      {&Text5[2], 3300, 120, 795, 420, kPaleCyan},
  };
  for (const Box& b : boxes) {
    auto* box = new QLineEdit(this);
    SetBackColor(box, b.colour);
    box->setAlignment(Qt::AlignCenter);
    SetFontSize(box, 11.25);
    twips::Place(box, b.left, b.top, b.width, b.height);
    *b.slot = box;
  }

  Command21 = MakeButton(this, QStringLiteral("戻る"), kArrowCyan);
  SetFontSize(Command21, 8.25);
  twips::Place(Command21, 4620, 150, 615, 345);

  VSFlexGrid6[kStartList] = new FlexGrid(this);
  twips::Place(VSFlexGrid6[kStartList], 120, 570, 2115, 2535);
  VSFlexGrid6[kEndList] = new FlexGrid(this);
  twips::Place(VSFlexGrid6[kEndList], 2280, 570, 2955, 2535);
  for (int i = kStartList; i <= kEndList; ++i) SetFontSize(VSFlexGrid6[std::size_t(i)], 9);

  // Neither the panel nor its controls have help: moves leave the help line as it is.
  setAttribute(Qt::WA_NoMousePropagation);
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    child->setAttribute(Qt::WA_NoMousePropagation);
  }
  hide();

  const std::array<QLineEdit*, 4> typed = Boxes();
  for (std::size_t i = 0; i < typed.size(); ++i) {
    QLineEdit* box = typed[i];
    // A text set by the program is what a refused typing gives back.
    connect(box, &QLineEdit::textChanged, this, [this, box, i] {
      if (!box->isModified()) keptBoxTexts_[i] = box->text();
    });
    connect(box, &QLineEdit::editingFinished, this,
            [this] { HandleEvent(state_, [&] { TakeTypedBoxes(); }); });
  }
  connect(Command21, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command21_Click(); }); });
  for (int i = kStartList; i <= kEndList; ++i) {
    FlexGrid* list = VSFlexGrid6[std::size_t(i)];
    connect(list, &FlexGrid::MouseDown, this, [this, i] {
      HandleEvent(state_, [&] { i == kStartList ? PickStartTime() : PickEndTime(); });
    });
    connect(list, &FlexGrid::AfterScroll, this,
            [this, i] { HandleEvent(state_, [&] { TimePickerAfterScroll(i); }); });
  }
}

// ---- building ----

void TimePickerPanel::InitTimePickers() {
  FlexGrid& start = *VSFlexGrid6[kStartList];
  start.Clear();
  for (QLineEdit* box : {Text4[1], Text4[2], Text5[1], Text5[2]}) box->clear();
  ShapeList(start, kLastHour + 1, 2);
  start.SetColWidth(0, 700);
  start.SetColWidth(1, 700);
  start.SetTextMatrix(0, 0, kStartHeader);
  start.SetTextMatrix(0, 1, kStartHeader);
  for (int r = 1; r <= kLastHour; ++r) start.SetTextMatrix(r, 0, HourBoxText(r));
  // There is no row for 00時: in that hour the list stays at its first rows.
  const int hour = state_.Clock().Now().time().hour();
  if (hour >= 1) ScrollStartList(hour);
  CentreAll(start);

  FlexGrid& end = *VSFlexGrid6[kEndList];
  ShapeList(end, kLastHour + 1, 3);
  end.SetColWidth(0, 1000);
  end.SetColWidth(1, 700);
  end.SetColWidth(2, 700);
  end.Clear();
  end.SetTextMatrix(0, kElapsedCol, QStringLiteral("経過時"));
  end.SetTextMatrix(0, kEndHourCol, kEndHeader);
  end.SetTextMatrix(0, kEndMinuteCol, kEndHeader);
  // The built minutes stand in rows 2 to 5: they show only with the list at its top.
  end.SetTopRow(1);
  end.SetCellBackColor(1, kEndMinuteCol, kLastHour, kEndMinuteCol,
                       PaletteColor(kPaletteBrightWhite));
  for (int i = 1; i <= kLastHour; ++i) {
    end.SetTextMatrix(i, kElapsedCol, ElapsedBoxText(i - 1));
    end.SetTextMatrix(i, kEndHourCol, HourBoxText(i - 1));
  }
  PutBuiltMinutes(end, PaletteColor(kPaletteLightCyan));
  CentreAll(end);
}

void TimePickerPanel::RebuildEndList(int startHour) {
  // A typed start hour outside the day is taken at the nearest hour of the day.
  const int h = std::clamp(startHour, 0, kLastHour);
  // From the start hour up to the hour 24, so that every start can end at the end of the day.
  const int hours = kMidnightHour + 1 - h;
  FlexGrid& end = *VSFlexGrid6[kEndList];
  end.SetCols(3);
  end.SetColWidth(0, 1000);
  end.SetColWidth(1, 700);
  end.SetColWidth(2, 700);
  end.Clear();
  ShapeList(end, std::max(hours + 1, 6), 3);
  end.SetTextMatrix(0, kElapsedCol, QStringLiteral("経過時"));
  end.SetTextMatrix(0, kEndHourCol, kEndHeader);
  end.SetTextMatrix(0, kEndMinuteCol, kEndHeader);
  end.SetTopRow(1);
  for (int i = 1; i <= hours; ++i) {
    end.SetTextMatrix(i, kElapsedCol, ElapsedBoxText(i - 1));
    end.SetTextMatrix(i, kEndHourCol, HourBoxText(h + i - 1));
  }
  PutBuiltMinutes(end, state_.ColorLightCyan);
  DropMinutesPastMidnight();
  CentreAll(end);
  const int last = end.Rows() - 1;
  end.SetCellBackColor(1, kElapsedCol, last, kElapsedCol, state_.ColorLightGreen);
  end.SetCellBackColor(1, kEndHourCol, last, kEndHourCol, state_.ColorLightCyan);
}

void TimePickerPanel::ScrollStartList(int hour) {
  FlexGrid& start = *VSFlexGrid6[kStartList];
  for (int r = 1; r < start.Rows(); ++r) {
    if (LeadingNumber(start.TextMatrix(r, 0).left(2)) != hour) continue;
    start.SetTopRow(r);
    // The grid reports only a change of its top row; the minutes follow this one in any case.
    TimePickerAfterScroll(kStartList);
    return;
  }
}

void TimePickerPanel::SetTimeList() {
  WithLocation(state_, kSetTimeListLocation, [&] {
    const QString startLabel = form_.Label8[2]->text();
    const QString endLabel = form_.Label8[3]->text();
    if (!startLabel.isEmpty()) {
      const std::optional<DateTimeValue> start = ReadDateTimeValue(startLabel);
      if (!start) throw RunTimeError(errnum::kTypeMismatch);
      ScrollStartList(start->time.hour());
    }
    if (!endLabel.isEmpty()) RebuildEndList(LeadingNumber(Text4[1]->text()));
    FlexGrid& start = *VSFlexGrid6[kStartList];
    FlexGrid& end = *VSFlexGrid6[kEndList];
    if (start.Rows() > 1)
      start.SetCellBackColor(1, 0, start.Rows() - 1, 0, state_.ColorLightYellow);
    if (end.Rows() > 1) {
      end.SetCellBackColor(1, kElapsedCol, end.Rows() - 1, kElapsedCol, state_.ColorLightGreen);
      end.SetCellBackColor(1, kEndHourCol, end.Rows() - 1, kEndHourCol, state_.ColorLightCyan);
    }
  });
}

void TimePickerPanel::TimePickerAfterScroll(int index) {
  if (index != kStartList && index != kEndList) return;
  FlexGrid& list = *VSFlexGrid6[std::size_t(index)];
  const int col = index == kStartList ? kStartMinuteCol : kEndMinuteCol;
  const int last = list.Rows() - 1;
  if (last < 1 || col >= list.Cols()) return;
  const QColor colour = index == kStartList ? state_.ColorLightYellow : state_.ColorLightCyan;
  list.SetCellBackColor(1, col, last, col, PaletteColor(kPaletteBrightWhite));
  const int top = list.TopRow();
  for (int r = 1, k = 0; r <= last; ++r) {
    if (r >= top + 1 && r <= top + 4) {
      list.SetTextMatrix(r, col, MinuteBoxText(15 * k++));
      list.SetCellBackColor(r, col, colour);
    } else {
      list.SetTextMatrix(r, col, QString());
    }
  }
  if (index == kEndList) DropMinutesPastMidnight();
}

bool TimePickerPanel::EndReachesMidnight() const {
  const QString endHour = Text5[1]->text();
  if (endHour.isEmpty()) return false;
  const int hours = LeadingNumber(endHour);
  if (form_.Label11->text() == kEndHourMode) return hours == kMidnightHour;
  return LeadingNumber(Text4[1]->text()) + hours == kMidnightHour;
}

void TimePickerPanel::DropMinutesPastMidnight() {
  if (!EndReachesMidnight()) return;
  FlexGrid& end = *VSFlexGrid6[kEndList];
  for (int r = 1; r < end.Rows(); ++r) {
    const QString minute = end.TextMatrix(r, kEndMinuteCol);
    if (minute.isEmpty() || LeadingNumber(minute) == 0) continue;
    end.SetTextMatrix(r, kEndMinuteCol, QString());
    end.SetCellBackColor(r, kEndMinuteCol, PaletteColor(kPaletteBrightWhite));
  }
}

// ---- typed boxes ----

namespace {

enum class BoxKind { kStartHour, kMinute, kEndHour };

struct TypedNumber {
  int number = 0;
  QString unit;
};

// One or two digits, half- or full-width, and an optional unit: "7", "１０時", "03時間後", "45分".
std::optional<TypedNumber> ReadTypedNumber(const QString& text) {
  static const QRegularExpression kTyped(QStringLiteral("^([0-9]{1,2})(時間後|時|分)?$"));
  const QRegularExpressionMatch m = kTyped.match(FoldTypedNumber(text).trimmed());
  if (!m.hasMatch()) return std::nullopt;
  return TypedNumber{m.captured(1).toInt(), m.captured(2)};
}

const QString kHourUnit = QStringLiteral("時");
const QString kMinuteUnit = QStringLiteral("分");
const QString kElapsedUnit = QStringLiteral("時間後");

}  // namespace

std::array<QLineEdit*, 4> TimePickerPanel::Boxes() const {
  return {Text4[1], Text4[2], Text5[1], Text5[2]};
}

void TimePickerPanel::TakeTypedBoxes() {
  static const BoxKind kKinds[] = {BoxKind::kStartHour, BoxKind::kMinute, BoxKind::kEndHour,
                                   BoxKind::kMinute};
  const std::array<QLineEdit*, 4> boxes = Boxes();
  bool changed = false;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    QLineEdit* box = boxes[i];
    if (!box->isModified()) continue;
    const QString typed = box->text();
    const std::optional<TypedNumber> value = ReadTypedNumber(typed);
    const int n = value ? value->number : -1;
    const QString unit = value ? value->unit : QString();
    QString taken;
    QString range;
    switch (kKinds[i]) {
      case BoxKind::kStartHour:
        if (n >= 0 && n <= kLastHour && (unit.isEmpty() || unit == kHourUnit)) {
          taken = HourBoxText(n);
        }
        range = QStringLiteral("開始時刻の時は 00 から 23 までで入力してください。");
        break;
      case BoxKind::kMinute:
        if (n >= 0 && n % 15 == 0 && n < 60 && (unit.isEmpty() || unit == kMinuteUnit)) {
          taken = MinuteBoxText(n);
        }
        range = QStringLiteral("分は 00、15、30、45 のいずれかで入力してください。");
        break;
      case BoxKind::kEndHour:
        if (n >= 0 && n <= kMidnightHour && unit != kMinuteUnit) {
          // The unit tells how a minute pressed next reads the hours; without one the mode stays.
          if (unit == kElapsedUnit) form_.Label11->setText(kElapsedMode);
          if (unit == kHourUnit) form_.Label11->setText(kEndHourMode);
          taken = form_.Label11->text() == kEndHourMode ? HourBoxText(n) : ElapsedBoxText(n);
        }
        range = QStringLiteral("終了時刻の時は 00 から 24 までで入力してください。");
        break;
    }
    changed = true;
    if (typed.trimmed().isEmpty()) {
      taken.clear();  // an emptied box reads as no hours or minutes
    } else if (taken.isEmpty()) {
      // The box is given back before the message, which may take the focus and end the edit.
      box->setText(keptBoxTexts_[i]);
      SetMsgLines(state_, {typed + kRefusedInputSuffix, range});
      ShowMsgLines(state_, MsgIcon::Exclamation, MsgButtons::Ok);
      continue;
    }
    box->setText(taken);
    keptBoxTexts_[i] = taken;
  }
  // The minutes offered follow the end hour.
  if (changed) TimePickerAfterScroll(kEndList);
}

// ---- picking ----

int TimePickerPanel::StartFromBoxes() const {
  return 60 * LeadingNumber(Text4[1]->text()) + LeadingNumber(Text4[2]->text());
}

void TimePickerPanel::ShowTimes(int start, int end) {
  form_.Label8[2]->setText(PickedTimeText(start));
  form_.Label8[3]->setText(PickedTimeText(end));
  // A negative working time is left for the entry check to refuse.
  form_.Label8[4]->setText(end >= start ? PickedTimeText(end - start) : QString());
}

void TimePickerPanel::PickStartTime() {
  const FlexGrid& list = *VSFlexGrid6[kStartList];
  const int row = list.MouseRow();
  const int col = list.MouseCol();
  if (row < 1 || col < 0 || list.Row() < 0 || list.Col() < 0) return;
  TakeTypedBoxes();
  if (col == 0) Text4[1]->setText(list.TextMatrix(row, col));
  if (col == kStartMinuteCol) Text4[2]->setText(list.TextMatrix(row, col));
  if (Text4[2]->text().isEmpty()) Text4[2]->setText(MinuteBoxText(0));
  form_.Label8[2]->setText(PickedTimeText(StartFromBoxes()));
  // An end before the new start hour no longer fits.
  if (Text4[1]->text() > Text5[1]->text()) {
    Text5[1]->clear();
    Text5[2]->clear();
  }
  RebuildEndList(LeadingNumber(Text4[1]->text()));
}

void TimePickerPanel::PickEndTime() {
  const FlexGrid& list = *VSFlexGrid6[kEndList];
  const int row = list.MouseRow();
  const int col = list.MouseCol();
  if (row < 1 || col < 0 || list.Row() < 0 || list.Col() < 0) return;
  TakeTypedBoxes();
  if (col == kElapsedCol) form_.Label11->setText(kElapsedMode);
  if (col == kEndHourCol) form_.Label11->setText(kEndHourMode);
  const QString startLabel = form_.Label8[2]->text();
  if (Text4[1]->text().isEmpty()) Text4[1]->setText(startLabel.left(2) + QStringLiteral("時"));
  if (Text4[2]->text().isEmpty()) Text4[2]->setText(startLabel.mid(3, 2) + QStringLiteral("分"));

  const QString cell = list.TextMatrix(row, col);
  const auto endBoxes = [&] {
    return 60 * LeadingNumber(Text5[1]->text()) + LeadingNumber(Text5[2]->text());
  };
  if (col == kElapsedCol || col == kEndHourCol) {
    Text5[1]->setText(cell);
    if (Text5[2]->text().isEmpty() || EndReachesMidnight()) Text5[2]->setText(MinuteBoxText(0));
    // The minutes offered follow the hour: at the hour 24 only 00分.
    TimePickerAfterScroll(kEndList);
    // An end hour waits for its minute; hours after the start give the end at once.
    if (col == kElapsedCol) ShowTimes(StartFromBoxes(), StartFromBoxes() + endBoxes());
    return;
  }
  if (col != kEndMinuteCol) return;
  const bool endHourMode = form_.Label11->text() == kEndHourMode;
  Text5[2]->setText(cell.isEmpty() && endHourMode ? MinuteBoxText(0) : cell);
  const int start = StartFromBoxes();
  ShowTimes(start, endHourMode ? endBoxes() : start + endBoxes());
  WaitSeconds(state_, 0.5);
  hide();
}

void TimePickerPanel::Command21_Click() {
  hide();
}

// ---- drag ----

void TimePickerPanel::mousePressEvent(QMouseEvent* event) {
  RememberDragOrigin(*event, form_.FrameDragOrigin);
  QFrame::mousePressEvent(event);
}

void TimePickerPanel::mouseMoveEvent(QMouseEvent* event) {
  FollowDrag(*this, *event, form_.FrameDragOrigin);
  QFrame::mouseMoveEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing the panels from the header

void Form1::TogglePickerPanel(int index) {
  if (index == 1) {
    Frame6->hide();
    Frame5->setVisible(Frame5->isHidden());
    Frame5->raise();
  } else if (index == 2 || index == 3) {
    Frame5->hide();
    Frame6->setVisible(Frame6->isHidden());
    Frame6->raise();
  }
  if (PresetPickerBoxes(*this)) Frame6->SetTimeList();
}

void InitTimePickers([[maybe_unused]] SharedState& state, Form1& form) {
  TimePickerPanel& pickers = *form.Frame6;
  pickers.InitTimePickers();
  // Start-up has preset a start without an end, and an opening of the picker prepares the lists
  // only for both: the lists must offer the hours from that start already. The start need not
  // lie in the current hour (setting 16 may continue the newest entry).
  const QString start = form.Label8[2]->text();
  if (start.isEmpty()) return;
  const int hour = LeadingNumber(start.left(2));
  if (hour >= 1) pickers.ScrollStartList(hour);
  pickers.RebuildEndList(hour);
}
