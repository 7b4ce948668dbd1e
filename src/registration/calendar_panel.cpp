/*
 * Builds a month calendar for picking a work day and answers its clicks, hover and drag.
 * state_.CalendarYearMonth is the month to show: the arrows, Command7 and start-up change it, then
 * ShowCalendarYearMonth writes it to the two labels and draws the grid in the chosen holiday
 * layer. Hit tests go the other way and read the month back from the labels, so labels and grid
 * have to be renewed together. An accepted pick goes to the form's date label, the day clock and
 * the time pickers before the time-picker panel takes this panel's place.
 */
#include "registration/calendar_panel.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "calendar/month_calendar.h"
#include "core/date_time.h"
#include "core/guard.h"
#include "core/holiday_table.h"
#include "core/messages.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "registration/day_clock.h"
#include "registration/panel_drag.h"
#include "registration/registration_screen.h"
#include "registration/time_picker_panel.h"

namespace {

// The years the arrows keep the calendar in; the month arrows may reach into 2010.
constexpr int kFirstDrawnYear = 2010;
// The year arrows and the holiday name lookup stop at this year, while month ▼ can go on from
// 2011/01 to 2010/12 and down to 2010/01.
constexpr int kFirstYear = 2011;
constexpr int kLastYear = 2035;
// Work days start on 2020/01/01.
constexpr int kFirstWorkMonth = 2020 * 100 + 1;

QString YearText(int year) {
  return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

}  // namespace

CalendarPanel::CalendarPanel(SharedState& state, Form1& form)
    : QGroupBox(QStringLiteral("Calendar"), &form), state_(state), form_(form) {
  SetBackColor(this, kPanelBlue);
  SetForeColor(this, QColor(Qt::black));
  twips::Place(this, 14880, 4800, 3375, 4275);

  // Slot 0 stays null, so that the index of a button is its number; loops over the array start at
  // 1.
  Option1[1] = new QRadioButton(QStringLiteral("日本の休日"), this);
  twips::Place(Option1[1], 210, 240, 1335, 225);
  Option1[2] = new QRadioButton(QStringLiteral("会社の休日"), this);
  twips::Place(Option1[2], 1770, 270, 1335, 225);
  for (int i = 1; i <= 2; ++i) {
    SetBackColor(Option1[std::size_t(i)], kPanelBlue);
    SetFontSize(Option1[std::size_t(i)], 9, true);
  }
  // Setting the state in code emits toggled but not clicked, so this choice draws nothing; the
  // first drawing comes from SetupCalendarPanel.
  Option1[2]->setChecked(true);

  Label6[1] = new QLabel(QStringLiteral("2020"), this);
  twips::Place(Label6[1], 75, 510, 615, 315);
  Label6[2] = new QLabel(QStringLiteral("07"), this);
  twips::Place(Label6[2], 1560, 510, 315, 315);
  for (int i = 1; i <= 2; ++i) SetFontSize(Label6[std::size_t(i)], 11.25, true);
  Label3[0] = new QLabel(QStringLiteral("年"), this);
  twips::Place(Label3[0], 720, 540, 255, 255);
  Label3[1] = new QLabel(QStringLiteral("月"), this);
  twips::Place(Label3[1], 1875, 540, 255, 255);

  static const char* const kArrows[] = {"▲", "▼", "▲", "▼"};
  static const int kArrowLefts[] = {960, 1260, 2100, 2400};
  for (int i = 1; i <= 4; ++i) {
    QLabel* arrow = MakeBorderedLabel(this, QString::fromUtf8(kArrows[i - 1]), kArrowCyan);
    twips::Place(arrow, kArrowLefts[i - 1], 510, 255, 285);
    // A QLabel has no clicked signal, so the arrows' mouse events are caught in eventFilter, which
    // finds the arrow's index from its place in Label5.
    arrow->installEventFilter(this);
    Label5[std::size_t(i)] = arrow;
  }

  Command7 = MakeButton(this, QStringLiteral("今月"), kArrowCyan);
  SetFontSize(Command7, 8.25);
  twips::Place(Command7, 2700, 510, 495, 285);

  VSFlexGrid4 = new FlexGrid(this);
  twips::Place(VSFlexGrid4, 300, 810, 2940, 2940);

  Text11 = new QLineEdit(this);
  twips::Place(Text11, 270, 3780, 2415, 330);

  Command6 = MakeButton(this, QStringLiteral("戻る"), kArrowCyan);
  SetFontSize(Command6, 8.25);
  twips::Place(Command6, 2760, 3750, 495, 345);

  // The controls have no help text: a move over them must not reach the panel, which clears
  // the help line.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // The loop has to stay below the creation of the last control, because findChildren returns
    // just the widgets that exist by then.
    child->setAttribute(Qt::WA_NoMousePropagation);
  }
  hide();

  connect(Command6, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command6_Click(); }); });
  connect(Command7, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command7_Click(); }); });
  for (int i = 1; i <= 2; ++i) {
    connect(Option1[std::size_t(i)], &QRadioButton::clicked, this,
            [this] { HandleEvent(state_, [&] { Option1_Click(); }); });
  }
  connect(VSFlexGrid4, &FlexGrid::MouseDown, this, [this](Qt::MouseButton button) {
    HandleEvent(state_, [&] { VSFlexGrid4_MouseDown(button); });
  });
  connect(VSFlexGrid4, &FlexGrid::MouseMove, this,
          [this] { HandleEvent(state_, [&] { VSFlexGrid4_MouseMove(); }); });
}

int CalendarPanel::Layer() const {
  // One button is enough to ask: radio buttons with the same parent exclude each other, and the
  // constructor checks one of them.
  return Option1[1]->isChecked() ? HolidayTable::kNational : HolidayTable::kCompany;
}

int CalendarPanel::ShownYear() const {
  // The label tells which month the grid was drawn for. Reading it keeps hit tests in step with
  // the picture even if the shared month is changed without a redraw.
  return LeadingNumber(Label6[1]->text());
}
int CalendarPanel::ShownMonth() const {
  return LeadingNumber(Label6[2]->text());
}

void CalendarPanel::ShowCalendarYearMonth() {
  // A copy, so that both labels and the grid get the same month whatever happens to the shared
  // value during the drawing.
  const SharedState::YearMonth shown = state_.CalendarYearMonth;
  Label6[1]->setText(YearText(shown.year));
  Label6[2]->setText(TwoDigits(shown.month));
  暦表示(state_, *VSFlexGrid4, shown.year, shown.month, Layer());
}

// ---- handlers ----

void CalendarPanel::Command6_Click() {
  hide();
  form_.Frame6->show();
  form_.Frame6->raise();
}

void CalendarPanel::Command7_Click() {
  const QDate today = state_.Clock().Today();
  state_.CalendarYearMonth = {int16_t(today.year()), int16_t(today.month())};
  ShowCalendarYearMonth();
}

// `index` is the arrow's place in Label5. A year step is clamped and the month redrawn even at the
// limit; a month step beyond the limit returns without a redraw.
void CalendarPanel::Label5_Click(int index) {
  SharedState::YearMonth& ym = state_.CalendarYearMonth;
  switch (index) {
    case 1:
      ym.year = int16_t(std::min(ym.year + 1, kLastYear));
      break;
    case 2:
      ym.year = int16_t(std::max(ym.year - 1, kFirstYear));
      break;
    case 3:
    case 4: {
      // The month stops at the edges of the drawable months: a press beyond them counts for
      // nothing, so that the opposite step always brings the next month.
      const int months = ym.year * 12 + ym.month - 1 + (index == 3 ? 1 : -1);
      // Months are counted in one number so that a step crosses the year by itself: 2021/01 with ▼
      // gives 2021 * 12 + 0 - 1 = 24251, which is year 2020, remainder 11, so month 12.
      const int year = months / 12;
      if (year < kFirstDrawnYear || year > kLastYear) return;
      ym = {int16_t(year), int16_t(months % 12 + 1)};
      break;
    }
    default:
      return;
  }
  ShowCalendarYearMonth();
}

void CalendarPanel::Option1_Click() {
  ShowCalendarYearMonth();
}

void CalendarPanel::VSFlexGrid4_MouseDown(Qt::MouseButton button) {
  FlexGrid& grid = *VSFlexGrid4;
  const int row = grid.MouseRow();
  const int col = grid.MouseCol();
  if (button != Qt::LeftButton || row < 0 || col < 0) return;

  const int year = ShownYear();
  const int month = ShownMonth();
  // The shared month takes over the drawn one before the checks below, so this happens for a
  // refused cell too.
  state_.CalendarYearMonth = {int16_t(year), int16_t(month)};
  // Year and month as one number compare in calendar order: 2019/12 gives 201912, below 202001.
  // The test stands before the header-row check, so in such a month a header cell is refused
  // visibly as well.
  if (year * 100 + month < kFirstWorkMonth) {
    RefuseCell(row, col);
    return;
  }
  if (row == 0) return;

  const QDate date = CalendarCellDate(grid, row, col, year, month);
  if (!date.isValid()) return;
  const int day = DayNumberOf(date);
  // The month test above has no upper limit and looks at the drawn month, not at the cell's own
  // date, so the day itself is checked here.
  if (day < kFirstDay || day > kLastDay) {
    RefuseCell(row, col);
    return;
  }

  form_.Label8[1]->setText(DateText(date));
  PaintDayClock(state_, *form_.VSFlexGrid3, day);
  form_.Frame6->SetTimeList();
  // Leaves the calendar on screen for a moment after the pick, before the panels change places.
  WaitSeconds(state_, 0.2);
  hide();
  form_.Frame6->show();
  form_.Frame6->raise();
}

void CalendarPanel::RefuseCell(int row, int col) {
  FlexGrid& grid = *VSFlexGrid4;
  // The colour has to be read before the red is painted, since it is what the cell goes back to
  // after the 0.2 seconds.
  const QColor before = grid.CellBackColor(row, col);
  grid.SetCellBackColor(row, col, PaletteColor(kPaletteLightRed));
  WaitSeconds(state_, 0.2);
  grid.SetCellBackColor(row, col, before);
}

void CalendarPanel::VSFlexGrid4_MouseMove() {
  const FlexGrid& grid = *VSFlexGrid4;
  const QDate date =
      CalendarCellDate(grid, grid.MouseRow(), grid.MouseCol(), ShownYear(), ShownMonth());
  // Returning here leaves the last name in Text11. Days of 2010 can be drawn but are not looked
  // up.
  if (!date.isValid() || date.year() < kFirstYear || date.year() > kLastYear) return;
  QString name = state_.holidays.Get(date.year(), date.month(), date.day(), Layer());
  name.remove(QStringLiteral("◇")).remove(QStringLiteral("◆"));
  Text11->setText(name);
}

// ---- the arrows' clicks and the drag ----

bool CalendarPanel::eventFilter(QObject* watched, QEvent* event) {
  // The empty slot 0 keeps array places equal to arrow numbers and leaves result 0 free to mean
  // that no arrow was clicked.
  const std::array<QWidget*, 5> arrows{nullptr, Label5[1], Label5[2], Label5[3], Label5[4]};
  if (const int i = ClickedIndex(watched, event, arrows.data(), int(arrows.size()))) {
    HandleEvent(state_, [&] { Label5_Click(i); });
  }
  // The event is passed on even after a click was handled, so the label still gets it.
  return QGroupBox::eventFilter(watched, event);
}

void CalendarPanel::mousePressEvent(QMouseEvent* event) {
  // The origin stored here is what mouseMoveEvent measures the drag from, so the two handlers have
  // to use the same field.
  RememberDragOrigin(*event, form_.FrameDragOrigin);
  QGroupBox::mousePressEvent(event);
}

void CalendarPanel::mouseMoveEvent(QMouseEvent* event) {
  FollowDrag(*this, *event, form_.FrameDragOrigin);
  QGroupBox::mouseMoveEvent(event);
}

// ---------------------------------------------------------------------------------------------

void SetupCalendarPanel([[maybe_unused]] SharedState& state, Form1& form) {
  // The grid is laid out first, because the click handler called next draws the current month into
  // it.
  SetupCalendarGrid(*form.Frame5->VSFlexGrid4);
  form.Frame5->Command7_Click();
}
