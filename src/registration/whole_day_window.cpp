#include "registration/whole_day_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <optional>

#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/guard.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "registration/registration_screen.h"

namespace {

using namespace daylistcol;

constexpr int kLastRow = 96;
constexpr int kWidth = 8370;
constexpr int kHeight = 7200;
constexpr int kListTop = 600;
constexpr int kListBottomMargin = 700;
constexpr int kTopRow = 28;  // 07:00
const QColor kBackButton{192, 192, 255};

int DayOf(const QString& dayText) {
  const std::optional<DateTimeValue> value = ReadDateTimeValue(dayText);
  if (!value || value->date == QDate(1899, 12, 30)) {
    throw RunTimeError(errnum::kTypeMismatch);
  }
  const qint64 day = DayZero().daysTo(value->date);
  if (day < kFirstDay || day > kLastDay) {
    throw RunTimeError(errnum::kSubscript);
  }
  return int(day);
}

}  // namespace

bool IsBreakOrLeave(const QString& workFormName) {
  static const std::array<QString, 7> kNames = {QStringLiteral("中断"), QStringLiteral("休憩"),
                                                QStringLiteral("昼休"), QStringLiteral("有給"),
                                                QStringLiteral("代休"), QStringLiteral("休日"),
                                                QStringLiteral("休暇")};
  for (const QString& name : kNames) {
    if (workFormName == name) return true;
  }
  return false;
}

Form82::Form82(SharedState& state, Form1& registration, QWidget* owner)
    : QWidget(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(state),
      registration_(registration) {
  setWindowTitle(QStringLiteral("当日一括表示"));
  SetBackColor(this, kScreenBackground);
  resize(twips::ToPixels(kWidth), twips::ToPixels(kHeight));

  Text1 = new QLineEdit(this);
  Text1->setReadOnly(true);
  Text1->setAlignment(Qt::AlignCenter);
  Text1->setFocusPolicy(Qt::NoFocus);
  SetBackColor(Text1, Qt::white);
  SetFontSize(Text1, 12);
  twips::Place(Text1, 120, 120, 2400, 390);

  Command15 = MakeButton(this, QStringLiteral("戻る"), kBackButton);
  twips::Place(Command15, 6840, 120, 1215, 390);
  connect(Command15, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command15_Click(); }); });

  Label1 = new QLabel(this);
  Label1->hide();

  VSFlexGrid1 = new FlexGrid(this);
  twips::Place(VSFlexGrid1, 120, kListTop, 7935, kHeight - kListTop - kListBottomMargin);
  connect(VSFlexGrid1, &FlexGrid::Click, this, [this] {
    HandleEvent(state_,
                [&] { VSFlexGrid1_Click(VSFlexGrid1->MouseRow(), VSFlexGrid1->MouseCol()); });
  });
  LayOutList();
}

// Runs in the constructor and again at each refresh, so a refresh also paints over the marks of
// the last click and scrolls back to row 28 (28 × 15 = 420 minutes, 07:00).
void Form82::LayOutList() {
  FlexGrid& list = *VSFlexGrid1;
  list.SetRows(kLastRow + 1);
  list.SetCols(kRecord + 1);
  list.Clear();
  list.SetFixedRows(1);
  list.SetFixedCols(1);
  list.SetCellBackColor(1, kTime, kLastRow, kRecord, kDayListCellColour);
  const char* const headers[] = {"", "登録時刻", "大分類", "中分類", "ノクタ", "Rec8"};
  for (int c = 0; c <= kRecord; ++c) list.SetTextMatrix(0, c, QString::fromUtf8(headers[c]));
  const int widths[] = {700, 1100, 1500, 1500, 1700};
  // There are five widths for columns 0 to 4; the loop must stop before kRecord, which is hidden
  // and has none.
  for (int c = 0; c < kRecord; ++c) list.SetColWidth(c, widths[c]);
  list.SetColHidden(kRecord, true);
  list.SetCellAlignment(0, 0, 0, kRecord, Qt::AlignHCenter);
  list.SetColAlignment(kTime, Qt::AlignHCenter);
  list.SetAllRowHeights(350);
  list.SetMergeCells(FlexGrid::MergeMode::kFree);
  // Merging the three classification columns lets equal texts in neighbouring rows show as one
  // block, while numbers and times stay separate for each row.
  for (int c = 0; c <= kRecord; ++c) list.SetMergeCol(c, c >= k大分類 && c <= kノクタ);
  for (int s = 1; s <= kLastRow; ++s) {
    list.SetTextMatrix(s, kClassRecord, QString::number(s));
    list.SetTextMatrix(s, kTime, EndTimeText(15 * s));
  }
  list.SetTopRow(kTopRow);
}

void Form82::当日一括表示() {
  WithLocation(state_, k当日一括表示Location, [&] {
    // Must come before ShowDay, which writes column 0 only for taken rows: a row that has become
    // free would otherwise keep the classification record of its former entry.
    LayOutList();
    ShowDay(registration_.VSFlexGrid2->TextMatrix(item::k勤務日, entryrow::kValueCol));
  });
}

void Form82::ShowDay(const QString& dayText) {
  if (dayText != Text1->text()) {
    // A new day: the date box flashes so that the change is seen.
    const QColor own = BackColorOf(Text1);
    SetBackColor(Text1, PaletteColor(kPaletteLightCyan));
    WaitSeconds(state_, 0.2);
    SetBackColor(Text1, own);
  }
  Text1->setText(dayText);
  if (dayText.isEmpty()) return;

  // An unusable day throws here, before the entry file is opened.
  const int day = DayOf(dayText);
  FlexGrid& list = *VSFlexGrid1;
  const KeywordTables& k = state_.keywords;
  Open_MainData(state_);
  // The entry file is closed however the fill ends; the list keeps what was filled.
  struct CloseMain {
    SharedState& state;
    ~CloseMain() {
      // A destructor must not let an exception out, least of all while another one is unwinding
      // the fill.
      IgnoreErrors([&] { state.files.Close(filenum::kMain); });
    }
  } closeMain{state_};

  // Rows with r <= 0 are skipped before the comparison, so 0 matches no entry and the first taken
  // row is sure to be read.
  qint64 readRecord = 0;
  Hdata h;
  for (int s = 1; s <= kLastRow; ++s) {
    const int r = state_.daySlots.Get(day, s, DaySlotTable::Layer::Record);
    for (int c = k大分類; c <= kノクタ; ++c) list.SetTextMatrix(s, c, QString());
    list.SetTextMatrix(s, kRecord, QString::number(r));
    if (r <= 0) continue;
    // The quarter hours of one entry follow each other: each record is read once.
    if (r != readRecord) {
      h = ReadHdata(state_, r);
      readRecord = r;
    }
    list.SetTextMatrix(s, kClassRecord, QString::number(h.classRec));
    const QString workForm = k.WorkFormNameAt(h.workFormRec);
    if (IsBreakOrLeave(workForm)) {
      // The same name goes into all three columns in place of a classification.
      for (int c = k大分類; c <= kノクタ; ++c) list.SetTextMatrix(s, c, workForm);
    } else if (h.classRec >= 1 && h.classRec <= state_.ClassCount) {
      for (int c = k大分類; c <= kノクタ; ++c) {
        // Columns 2 to 4 become levels 1 to 3, for example 4 - 2 + 1 = 3 for kノクタ. A
        // classification record outside 1..ClassCount leaves the three cells empty.
        list.SetTextMatrix(s, c, k.ClassAt(h.classRec, c - k大分類 + 1));
      }
    }
  }
}

void Form82::ShowBeside() {
  // The position is set only at the first showing, so a window the user has moved stays where it
  // was put.
  if (!placed_ && parentWidget()) {
    const QPoint at = parentWidget()->geometry().topLeft() + twips::ToPixels(QPoint(6600, 2300));
    move(at);
    placed_ = true;
  }
  show();
  raise();
}

void Form82::VSFlexGrid1_Click(int row, int col) {
  FlexGrid& list = *VSFlexGrid1;
  // Clicks on the header row, on the number column or outside the list change nothing.
  if (row < 1 || col < 1 || row > kLastRow || row >= list.Rows() || col >= list.Cols()) return;
  list.SetCellBackColor(1, kTime, kLastRow, kRecord, kDayListCellColour);
  // If rows 36 to 39 hold record 120, a click on row 37 marks the time cells of all four. Free
  // rows share the number 0, so a click on one marks every free row.
  const int v = LeadingNumber(list.TextMatrix(row, kRecord));
  Label1->setText(QString::number(v));
  for (int s = 1; s <= kLastRow; ++s) {
    if (LeadingNumber(list.TextMatrix(s, kRecord)) == v) {
      list.SetCellBackColor(s, kTime, PaletteColor(kPaletteLightCyan));
    }
  }
}

void Form82::Command15_Click() {
  hide();
}

void Form82::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  HandleEvent(state_, [&] { Form_Resize(); });
}

void Form82::Form_Resize() {
  // The pointer is null until the constructor has made the list, and a resize before that has
  // nothing to fit.
  if (!VSFlexGrid1) return;
  const int height = this->height() - VSFlexGrid1->y() - twips::ToPixels(kListBottomMargin);
  // A window too small for the list leaves it as it is.
  if (height > 0) VSFlexGrid1->resize(VSFlexGrid1->width(), height);
}

void InstallWholeDayOperations(SharedState& state, Form82& window) {
  // The callbacks may be called after the window is gone; QPointer then reads as null and they do
  // nothing.
  QPointer<Form82> w(&window);
  state.ops.RefreshWholeDay = [w] {
    if (w) w->当日一括表示();
  };
  state.ops.ShowWholeDay = [w] {
    if (w) w->ShowBeside();
  };
}
