#include "reports/report_screen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include "calendar/closing_day.h"
#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/guard.h"
#include "core/help_texts.h"
#include "core/messages.h"
#include "core/mouse_help.h"
#include "core/record_files.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "keywords/keyword_files.h"
#include "platform/grid.h"
#include "platform/grid_model.h"
#include "platform/grid_view.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "reports/item_analysis.h"
#include "reports/report_export.h"

namespace {

const QString k報告データ読込Location = QStringLiteral("   報告データ読込 :  4705");
const QString k全データ処理Location = QStringLiteral("全データ処理 :  1758");
const QString k月切替Location = QStringLiteral("月切替 :  7089");
const QString k項目別勤務時間分析Location = QStringLiteral("項目別勤務時間分析 :  7604");
const QString kXls出力Location = QStringLiteral("Xls出力 :  2137   ");
// Both limits are already in "yyyy/mm/dd" form, as the text comparison of the row selection needs.
// Entries outside these years are not loaded by 全データ処理.
const QString kWholeRangeStart = QStringLiteral("2000/01/01");
const QString kWholeRangeEnd = QStringLiteral("2035/12/31");

constexpr int kGridLeft = 240;
constexpr int kGridTop = 1440;
constexpr int kGridMargin = 700;

// These values index VSFlexGrid1 and also number the workbook in ReportWorkbookPath, so changing
// one changes the name of the exported file.
enum { kReportList = 1, kAnalysisGrid = 2 };

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width) {
  auto* label = new QLabel(text, parent);
  twips::Place(label, left, top, width, 360);
  return label;
}

// Each of columns `first` to `last` as wide as its widest text plus 50 twips. Work days, times and
// keywords repeat over thousands of rows, so each distinct text is measured once.
void FitColumnWidths(FlexGrid& list, int first, int last) {
  const grid_detail::GridStore& store = list.Store();
  for (int c = first; c <= std::min(list.Cols() - 1, last); ++c) {
    QHash<QString, int> measured;
    int widest = 0;
    const QString* previous = nullptr;
    for (int r = 0; r < store.rows(); ++r) {
      const QString& text = store.Text(r, c);
      // Neighbouring rows often repeat a text: that needs no hash lookup.
      if (text.isEmpty() || (previous && *previous == text)) continue;
      previous = &text;
      if (measured.contains(text)) continue;
      QFont font = list.font();
      font.setPointSizeF(list.CellFontSize(r, c));
      font.setBold(list.CellFontBold(r, c));
      const int width =
          QFontMetrics(font).horizontalAdvance(text) + 2 * grid_detail::kCellTextMargin;
      measured.insert(text, width);
      widest = std::max(widest, width);
    }
    // A column without any text has `widest` 0 and is left with just the 50 twips.
    list.SetColWidth(c, twips::FromPixels(widest) + 50);
  }
}

}  // namespace

Form3::Form3(SharedState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setWindowTitle(QStringLiteral("勤務レポート"));
  help_ = new ControlHelp(state_, this);
  SetFontFamily(this, QStringLiteral("Meiryo UI"));
  SetBackColor(this, kScreenBackground);
  setMouseTracking(true);

  Label10[0] = MakeLabel(this, QStringLiteral("検索期間"), 240, 270, 960);
  Label10[1] = MakeLabel(this, QStringLiteral("～"), 2820, 270, 300);
  Label10[2] = MakeLabel(this, QStringLiteral("報告者名"), 7000, 270, 960);
  for (int i = 1; i <= 2; ++i) {
    Text1[i] = new QLineEdit(this);
    Text1[i]->setAlignment(Qt::AlignCenter);
    twips::Place(Text1[i], i == 1 ? 1200 : 3120, 180, 1560, 480);
    help_->Add(Text1[i], HelpText(help::kTypeAnyDate));
    Text1[i]->installEventFilter(this);  // Enter and Esc
    // A date typed with the input method on stands half-width once the edit ends.
    connect(Text1[i], &QLineEdit::editingFinished, this,
            [box = Text1[i]] { FoldTypedNumberIn(*box); });
  }
  const struct {
    int index;
    const char* caption;
    int left;
    int width;
    int help;
  } monthButtons[] = {{1, "▲", 4800, 600, help::kStepOneMonth},
                      {3, "当月", 5460, 840, help::kCurrentMonthByClosingDay},
                      {2, "▼", 6360, 600, help::kStepOneMonth}};
  for (const auto& b : monthButtons) {
    Command5[b.index] = MakeButton(this, QString::fromUtf8(b.caption), kPaleCyan);
    twips::Place(Command5[b.index], b.left, 180, b.width, 480);
    help_->Add(Command5[b.index], HelpText(b.help));
    const int index = b.index;
    connect(Command5[index], &QPushButton::clicked, this,
            [this, index] { HandleEvent(state_, [&] { 月切替(index); }); });
  }
  Label1 = MakeLabel(this, QString(), 8040, 270, 3000);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);

  const auto button = [&](const char* caption, int left, int width, int help) {
    QPushButton* b = MakeButton(this, QString::fromUtf8(caption), kPaleCyan);
    twips::Place(b, left, 780, width, 480);
    help_->Add(b, HelpText(help));
    return b;
  };
  Command6 = button("全データ表示", 240, 1800, help::kShowReportData);
  Command2 = button("項目別勤務時間分析", 2160, 2520, help::kAnalyseShownData);
  Command7 = button("検索データ表示", 4800, 1800, help::kBackToPeriodSearch);
  Command3 = button("グラフ表示", 6720, 1560, help::kShowReportChart);
  Command4 = button("比較モード", 8400, 1560, help::kCompareTwoPeriods);
  Xls出力1 = MakeButton(this, QStringLiteral("XLS"), QColor(Qt::white));
  twips::Place(Xls出力1, 10080, 720, 720, 600);
  help_->Add(Xls出力1, HelpText(help::kExportReportToExcel));
  connect(Command6, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { 全データ処理(); }); });
  connect(Command7, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command7_Click(); }); });
  connect(Xls出力1, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Xls出力1_Click(); }); });
  connect(Command2, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command2_Click(); }); });
  connect(Command4, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { state_.ops.OpenMonthComparison(); }); });
  connect(Command3, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { state_.ops.OpenChartScreen(); }); });
  // The charts need an analysis of a loaded period.
  Command3->setEnabled(false);

  for (int i = 1; i <= 2; ++i) {
    FlexGrid* grid = new FlexGrid(this);
    VSFlexGrid1[i] = grid;
    twips::Place(grid, kGridLeft, kGridTop, 15000, 7000);
    grid->setAttribute(Qt::WA_NoMousePropagation);
    grid->SetEditable(false);
    connect(grid, &FlexGrid::MouseDown, this, [this, i](Qt::MouseButton mouseButton) {
      HandleEvent(state_, [&] { VSFlexGrid1_MouseDown(i, mouseButton); });
    });
  }
  VSFlexGrid1[kAnalysisGrid]->hide();
}

Form3::~Form3() = default;

// Returning true swallows the key, so the line edit does not handle Enter or Esc a second time.
// Other keys and other widgets take the normal route through QWidget.
bool Form3::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    for (int i = 1; i <= 2; ++i) {
      if (watched != Text1[i]) continue;
      bool used = false;
      const int key = static_cast<QKeyEvent*>(event)->key();
      HandleEvent(state_, [&] { used = Text1_KeyPress(i, key); });
      if (used) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Form3::mouseMoveEvent(QMouseEvent* event) {
  HandleEvent(state_, [&] { ShowMouseHelp(state_, QString()); });
  QWidget::mouseMoveEvent(event);
}

void Form3::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  HandleEvent(state_, [&] { Form_Resize(); });
}

void Form3::Form_Resize() {
  const QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget());
  const QSize size = outer ? outer->frameGeometry().size() : frameGeometry().size();
  FlexGrid& list = *VSFlexGrid1[kReportList];
  const QRect now = twips::GeometryOf(&list);
  // Works in twips and leaves the grid's left and top where they are. With left 240 and top 1440,
  // a window of 12000 by 9000 gives a width of 12000 - 480 - 700 = 10820 and a height of 9000 -
  // 1440 - 700 = 6860.
  int width = twips::FromPixels(size.width()) - 2 * now.left() - kGridMargin;
  int height = twips::FromPixels(size.height()) - now.top() - kGridMargin;
  // A size the grid cannot take is skipped, each on its own, as every error of the resize.
  if (width < 0) width = now.width();
  if (height < 0) height = now.height();
  IgnoreErrors([&] {
    twips::Place(&list, now.left(), now.top(), width, height);
    // The hidden analysis grid gets the same rectangle, so that swapping the grids later needs no
    // layout step.
    twips::Place(VSFlexGrid1[kAnalysisGrid], now.left(), now.top(), width, height);
  });
}

void Form3::ShowReportList() {
  VSFlexGrid1[kAnalysisGrid]->hide();
  VSFlexGrid1[kReportList]->show();
}

void Form3::ReadReportEmployee() {
  Open_社員(state_);
  for (int32_t r = 1; r <= state_.EmployeeCount; ++r) {
    const EmployeeRecord record = ReadEmployeeRecord(state_, r);
    // The first record whose trimmed name equals the current user's name wins. The loop ends with
    // `break` and not with a return, so that the employee file is closed below in either case.
    if (TrimField(record.氏名) != state_.CurrentUserName) continue;
    ReportEmployeeNo = TrimField(record.社員番号);
    ReportEmployeeName = TrimField(record.氏名);
    ReportDepartment = TrimField(record.所属部署);
    break;
  }
  state_.files.Close(filenum::kEmployee);
}

// Loads in the entry list's own order; the analysis starts from this, whatever order a header
// click had given the list.
void Form3::報告データ読込() {
  LoadReportRows(false);
}

// Fills the report list from the entry list for the current user and the two boxes. The employee
// has to be read first, because the selection filters by ReportEmployeeNo. The boxes are only
// passed through AsDateText and not checked, so callers that accept typed texts run
// CheckAndOrderPeriod before this.
void Form3::LoadReportRows(bool sortByDayAndStart) {
  WithLocation(state_, k報告データ読込Location, [&] {
    ShowReportList();
    Label1->setText(state_.CurrentUserName);
    ReadReportEmployee();
    const FlexGrid* entries = state_.controls.EntryList;
    if (!entries) throw RunTimeError(errnum::kInternal, QStringLiteral("EntryList"));
    std::vector<ReportRow> rows =
        SelectReportRows(entries->Store(), ReportEmployeeNo, AsDateText(Text1[1]->text()),
                         AsDateText(Text1[2]->text()));
    if (sortByDayAndStart) SortByDayAndStart(rows);
    FillReportList(rows);
  });
}

void Form3::FillReportList(const std::vector<ReportRow>& rows) {
  FlexGrid& list = *VSFlexGrid1[kReportList];
  // `rows` must hold at least the header row; with the header alone n is 0 and the data loop does
  // not run.
  const int n = int(rows.size()) - 1;
  list.SetCols(kReportCols);
  list.SetRows(n + 1);
  list.SetFixedRows(1);
  list.SetFixedCols(1);
  // Cell (0, 0) keeps the sort mark of the last header click.
  for (int c = 1; c < kReportCols; ++c) list.SetTextMatrix(0, c, rows[0][std::size_t(c)]);
  for (int r = 1; r <= n; ++r) {
    for (int c = 0; c < kReportCols; ++c)
      list.SetTextMatrix(r, c, rows[std::size_t(r)][std::size_t(c)]);
  }
  list.SetAllColWidths(1500);
  list.SetColWidth(0, 700);
  list.SetColWidth(3, 1100);
  list.SetColWidth(4, 1100);
  list.SetColWidth(6, 2000);
  list.SetAllRowHeights(400);
  list.SetRowHeight(0, 350);
  for (int c = 0; c < kReportCols; ++c) list.SetColAlignment(c, Qt::AlignRight);
  // From five data rows on, columns 1 to 15 are set to the left and 16 and 17 to the right again;
  // a shorter list keeps the right alignment given to whole columns above.
  if (list.Rows() > 5) {
    list.SetCellAlignment(1, 1, n, 15, Qt::AlignLeft);
    list.SetCellAlignment(1, 16, n, 17, Qt::AlignRight);
  }
  list.SetColAlignment(18, Qt::AlignLeft);
  // The columns are hidden and not dropped: column 13 carries the working minutes, and code that
  // reads the store by column number still finds them.
  for (int c = 0; c < kReportCols; ++c) list.SetColHidden(c, c == 13 || c == 16 || c == 17);
}

// Refuses the period with a message if either box holds no date, leaving both texts alone;
// otherwise makes sure that the start is not after the end. The comparison works on texts, which
// is date order in "yyyy/mm/dd" form: 2024/04/20 and 2024/03/21 change places, and the boxes are
// then written in that form.
bool Form3::CheckAndOrderPeriod() {
  const QString a = AsDateText(Text1[1]->text());
  const QString b = AsDateText(Text1[2]->text());
  for (const QString& text : {a, b}) {
    if (!ReadPeriodDate(text)) {
      ShowText(state_, text + QStringLiteral(" は不適切な日付データです。処理を中止します。"));
      return false;
    }
  }
  if (a > b) {
    Text1[1]->setText(b);
    Text1[2]->setText(a);
  }
  return true;
}

// The list is brought to the front before the check, so it is seen even when the period is
// refused; its rows are replaced only after the check has passed.
void Form3::ShowReportPeriod() {
  ShowReportList();
  if (!CheckAndOrderPeriod()) return;
  LoadReportRows(true);
  FlexGrid& list = *VSFlexGrid1[kReportList];
  if (list.Rows() > 0) list.SetCellAlignment(0, 0, 0, list.Cols() - 1, Qt::AlignHCenter);
}

void Form3::SetAnalysisButtonsEnabled(bool enabled) {
  Command7->setEnabled(enabled);
  Command2->setEnabled(enabled);
  Command4->setEnabled(enabled);
  Command3->setEnabled(enabled);
}

// Loads every entry of the current user within the widest range, then narrows the boxes to the
// closing months the entries span. Setting the boxes afterwards does not load again, so the list
// goes on showing all rows. The list is hidden while its columns are measured and formatted.
void Form3::全データ処理() {
  WithLocation(state_, k全データ処理Location, [&] {
    state_.ops.HideMonthComparison();
    state_.ops.HideChartScreen();
    // Maximised when on display. A hidden screen stays hidden (the users panel runs this while
    // the settings screen is in front): the toolbar shows every screen maximised anyway.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->isVisible()) {
      sub->showMaximized();
    }
    Text1[1]->setText(kWholeRangeStart);
    Text1[2]->setText(kWholeRangeEnd);
    LoadReportRows(true);
    FlexGrid& list = *VSFlexGrid1[kReportList];
    list.hide();
    // Lets Qt handle the pending events, painting and user input included, before the rows are
    // looked at.
    QCoreApplication::processEvents();
    // One row is the header alone, which means that the user has no entries in the range.
    if (list.Rows() <= 1) {
      ShowText(state_, QStringLiteral("解析するデータが登録されていません。"));
      SetAnalysisButtonsEnabled(false);
      return;
    }
    SetAnalysisButtonsEnabled(true);
    const int last = list.Rows() - 1;
    list.SetCellAlignment(0, 1, 0, kReportCols - 1, Qt::AlignHCenter);
    list.SetCellAlignment(1, 1, last, kReportCols - 1, Qt::AlignLeft);
    FitColumnWidths(list, 1, kReportCols - 1);
    // Row 1 and the last row hold the earliest and the latest day only because the rows were
    // loaded sorted by day. Loading them unsorted would give a wrong period here.
    const std::optional<QDate> first = ReadPeriodDate(list.TextMatrix(1, item::k勤務日));
    const std::optional<QDate> latest = ReadPeriodDate(list.TextMatrix(last, item::k勤務日));
    const std::optional<int> closingDay = ReadClosingDay(state_.SettingValue(setting::kClosingDay));
    // Without a usable closing day or work days the boxes keep the whole range, which is a
    // period every later step can read.
    if (first && latest && closingDay) {
      const ClosingPeriod period = WholeRangePeriod(*first, *latest, *closingDay);
      Text1[1]->setText(DateText(period.start));
      Text1[2]->setText(DateText(period.end));
    }
    if (list.Rows() > 10) list.SetTopRow(1);
    list.show();
  });
}

void Form3::月切替(int index) {
  bool moved = WithLocation(state_, k月切替Location, [&] {
    if (index == 3) {
      QString start = Text1[1]->text();
      QString end = Text1[2]->text();
      const QPalette former = Text1[1]->palette();
      for (int i = 1; i <= 2; ++i) SetBackColor(Text1[i], PaletteColor(kPaletteLightCyan));
      締め日(state_, DateText(state_.Clock().Today()), start, end);
      Text1[1]->setText(AsDateText(start));
      Text1[2]->setText(AsDateText(end));
      WaitSeconds(state_, 0.2);
      for (int i = 1; i <= 2; ++i) Text1[i]->setPalette(former);
      return;
    }
    const std::optional<PeriodTexts> period =
        MovePeriodByMonths(Text1[1]->text(), Text1[2]->text(), index == 1 ? 1 : -1);
    if (!period) throw RunTimeError(errnum::kTypeMismatch);
    Text1[1]->setText(period->start);
    Text1[2]->setText(period->end);
  });
  if (!moved) return;
  ShowReportPeriod();
  Command3->setEnabled(false);
}

// Analyses the period in the boxes: check, load, compute, then draw the second grid. AnalyseItems
// returns plain texts and row numbers, and this method alone applies them to the grids, so a
// change in the table's shape has to be made on both sides.
void Form3::Command2_Click() {
  WithLocation(state_, k項目別勤務時間分析Location, [&] {
    if (!CheckAndOrderPeriod()) return;
    AnalysisContext context;
    // Dereferenced without a test, which relies on CheckAndOrderPeriod having accepted both texts;
    // after its possible swap, `from` is not later than `to`.
    context.from = *ReadPeriodDate(Text1[1]->text());
    context.to = *ReadPeriodDate(Text1[2]->text());
    // Working days come from the holiday table: a period it does not hold is refused as a box
    // that holds no date is, before anything is loaded.
    const QString refusal = PeriodOutsideHolidaysRefusal(
        context.from, context.to, AsDateText(Text1[1]->text()), AsDateText(Text1[2]->text()));
    if (!refusal.isEmpty()) {
      ShowText(state_, refusal);
      return;
    }
    // Also refreshes the three ReportEmployee fields that are copied into the context below, so it
    // has to come before them.
    報告データ読込();
    FlexGrid& list = *VSFlexGrid1[kReportList];
    FlexGrid& grid = *VSFlexGrid1[kAnalysisGrid];
    context.employeeNo = ReportEmployeeNo;
    context.employeeName = ReportEmployeeName;
    context.department = ReportDepartment;
    context.today = state_.Clock().Today();
    context.dailyWorkingHours = state_.DailyWorkingHours;
    context.holidays = &state_.holidays;
    const ItemAnalysis analysis = AnalyseItems(list.Store(), context);
    // The analysis hands back texts for the report list as well; they are written there before the
    // list is hidden and are seen when the user returns to it.
    for (const ListCell& cell : analysis.listCells)
      list.SetTextMatrix(cell.row, cell.col, cell.text);
    list.hide();
    grid.show();
    grid.Clear();
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetRows(int(analysis.cells.size()));
    grid.SetCols(6);
    for (int r = 0; r < int(analysis.cells.size()); ++r) {
      for (int c = 0; c < 6; ++c)
        grid.SetTextMatrix(r, c, analysis.cells[std::size_t(r)][std::size_t(c)]);
    }
    for (int r : analysis.boldRows) grid.SetCellFontBold(r, 1, true);
    for (int r : analysis.headerRows) {
      grid.SetCellBackColor(r, 1, r, 5, kAnalysisHeaderBack);
      grid.SetCellAlignment(r, 1, r, 4, Qt::AlignRight);
      grid.SetCellAlignment(r, 5, Qt::AlignLeft);
    }
    for (int r : analysis.barRows) grid.SetCellForeColor(r, 5, kAnalysisBarFore);
    // The cells are already in the grid at this point. Their columns are fitted so that they can
    // be read behind the message, and the chart button is not enabled.
    if (analysis.totalIsZero) {
      FitColumnWidths(grid, 1, 5);
      ShowText(state_, QStringLiteral("就業時間合計が0のため集計出来ません。処理を中止します。"));
      return;
    }
    // Column 5 has no fixed width, since its texts vary with the result; it is measured in the
    // next step.
    const int widths[] = {200, 1700, 2000, 1100, 1100};
    for (int c = 0; c < 5; ++c) grid.SetColWidth(c, widths[c]);
    // The bars and the scale of the header rows need the width of their own texts.
    FitColumnWidths(grid, 5, 5);
    grid.SetAllRowHeights(400);
    grid.SetRowHeight(0, 150);
    for (int c = 0; c < 5; ++c) grid.SetColAlignment(c, Qt::AlignRight);
    grid.SetColAlignment(5, Qt::AlignLeft);
    Command3->setEnabled(true);
    // The button turns yellow for 0.2 seconds to show that the charts can now be opened, then gets
    // back the colour it had.
    const QColor former = BackColorOf(Command3);
    SetBackColor(Command3, PaletteColor(kPaletteYellow));
    WaitSeconds(state_, 0.2);
    SetBackColor(Command3, former);
  });
}

void Form3::Command7_Click() {
  ShowReportList();
}

void Form3::Xls出力1_Click() {
  WithLocation(state_, kXls出力Location, [&] {
    for (int index : {kReportList, kAnalysisGrid}) {
      if (VSFlexGrid1[index]->isVisibleTo(this)) {
        ExportAndOpenWorkbook(state_, *VSFlexGrid1[index], ReportWorkbookPath(state_, index));
        return;
      }
    }
    throw RunTimeError(errnum::kInvalidCall);
  });
}

void Form3::VSFlexGrid1_MouseDown(int index, Qt::MouseButton button) {
  if (index != kReportList) return;
  FlexGrid& list = *VSFlexGrid1[kReportList];
  const int row = list.MouseRow();
  const int col = list.MouseCol();
  if (row < 0 || col < 0 || list.Row() < 0 || list.Col() < 0) return;
  // 0 means that nothing has been sorted yet. Starting from -1, the flip below makes the first
  // header click ascending (1), the second descending (-1), and so on. The direction is shared by
  // all columns, so clicking another column flips it too.
  if (SortDirection == 0) SortDirection = -1;
  if (button != Qt::LeftButton || row != 0) return;
  SortDirection = -SortDirection;
  const bool ascending = SortDirection == 1;
  list.Sort(
      ascending ? FlexGrid::SortOrder::kGenericAscending : FlexGrid::SortOrder::kGenericDescending,
      col);
  // Cell (0, 0) belongs to this mark alone; FillReportList leaves it out when it writes the
  // headers.
  list.SetTextMatrix(0, 0, ascending ? QStringLiteral("▲") : QStringLiteral("▼"));
  if (list.Rows() > 10) list.SetTopRow(1);
}

void Form3::FlashBox(QLineEdit* box, int palette) {
  const QPalette former = box->palette();
  SetBackColor(box, PaletteColor(palette));
  WaitSeconds(state_, 0.2);
  box->setPalette(former);
}

// Returns whether the key was used, which eventFilter passes on to Qt. Enter rewrites a date in
// the standard form, "2024/3/5" becoming "2024/03/05", and leaves any other text in place with a
// short red flash. Neither key loads the list.
bool Form3::Text1_KeyPress(int index, int key) {
  QLineEdit* box = Text1[index];
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (const std::optional<QDate> date = ReadPeriodDate(box->text())) {
        box->setText(DateText(*date));
      } else {
        FlashBox(box, kPaletteLightRed);
      }
      return true;
    case Qt::Key_Escape:
      box->clear();
      return true;
    default:
      return false;
  }
}

void Form3::FillWhenEmpty() {
  const FlexGrid& list = *VSFlexGrid1[kReportList];
  // A header text in column 1 shows that the list has been filled before. Testing the header and
  // not the data rows keeps a user without entries from causing a new load each time.
  if (list.Rows() > 0 && list.Cols() > 1 && !list.TextMatrix(0, 1).isEmpty()) return;
  ShowReportPeriod();
  // Runs even if the period above was refused, and replaces the boxes and the rows with the whole
  // range.
  全データ処理();
}

// Prepares the boxes for the closing month of today and shows the list without loading it; the
// rows stay as they are until a later call reads the boxes.
void Form3::SetPeriodOfToday() {
  QString start = Text1[1]->text();
  QString end = Text1[2]->text();
  締め日(state_, DateText(state_.Clock().Today()), start, end);
  Text1[1]->setText(start);
  Text1[2]->setText(end);
  ShowReportList();
}

void InstallReportOperations(SharedState& state, Form3& form) {
  // QPointer turns null when the form is destroyed, so an operation called after that does
  // nothing. Each lambda holds its own copy, because `form` is only a reference parameter here.
  QPointer<Form3> screen(&form);
  state.ops.FillReportWhenEmpty = [screen] {
    if (screen) screen->FillWhenEmpty();
  };
  state.ops.ShowReportPeriod = [screen] {
    if (screen) screen->ShowReportPeriod();
  };
  state.ops.全データ処理 = [screen] {
    if (screen) screen->全データ処理();
  };
}
