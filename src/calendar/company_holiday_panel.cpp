#include "calendar/company_holiday_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include "calendar/holiday_file.h"
#include "calendar/holiday_list.h"
#include "core/date_time.h"
#include "core/guard.h"
#include "core/help_texts.h"
#include "core/holiday_table.h"
#include "core/messages.h"
#include "core/mouse_help.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "platform/widget_style.h"

namespace {

const QColor kPanelBackground(189, 215, 238);
// Room for the list's vertical scroll bar when the last column takes the rest of the width.
constexpr int kScrollBarTwips = 360;

}  // namespace

CompanyHolidayPanel::CompanyHolidayPanel(SharedState& state, QWidget* parent,
                                         std::function<void()> hideSettingsPanels)
    : QFrame(parent), state_(state), hideSettingsPanels_(std::move(hideSettingsPanels)) {
  help_ = new ControlHelp(state_, this);
  using namespace holidaylist;
  setFrameShape(QFrame::StyledPanel);
  SetBackColor(this, kPanelBackground);
  SetFontSize(this, 9);
  twips::Place(this, 2400, 240, 11775, 7785);
  // Moves over the panel's free area clear the help line.
  setMouseTracking(true);

  VSFlexGrid1 = new FlexGrid(this);
  twips::Place(VSFlexGrid1, 360, 360, 8055, 7215);

  Command10 = MakeButton(this, QStringLiteral("戻る"), QColor(192, 192, 255));
  SetFontSize(Command10, 9.75);
  twips::Place(Command10, 10440, 240, 1020, 465);

  Frame1 = new QGroupBox(QStringLiteral("会社休日の設定"), this);
  SetBackColor(Frame1, kPanelBackground);
  twips::Place(Frame1, 8640, 720, 2895, 5175);
  Frame1->setMouseTracking(true);
  // Moves over the frame stop here and do not reach the panel's mouseMoveEvent, so the event
  // filter installed below clears the help line for the frame instead.
  Frame1->setAttribute(Qt::WA_NoMousePropagation);
  Frame1->installEventFilter(this);

  static const char* const kWeekdayBoxes[] = {
      "日曜日を休みにする", "月曜日を休みにする", "火曜日を休みにする", "水曜日を休みにする",
      "木曜日を休みにする", "金曜日を休みにする", "土曜日を休みにする"};
  // Slot 0 of `Check2` stays null: the index is the weekday's place counted from Sunday as 1,
  // which Command7_Click relies on when it picks the letters.
  for (int i = 1; i <= 7; ++i) {
    QCheckBox* box = new QCheckBox(QString::fromUtf8(kWeekdayBoxes[i - 1]), Frame1);
    SetFontSize(box, 8.25);
    twips::Place(box, 240, 360 + (i - 1) * 240, 2520, 240);
    Check2[std::size_t(i)] = box;
  }
  // Sundays and the named days start as days off. The boxes act only when the condition button is
  // pressed; ticking one changes no row by itself.
  Check2[1]->setChecked(true);
  Check1 = new QCheckBox(QStringLiteral("国民の祝日を休みにする"), Frame1);
  twips::Place(Check1, 240, 2070, 2580, 270);
  Check1->setChecked(true);

  struct Hint {
    int index;
    const char* text;
    int left;
    int top;
  };
  static const Hint kHints[] = {
      {0, "「設定」列のセルをスペースまたは", 120, 2400},
      {1, "F1キーで休日/稼働日の切替が", 180, 2640},
      {2, "出来ます。", 180, 2880},
      {5, "設定条件は保存出来ません。", 180, 3120},
      {3, "休日には◇が転送されます。", 180, 3360},
  };
  for (const Hint& hint : kHints) {
    QLabel* label = new QLabel(QString::fromUtf8(hint.text), Frame1);
    // The size of the boxes above: at 9 pt the longest hint would not fit the frame.
    SetFontSize(label, 8.25);
    twips::Place(label, hint.left, hint.top, 2895 - 60 - hint.left, 240);
    Label6[std::size_t(hint.index)] = label;
  }

  Command7 = MakeButton(Frame1, QStringLiteral("この条件で設定"), QColor(255, 224, 192));
  twips::Place(Command7, 240, 3660, 2025, 495);
  Command8 = MakeButton(Frame1, QStringLiteral("現在の表示で保存"), QColor(255, 192, 128));
  twips::Place(Command8, 240, 4200, 2025, 495);

  // These hidden labels hold the current row and column as text: HolidayCellChanged writes them
  // and ToggleHolidayKey reads them back.
  for (int k = 1; k <= 2; ++k) {
    Label2[std::size_t(k)] = new QLabel(this);
    Label2[std::size_t(k)]->hide();
  }

  help_->Add(Command10, HelpText(help::kReturnToPreviousScreen));
  help_->Add(Command7, HelpText(help::kPrepareSaveWithHolidays));
  help_->Add(Command8, HelpText(help::kSaveAsShown));
  // The list, the boxes and the hints have no help: a move over them leaves the line as it is.
  VSFlexGrid1->setAttribute(Qt::WA_NoMousePropagation);
  // This loop must come after the help texts are added, because `Has` decides which children are
  // silenced. Without the attribute a move over a box or hint would travel up to the frame, and
  // the filter would clear the line.
  for (QWidget* quiet : Frame1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!help_->Has(quiet)) quiet->setAttribute(Qt::WA_NoMousePropagation);
  }
  hide();

  connect(Command7, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command7_Click(); }); });
  connect(Command8, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command8_Click(); }); });
  connect(Command10, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command10_Click(); }); });
  connect(VSFlexGrid1, &FlexGrid::KeyDown, this,
          [this](int key) { HandleEvent(state_, [&] { ToggleHolidayKey(key); }); });
  connect(VSFlexGrid1, &FlexGrid::RowColChange, this,
          [this] { HandleEvent(state_, [&] { HolidayCellChanged(); }); });
  connect(VSFlexGrid1, &FlexGrid::MouseDown, this, [this](Qt::MouseButton button) {
    HandleEvent(state_, [&] { VSFlexGrid1_MouseDown(button); });
  });
  connect(VSFlexGrid1, &FlexGrid::AfterEdit, this, [this](int row, int col) {
    HandleEvent(state_, [&] { VSFlexGrid1_AfterEdit(row, col); });
  });
}

bool CompanyHolidayPanel::eventFilter(QObject* watched, QEvent* event) {
  // The filter only looks on: the event still goes to the base class and on to the frame.
  if (event->type() == QEvent::MouseMove && watched == Frame1) {
    HandleEvent(state_, [&] { ShowMouseHelp(state_, QString()); });
  }
  return QFrame::eventFilter(watched, event);
}

void CompanyHolidayPanel::mouseMoveEvent(QMouseEvent* event) {
  HandleEvent(state_, [&] { ShowMouseHelp(state_, QString()); });
  QFrame::mouseMoveEvent(event);
}

// ---- opening ----

void CompanyHolidayPanel::ReadHolidaysForOpening() {
  const QString path = HolidayFilePath(state_);
  state_.files.Close(1);
  if (QFileInfo(path).isFile()) {
    // The table is emptied before reading, so a date that the file lacks, or whose line is bad,
    // does not keep a text from before.
    state_.holidays.Clear();
    ReadHolidayFile(state_, path, kCompanyHolidayLocation);
    return;
  }
  // No file: the built-in holidays in both layers, as a first start would write them. The file
  // comes back with the next save.
  state_.holidays.Clear();
  // Only the table is filled here; no file is written. That differs from LoadHolidayFile, which
  // also creates the file.
  LoadDefaultHolidays(state_);
}

void CompanyHolidayPanel::会社休日設定() {
  // The processEvents calls below can deliver another click while the list is half built. A second
  // opening, or one during a save, is dropped instead of running inside the first.
  if (busy_) return;
  FlagScope busy(busy_);
  WithLocation(state_, kCompanyHolidayLocation, [&] {
    hideSettingsPanels_();
    // The panel goes back to its fixed position each time but keeps its present size.
    twips::Place(this, 2400, 240, twips::GeometryOf(this).width(),
                 twips::GeometryOf(this).height());
    show();
    raise();
    // Lets the panel appear before the slower reading and filling begin.
    QCoreApplication::processEvents();

    const QString today = DateText(state_.Clock().Today());
    ReadHolidaysForOpening();

    // The list stays hidden while its cells are set, so the user does not see it being filled and
    // laid out.
    VSFlexGrid1->hide();
    QCoreApplication::processEvents();
    // One row a date, whatever the number of lines the file held.
    const std::vector<HolidayListRow> rows = BuildHolidayList(state_.holidays);
    // Filling comes first because it sets the grid's size and clears it; headings written earlier
    // would be lost.
    FillList(rows, today);
    LayOutList();
    VSFlexGrid1->show();
    // Records the current cell and its editability now, so that the key handler does not depend on
    // a cell change having been signalled first.
    HolidayCellChanged();
  });
}

void CompanyHolidayPanel::FillList(const std::vector<HolidayListRow>& rows, const QString& today) {
  using namespace holidaylist;
  FlexGrid& grid = *VSFlexGrid1;
  // Row 0 is the heading, so `rows[r - 1]` belongs to grid row r. ListRows and the save keep the
  // same offset.
  grid.SetRows(int(rows.size()) + 1);
  grid.SetCols(kColumns);
  grid.Clear();
  // 0 means that today is not among the rows; no date can sit in the heading row. The list then
  // keeps its scroll position.
  int todayRow = 0;
  for (int r = 1; r <= int(rows.size()); ++r) {
    const HolidayListRow& row = rows[std::size_t(r - 1)];
    grid.SetTextMatrix(r, kYear, row.year);
    grid.SetTextMatrix(r, kMonth, row.month);
    grid.SetTextMatrix(r, kDay, row.day);
    const QDate date(row.year.toInt(), row.month.toInt(), row.day.toInt());
    if (DateText(date) == today) todayRow = r;
    grid.SetTextMatrix(r, kNational, row.national);
    grid.SetTextMatrix(r, kCompany, row.company);
    grid.SetTextMatrix(r, kMark, row.mark);
    grid.SetTextMatrix(r, kWeekday, row.weekday);
  }
  if (todayRow > 0) grid.SetTopRow(todayRow);
}

void CompanyHolidayPanel::LayOutList() {
  using namespace holidaylist;
  FlexGrid& grid = *VSFlexGrid1;
  static const char* const kHeaders[] = {"",     "年",         "月",   "日",
                                         "曜日", "日本の休日", "設定", "会社の休日"};
  static const int kWidths[] = {500, 1000, 500, 500, 700, 2000, 700, 500};
  for (int c = kYear; c < kColumns; ++c) {
    grid.SetTextMatrix(0, c, QString::fromUtf8(kHeaders[c]));
  }
  int used = 0;
  for (int c = 0; c < kColumns; ++c) {
    grid.SetColWidth(c, kWidths[c]);
    // The sort-mark column is hidden below and takes no room, and the company column gets what is
    // left, so neither counts. The other six add up to 5400: a client width of 8000 would leave
    // 8000 - 5400 - 360 = 2240 for the company texts. The maximum keeps the column at 500 or more
    // in a narrow list.
    if (c != kSortMark && c != kCompany) used += kWidths[c];
  }
  // The company texts take the rest of the list's width, so that their names can be read.
  grid.SetColWidth(kCompany,
                   std::max(kWidths[kCompany], grid.ClientWidth() - used - kScrollBarTwips));
  grid.SetColHidden(kSortMark, true);
  grid.SetColAlignment(kSortMark, Qt::AlignRight);
  for (int c : {kYear, kMonth, kDay, kWeekday, kMark}) grid.SetColAlignment(c, Qt::AlignHCenter);
  grid.SetColAlignment(kNational, Qt::AlignLeft);
  grid.SetColAlignment(kCompany, Qt::AlignLeft);
  grid.SetCellAlignment(0, kYear, 0, kCompany, Qt::AlignHCenter);
  // Only company texts can be typed. Marks change through the toggle or the conditions, and dates
  // and national texts stay as loaded.
  for (int c = 0; c < kColumns; ++c) grid.SetColEditable(c, c == kCompany);
}

// ---- the list's rows ----

HolidayListRow CompanyHolidayPanel::ListRow(int row) const {
  using namespace holidaylist;
  const FlexGrid& grid = *VSFlexGrid1;
  return {grid.TextMatrix(row, kYear),     grid.TextMatrix(row, kMonth),
          grid.TextMatrix(row, kDay),      grid.TextMatrix(row, kWeekday),
          grid.TextMatrix(row, kNational), grid.TextMatrix(row, kMark),
          grid.TextMatrix(row, kCompany)};
}

std::vector<HolidayListRow> CompanyHolidayPanel::ListRows() const {
  std::vector<HolidayListRow> rows;
  // A grid without even a heading row would give -1, which as an unsigned size would ask for an
  // impossible amount of memory; the maximum turns it into 0.
  rows.reserve(std::size_t(std::max(0, VSFlexGrid1->Rows() - 1)));
  for (int r = 1; r < VSFlexGrid1->Rows(); ++r) rows.push_back(ListRow(r));
  return rows;
}

// Writes back just the two columns that the conditions and the toggle may change; the date,
// weekday and national cells are left alone.
void CompanyHolidayPanel::PutMarkAndCompany(int row, const HolidayListRow& texts) {
  VSFlexGrid1->SetTextMatrix(row, holidaylist::kMark, texts.mark);
  VSFlexGrid1->SetTextMatrix(row, holidaylist::kCompany, texts.company);
}

// ---- この条件で設定 ----

void CompanyHolidayPanel::Command7_Click() {
  // The letters stand in the same order as the boxes, Sunday first. With Sunday and Saturday
  // ticked, `letters` becomes "日土".
  static const char16_t kLetters[] = u"日月火水木金土";
  QString letters;
  for (int i = 1; i <= 7; ++i) {
    if (Check2[std::size_t(i)]->isChecked()) letters += QChar(kLetters[i - 1]);
  }
  const bool national = Check1->isChecked();
  FlexGrid& grid = *VSFlexGrid1;
  // Comes before the rows are read, so that a company text still being typed is not missed.
  grid.TakeOpenEdit();
  const int last = grid.Rows() - 1;
  if (last < 1) return;
  // Clears the yellow left by the last save, since the marks are about to change. The new result
  // reaches the table and the file only through Command8_Click.
  grid.SetCellBackColor(1, holidaylist::kCompany, last, holidaylist::kCompany,
                        PaletteColor(kPaletteBrightWhite));
  std::vector<HolidayListRow> rows = ListRows();
  ApplyHolidayConditions(rows, letters, national);
  for (int r = 1; r <= last; ++r) PutMarkAndCompany(r, rows[std::size_t(r - 1)]);
}

// ---- 現在の表示で保存 ----

void CompanyHolidayPanel::Command8_Click() {
  if (busy_) return;
  FlagScope busy(busy_);
  VSFlexGrid1->TakeOpenEdit();
  SetMsgLines(state_, {QStringLiteral("現在表示されているデータを保存します。"),
                       QStringLiteral("実行しますか?")});
  if (ShowMsgLines(state_, MsgIcon::Question, MsgButtons::YesNo) != MsgResult::Yes) return;

  // Everything is checked before the file is touched: a list the file cannot hold is refused
  // whole, leaving the file and the holiday table as they were.
  const std::vector<HolidayListRow> rows = ListRows();
  std::vector<HolidayFileRow> fileRows;
  fileRows.reserve(rows.size());
  for (const HolidayListRow& row : rows) {
    HolidayFileRow fileRow{row.year.toInt(), row.month.toInt(), row.day.toInt(),
                           row.national.trimmed(), row.company.trimmed()};
    if (!QDate::isValid(fileRow.year, fileRow.month, fileRow.day) ||
        !HolidayTable::InBounds(fileRow.year, fileRow.month, fileRow.day, HolidayTable::kCompany)) {
      throw RunTimeError(errnum::kSubscript,
                         QStringLiteral("%1/%2/%3").arg(row.year, row.month, row.day));
    }
    for (const QString* text : {&fileRow.national, &fileRow.company}) {
      const QString problem = CompanyTextProblem(*text);
      if (!problem.isEmpty()) {
        ShowText(state_, DateText(QDate(fileRow.year, fileRow.month, fileRow.day)) +
                             QStringLiteral("　") + problem +
                             QStringLiteral("　処理を中止します。"));
        return;
      }
    }
    fileRows.push_back(std::move(fileRow));
  }
  SaveHolidayFile(state_, fileRows);

  FlexGrid& grid = *VSFlexGrid1;
  const int last = grid.Rows() - 1;
  if (last >= 1) {
    grid.SetCellBackColor(1, holidaylist::kCompany, last, holidaylist::kCompany,
                          PaletteColor(kPaletteBrightWhite));
  }
  for (std::size_t k = 0; k < fileRows.size(); ++k) {
    const HolidayFileRow& fileRow = fileRows[k];
    const QString& mark = rows[k].mark;
    if (mark == kDayOffMark || mark == kHandDayOffMark) {
      grid.SetCellBackColor(int(k) + 1, holidaylist::kCompany, PaletteColor(kPaletteYellow));
    }
    state_.holidays.Set(fileRow.year, fileRow.month, fileRow.day, HolidayTable::kNational,
                        fileRow.national);
    state_.holidays.Set(fileRow.year, fileRow.month, fileRow.day, HolidayTable::kCompany,
                        fileRow.company);
  }
  state_.ops.ShowCalendarYearMonth();
  ShowText(state_, QStringLiteral("休日の設定を完了しました。"));
}

// ---- 戻る ----

void CompanyHolidayPanel::Command10_Click() {
  // Nothing is saved or asked here. Unsaved changes stay in the hidden grid until the next opening
  // refills it from the file.
  hide();
}

// ---- the list's events ----

void CompanyHolidayPanel::ToggleHolidayKey(int key) {
  const int row = Label2[1]->text().toInt();
  const int col = Label2[2]->text().toInt();
  // Space and F1 act in the mark column only; elsewhere the key is left to the list.
  if (col != holidaylist::kMark || (key != Qt::Key_Space && key != Qt::Key_F1)) return;
  FlexGrid& grid = *VSFlexGrid1;
  // Refuses the heading row, and a remembered row that no longer exists.
  if (row < 1 || row >= grid.Rows()) return;
  const QColor before = grid.CellBackColor(row, holidaylist::kMark);
  // The cell flashes light cyan for 0.2 seconds to show that the key was taken. The earlier colour
  // is kept beforehand so that it can be put back.
  grid.SetCellBackColor(row, holidaylist::kMark, PaletteColor(kPaletteLightCyan));
  HolidayListRow texts = ListRow(row);
  ToggleHolidayMark(texts);
  PutMarkAndCompany(row, texts);
  WaitSeconds(state_, 0.2);
  // The wait lets the list be rebuilt meanwhile: only a row that is still there is restored.
  if (row < grid.Rows()) grid.SetCellBackColor(row, holidaylist::kMark, before);
}

void CompanyHolidayPanel::HolidayCellChanged() {
  FlexGrid& grid = *VSFlexGrid1;
  Label2[1]->setText(QString::number(grid.Row()));
  Label2[2]->setText(QString::number(grid.Col()));
  // Editing is switched on only while the company column is current, which leaves Space and F1
  // free for the toggle in the mark column.
  grid.SetEditable(grid.Col() == holidaylist::kCompany);
}

void CompanyHolidayPanel::VSFlexGrid1_MouseDown(Qt::MouseButton button) {
  FlexGrid& grid = *VSFlexGrid1;
  const int row = grid.MouseRow();
  const int col = grid.MouseCol();
  if (row < 0 || col < 0 || grid.Row() < 0 || grid.Col() < 0) return;
  // The first press anywhere in the list sets -1. The flip below then gives 1, so the first header
  // click sorts ascending.
  if (sortDirection_ == 0) sortDirection_ = -1;
  // Only a left press on the heading row sorts; other presses end here.
  if (button != Qt::LeftButton || row != 0) return;
  grid.hide();
  grid.SetCol(col);
  // One direction serves all columns: after an ascending sort by year, a click on the month
  // heading sorts descending.
  sortDirection_ = -sortDirection_;
  if (sortDirection_ == 1) {
    grid.Sort(FlexGrid::SortOrder::kGenericAscending, col);
    grid.SetTextMatrix(0, 0, QStringLiteral("▲"));
  } else {
    grid.Sort(FlexGrid::SortOrder::kGenericDescending, col);
    grid.SetTextMatrix(0, 0, QStringLiteral("▼"));
  }
  // Brings the first data row back to the top, so that a sort made while scrolled down shows its
  // start.
  if (grid.Rows() > 10) grid.SetTopRow(1);
  grid.show();
}

// Checks a company text as soon as it is typed, with the same test that the save applies to every
// row.
void CompanyHolidayPanel::VSFlexGrid1_AfterEdit(int row, int col) {
  if (col != holidaylist::kCompany) return;
  FlexGrid& grid = *VSFlexGrid1;
  const QString problem = CompanyTextProblem(grid.TextMatrix(row, col));
  if (problem.isEmpty()) return;
  // The old text is restored before the message appears, so the refused one is already gone while
  // the user reads.
  grid.SetTextMatrix(row, col, grid.TextBeforeEdit());
  ShowText(state_, problem);
}
