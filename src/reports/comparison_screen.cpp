#include "reports/comparison_screen.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include "core/entry_items.h"
#include "core/guard.h"
#include "core/messages.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "reports/month_comparison.h"
#include "reports/report_export.h"

namespace {

const QString k比較モードLocation = QStringLiteral("比較モード :  9004");
const QString kXls出力Location = QStringLiteral("Xls出力 :  4318   ");
const QString kListPrompt = QStringLiteral("比較年月を選択");

constexpr int kGridLeft = 3600;
// Form_Resize leaves kGridMargin free below the grid. The right edge, 3600 + 9840 = 13440, is also
// where the 戻る button ends.
constexpr int kGridTop = 660;
constexpr int kGridWidth = 9840;
constexpr int kGridMargin = 700;
// The fill loop in CompareMonths reads this many cells from every row of the comparison, so the
// rows must be at least this long.
constexpr int kCols = 7;

}  // namespace

Form5::Form5(SharedState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setWindowTitle(QStringLiteral("比較モード"));
  SetFontFamily(this, QStringLiteral("Meiryo UI"));
  SetFontSize(this, 11.25);
  SetBackColor(this, kScreenBackground);

  // Each list with its range below it, in a column at the left.
  for (int i = 1; i <= 2; ++i) {
    const int top = i == 1 ? 660 : 1980;
    QComboBox* combo = new QComboBox(this);
    combo->setEditable(true);
    // A typed text is checked against the list, never added to it.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // An editable QComboBox has a completer of its own that would extend the typed text; without
    // it the check sees what was typed.
    combo->setCompleter(nullptr);
    combo->setEditText(kListPrompt);
    twips::Place(combo, 240, top, 3000, 480);
    // Keys reach the list's box through the list itself.
    combo->installEventFilter(this);
    combo->lineEdit()->installEventFilter(this);
    // activated comes from a choice by the user, not from setCurrentIndex, so filling or
    // preselecting the lists does not run Combo_Click.
    connect(combo, &QComboBox::activated, this,
            [this, i](int) { HandleEvent(state_, [&] { Combo_Click(i); }); });
    (i == 1 ? Combo1 : Combo2) = combo;
    std::array<QLabel*, 3>& range = RangeLabels(i);
    for (int k = 1; k <= 2; ++k) {
      range[k] = new QLabel(this);
      range[k]->setAlignment(Qt::AlignCenter);
      // The two labels span 240 to 1860 + 1380 = 3240, the same width as the list above them.
      twips::Place(range[k], k == 1 ? 240 : 1860, top + 540, 1380, 400);
      range[k]->hide();
    }
    Label3[i] = new QLabel(QStringLiteral("～"), this);
    Label3[i]->setAlignment(Qt::AlignCenter);
    twips::Place(Label3[i], 1620, top + 540, 240, 400);
    Label3[i]->hide();
  }

  Command1 = MakeButton(this, QStringLiteral("比較する"), QColor(255, 224, 192));
  twips::Place(Command1, 240, 3360, 3000, 540);
  connect(Command1, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command1_Click(); }); });
  Xls出力1 = MakeButton(this, QStringLiteral("XLS"), QColor(Qt::white));
  twips::Place(Xls出力1, 240, 4140, 720, 600);
  connect(Xls出力1, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Xls出力1_Click(); }); });
  Command2 = MakeButton(this, QStringLiteral("戻る"), QColor(192, 192, 255));
  twips::Place(Command2, kGridLeft + kGridWidth - 1320, 120, 1320, 450);
  connect(Command2, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command2_Click(); }); });

  VSFlexGrid1 = new FlexGrid(this);
  twips::Place(VSFlexGrid1, kGridLeft, kGridTop, kGridWidth, 7000);
  VSFlexGrid1->SetEditable(false);
  VSFlexGrid1->SetRows(1);
  VSFlexGrid1->SetCols(kCols);

  Text1 = new QLabel(QStringLiteral("比較する年月を選択してください。"), this);
  Text1->setAlignment(Qt::AlignCenter);
  Text1->setFrameShape(QFrame::Box);
  SetBackColor(Text1, QColor(192, 192, 255));
  Text1->setAutoFillBackground(true);
  SetFontSize(Text1, 14.25, true);
  twips::Place(Text1, kGridLeft + (kGridWidth - 6000) / 2, 2400, 6000, 720);
  Text1->hide();
}

Form5::~Form5() = default;

bool Form5::eventFilter(QObject* watched, QEvent* event) {
  // Enter in a list's text box chooses what was typed, as a choice from the list would.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    for (int i = 1; i <= 2; ++i) {
      if (watched != Combo(i) && watched != Combo(i)->lineEdit()) continue;
      // Key_Return is the main key and Key_Enter the one on the number pad.
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        HandleEvent(state_, [&] { Combo_Click(i); });
        // The key is used up here; passed on, it could make the list choose the month a second
        // time.
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Form5::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  IgnoreErrors([&] { Form_Resize(); });
}

// Fits the height of the grid to the window and leaves its other measures alone. Inside an MDI
// area the surrounding sub-window is measured. A window 9000 twips high with the grid at 660 gives
// 9000 - 660 - 700 = 7640.
void Form5::Form_Resize() {
  const QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget());
  const QSize size = outer ? outer->frameGeometry().size() : frameGeometry().size();
  const QRect now = twips::GeometryOf(VSFlexGrid1);
  const int height = twips::FromPixels(size.height()) - now.top() - kGridMargin;
  // A screen too small for the grid leaves it as it was.
  if (height <= 0) return;
  twips::Place(VSFlexGrid1, now.left(), now.top(), now.width(), height);
}

int Form5::ClosingDay() const {
  // The setting is read on each call, so a changed closing day counts from the next choice on.
  return ClosingDayNumber(state_.SettingValue(setting::kClosingDay));
}

// BuildMonthLists puts the same months into both lists, so reading Combo1 is enough.
std::vector<QString> Form5::ListedMonths() const {
  std::vector<QString> months;
  for (int k = 0; k < Combo1->count(); ++k) months.push_back(Combo1->itemText(k));
  return months;
}

void Form5::BuildMonthLists() {
  FlexGrid* entries = state_.controls.EntryList;
  if (!entries) throw RunTimeError(errnum::kInternal, QStringLiteral("EntryList"));
  // Newest first: the earliest work day is then the last row. The entry list stays in this order.
  entries->Sort(FlexGrid::SortOrder::kTextDescendingNoCase, item::k勤務日);
  const int last = entries->Rows() - 1;
  if (last < 1) throw RunTimeError(errnum::kTypeMismatch);
  const std::vector<QString> months = ComparisonMonths(entries->TextMatrix(last, item::k勤務日),
                                                       entries->TextMatrix(1, item::k勤務日));
  for (QComboBox* combo : {Combo1, Combo2}) {
    // Filling the list leaves its text as it was, with no item chosen yet.
    const QString text = combo->currentText();
    for (const QString& month : months) combo->addItem(month);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
  }
}

// Keeps the month and the range shown for it in step. The labels stay hidden until the first
// choice of their list.
void Form5::SetChosen(int index, const QString& month, const QString& start, const QString& end) {
  chosen_[std::size_t(index)] = month;
  std::array<QLabel*, 3>& range = RangeLabels(index);
  range[1]->setText(start);
  range[2]->setText(end);
  range[1]->show();
  range[2]->show();
}

void Form5::比較モード() {
  WithLocation(state_, k比較モードLocation, [&] {
    state_.ops.HideReportScreen();
    // The lists are filled just once; a second filling would add every month again.
    if (Combo1->count() == 0) BuildMonthLists();
    if (const auto months = PreselectedMonths(ListedMonths())) {
      const int closingDay = ClosingDay();
      const std::array<QString, 3> chosen = {QString(), months->first, months->second};
      for (int i = 1; i <= 2; ++i) {
        // Setting the index does not emit activated, so the range is worked out and stored here
        // instead of in TakeListText.
        Combo(i)->setCurrentIndex(Combo(i)->findText(chosen[std::size_t(i)]));
        Combo(i)->setEditText(chosen[std::size_t(i)]);
        const MonthRange range =
            ClosingMonthRange(*ReadMonthText(chosen[std::size_t(i)]), closingDay);
        SetChosen(i, chosen[std::size_t(i)], range.start, range.end);
      }
      CompareMonths();
    }
    state_.ops.ShowMonthComparison();
    // The prompt appears on every opening, also over a comparison just made, and Command1_Click
    // hides it.
    Text1->show();
    Text1->raise();
  });
}

void Form5::Combo_Click(int index) {
  TakeListText(index);
}

// Returns true when the month was taken. On a refusal chosen_ and the labels keep their former
// values, and a text that cannot be read as a month stays in the box to be corrected.
bool Form5::TakeListText(int index) {
  QComboBox* combo = Combo(index);
  const MonthChoice choice =
      ChooseListedMonth(combo->currentText(), ListedMonths(), ClosingDay(), index == 2);
  if (!choice.refusal.isEmpty()) {
    ShowText(state_, choice.refusal);
    // A month the list does not hold gives way to the month whose range the labels show.
    if (ReadMonthText(combo->currentText())) {
      const QString& chosen = chosen_[std::size_t(index)];
      combo->setEditText(chosen.isEmpty() ? kListPrompt : chosen);
    }
    return false;
  }
  // The box now reads exactly as chosen_ does, which is how Command1_Click knows that the list
  // needs no new check.
  combo->setEditText(choice.month);
  SetChosen(index, choice.month, choice.range.start, choice.range.end);
  Label3[index]->show();
  return true;
}

void Form5::Command1_Click() {
  Text1->hide();
  // The captions name the months whose ranges are compared: a list whose text was typed after
  // its last choice is chosen from now, or the comparison stops at its refusal.
  for (int i = 1; i <= 2; ++i) {
    // A list without a choice shows the prompt while chosen_ is empty, so it is checked too. A
    // refusal of list 1 returns before list 2 is looked at.
    if (Combo(i)->currentText() != chosen_[std::size_t(i)] && !TakeListText(i)) return;
  }
  CompareMonths();
}

void Form5::CompareMonths() {
  const FlexGrid* entries = state_.controls.EntryList;
  if (!entries) throw RunTimeError(errnum::kInternal, QStringLiteral("EntryList"));
  const MonthComparison c =
      BuildMonthComparison(entries->Store(), {Label1[1]->text(), Label1[2]->text()},
                           {Label2[1]->text(), Label2[2]->text()}, chosen_[1], chosen_[2]);
  // A refusal returns before the grid is cleared, so the last comparison stays on the screen.
  if (!c.refusal.isEmpty()) {
    ShowText(state_, c.refusal);
    return;
  }
  FlexGrid& grid = *VSFlexGrid1;
  grid.Clear();
  grid.SetRows(int(c.cells.size()));
  grid.SetCols(kCols);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  for (int r = 0; r < int(c.cells.size()); ++r) {
    for (int col = 0; col < kCols; ++col)
      grid.SetTextMatrix(r, col, c.cells[std::size_t(r)][std::size_t(col)]);
  }
  // levelRows and keyRows hold row numbers of cells, so they fit the grid unchanged, row 0 being
  // the heading.
  for (int r : c.levelRows) {
    grid.SetCellFontSize(r, 1, 12);
    grid.SetCellForeColor(r, 1, kComparisonLevelFore);
  }
  for (int r : c.keyRows) grid.SetCellAlignment(r, 0, Qt::AlignRight);
  // The common width comes first because it would overwrite the special ones. The sum is 700 +
  // 2500 + 4 * 1500 + 70 = 9270, within the grid's 9840.
  grid.SetAllColWidths(1500);
  grid.SetColWidth(0, 700);
  grid.SetColWidth(1, 2500);
  grid.SetColWidth(6, 70);
  grid.SetAllRowHeights(400);
  grid.SetRowHeight(0, 350);
  grid.SetCellAlignment(0, 1, 0, kCols - 1, Qt::AlignHCenter);
  // Row 1 exists only when the comparison has a row below the heading.
  if (grid.Rows() > 1) grid.SetCellAlignment(1, 2, 1, 3, Qt::AlignHCenter);
  for (int col = 2; col <= 5; ++col) grid.SetColAlignment(col, Qt::AlignRight);
  grid.SetTopRow(1);
}

void Form5::Command2_Click() {
  state_.ops.HideMonthComparison();
  state_.ops.ShowReportScreen();
}

void Form5::Xls出力1_Click() {
  WithLocation(state_, kXls出力Location, [&] {
    // The workbook is made from the grid, so it holds the last comparison shown, even if the lists
    // have been changed since.
    ExportAndOpenWorkbook(state_, *VSFlexGrid1, ComparisonWorkbookPath(state_));
  });
}

void InstallComparisonOperations(SharedState& state, Form5& form) {
  // The operation holds no owning pointer: once the form is gone, screen is null and opening does
  // nothing.
  QPointer<Form5> screen(&form);
  state.ops.OpenMonthComparison = [screen] {
    if (screen) screen->比較モード();
  };
}
