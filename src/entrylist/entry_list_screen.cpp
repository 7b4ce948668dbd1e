/*
 * Shows the user's entries in a grid under a search frame and hands a chosen entry over to the
 * registration screen. Signals and events reach the handlers through HandleEvent, and the handlers
 * work on the one grid: searching colours texts and hides rows, sorting moves rows, choosing
 * paints a row's background. A chosen entry is remembered by its file and record number, because
 * its row changes with each sort or reload. The grid is published in the shared state while the
 * screen lives, and a reload can also be started from there.
 */
#include "entrylist/entry_list_screen.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <climits>

#include "core/entry_items.h"
#include "core/guard.h"
#include "core/help_texts.h"
#include "core/messages.h"
#include "core/mouse_help.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "entrylist/entry_list.h"
#include "entrylist/entry_search.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "platform/widget_style.h"

namespace {

const QString kEmptyKeywordNotice = QStringLiteral("空白キーワード検索出来ません。");

}  // namespace

Form2::Form2(SharedState& state, QWidget* parent) : QWidget(parent), state_(state) {
  // Made first, as the controls below register their help texts with it.
  help_ = new ControlHelp(state_, this);
  SetFontFamily(this, QStringLiteral("Meiryo UI"));
  SetBackColor(this, kScreenBackground);
  // Moves over the background clear the help line.
  setMouseTracking(true);

  VSFlexGrid1 = new FlexGrid(this);
  // 15000 x 8000 is a starting size; Form_Resize fits the grid to the window.
  twips::Place(VSFlexGrid1, kEntryGridLeft, kEntryGridTop, 15000, 8000);
  // The grid raises its own MouseMove; it only must not reach the background.
  help_->AddText(VSFlexGrid1, HelpText(help::kSortAndTransferRows));
  VSFlexGrid1->setAttribute(Qt::WA_NoMousePropagation);
  connect(VSFlexGrid1, &FlexGrid::MouseMove, this, [this] {
    HandleEvent(state_, [&] { ShowMouseHelp(state_, MouseHelpText(VSFlexGrid1)); });
  });
  connect(VSFlexGrid1, &FlexGrid::MouseDown, this,
          [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
            HandleEvent(state_, [&] { VSFlexGrid1_MouseDown(button, modifiers); });
          });

  BuildSearchFrame();

  Command2 = MakeButton(this, QStringLiteral("勤務時間登録画面"), kPaleCyan);
  twips::Place(Command2, 9240, 180, 2640, 600);
  help_->Add(Command2, HelpText(help::kTransferRowToRegistration));
  connect(Command2, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command2_Click(); }); });

  Command9 = MakeButton(this, QStringLiteral("再読込"), kPaleCyan);
  twips::Place(Command9, 12120, 180, 1440, 600);
  help_->Add(Command9, HelpText(help::kReloadData));
  connect(Command9, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command9_Click(); }); });

  // One box serves both the loading notice and the empty-keyword notice. With no focus policy it
  // takes no keyboard focus by Tab or click while it is shown.
  Text3 = new QLineEdit(this);
  Text3->setReadOnly(true);
  Text3->setFocusPolicy(Qt::NoFocus);
  Text3->setAlignment(Qt::AlignCenter);
  SetFontSize(Text3, 12, true);
  SetBackColor(Text3, QColor(192, 192, 255));
  twips::Place(Text3, 3600, 3600, 6000, 600);
  Text3->hide();

  // Never shown: it keeps the position of the row last clicked, as text. Its first text "Label5"
  // does not start with a number, which HandOverRecord takes as no choice.
  Label5 = new QLabel(QStringLiteral("Label5"), this);
  twips::Place(Label5, 14000, 300, 900, 300);
  Label5->hide();

  state_.controls.EntryList = VSFlexGrid1;
}

Form2::~Form2() {
  // Cleared only while it still points to this grid, so that the entry of a screen built later is
  // not wiped when this one ends.
  if (state_.controls.EntryList == VSFlexGrid1) state_.controls.EntryList = nullptr;
}

// The controls are children of the frame, so their positions count from its corner. They stand 120
// twips apart: the box ends at 120 + 3600 = 3720 and the next button starts at 3840; the last ends
// at 8400, 120 short of the frame's 8520.
void Form2::BuildSearchFrame() {
  Frame16 = new QFrame(this);
  Frame16->setFrameShape(QFrame::StyledPanel);
  SetBackColor(Frame16, QColor(189, 215, 238));
  // Moves inside the frame belong to the frame, not to the screen's background.
  Frame16->setAttribute(Qt::WA_NoMousePropagation);
  twips::Place(Frame16, kEntryGridLeft, 120, 8520, 720);

  検索箱 = new QLineEdit(Frame16);
  SetBackColor(検索箱, QColor(255, 255, 0));
  twips::Place(検索箱, 120, 150, 3600, 420);
  help_->Add(検索箱, HelpText(help::kSearchKeywordBox));
  検索箱->installEventFilter(this);  // Enter and Esc

  全検索 = MakeButton(Frame16, QStringLiteral("全検索"), QColor(255, 224, 192));
  twips::Place(全検索, 3840, 120, 1440, 480);
  help_->Add(全検索, HelpText(help::kSearchAllData));

  絞込検索 = MakeButton(Frame16, QStringLiteral("絞込検索"), QColor(255, 192, 128));
  twips::Place(絞込検索, 5400, 120, 1440, 480);
  help_->Add(絞込検索, HelpText(help::kNarrowSearch));

  再表示2 = MakeButton(Frame16, QStringLiteral("再表示"), kPaleCyan);
  twips::Place(再表示2, 6960, 120, 1440, 480);
  help_->Add(再表示2, HelpText(help::kDiscardSearchResult));

  connect(全検索, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { 全検索_Click(); }); });
  connect(絞込検索, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { 絞込検索_Click(); }); });
  connect(再表示2, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { 再表示2_Click(); }); });
}

// Sees the search box's keys before the box does. A key that 検索箱_KeyPress uses ends here; the
// others go on to the box as normal typing. `used` starts as false, so without an answer from the
// handler the key is passed on too.
bool Form2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == 検索箱 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    bool used = false;
    HandleEvent(state_, [&] { used = 検索箱_KeyPress(key); });
    if (used) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void Form2::mouseMoveEvent(QMouseEvent* event) {
  HandleEvent(state_, [&] { ShowMouseHelp(state_, QString()); });
  QWidget::mouseMoveEvent(event);
}

void Form2::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  HandleEvent(state_, [&] { Form_Resize(); });
}

void Form2::Form_Resize() {
  // The grid ends a margin short of the screen's outer edges; a size it cannot take is skipped.
  const QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget());
  // Inside an MDI area the sub-window's outer frame is measured, otherwise the screen's own. Width
  // and height are then worked out apart, each starting from the present value: a window too
  // narrow for the grid still passes on its new height.
  const QSize size = outer ? outer->frameGeometry().size() : frameGeometry().size();
  const QRect now = twips::GeometryOf(VSFlexGrid1);
  int width = now.width();
  int height = now.height();
  IgnoreErrors([&] {
    const int w = twips::FromPixels(size.width()) - kEntryGridLeft - kEntryGridMargin;
    if (w >= 0) width = w;
  });
  IgnoreErrors([&] {
    const int h = twips::FromPixels(size.height()) - kEntryGridTop - kEntryGridMargin;
    if (h >= 0) height = h;
  });
  IgnoreErrors([&] { twips::Place(VSFlexGrid1, kEntryGridLeft, kEntryGridTop, width, height); });
}

// The `::` in the call picks the free function; without it this method would call itself. The
// chosen entry is followed after the load, since its record number is looked up in the rebuilt
// rows.
void Form2::LoadEntryList() {
  ::LoadEntryList(state_, *VSFlexGrid1, Text3);
  IgnoreErrors([&] { FollowChosenEntry(); });
}

void Form2::Command9_Click() {
  // The load shows every row again.
  LoadEntryList();
}

// ---------------------------------------------------------------------------------------------
// Search

QString Form2::CheckSearchKeyword() {
  // The test is made on the normalised text, so input that normalises to nothing counts as empty.
  // On "NG" the callers stop, and the marks and hidden rows of the last search stay as they are.
  SearchKeyword = NormalizeKeyword(検索箱->text());
  if (!SearchKeyword.isEmpty()) return QStringLiteral("OK");
  Text3->setText(kEmptyKeywordNotice);
  Text3->show();
  Text3->raise();
  WaitSeconds(state_, 0.5);
  Text3->hide();
  return QStringLiteral("NG");
}

// Only adds marks and hides rows, never takes either back; that lets the narrowing search build on
// the earlier one. With rows 1, 2 and 3 left by a first search, a second keyword found in rows 3
// and 5 hides 1 and 2, while 5 stays hidden: row 3 remains.
void Form2::MarkSearchHits() {
  SearchKeyword = NormalizeKeyword(検索箱->text());
  FlexGrid& list = *VSFlexGrid1;
  // One pass over the texts; the grid then takes the marks and the hidden rows in one step each.
  const std::vector<uint32_t> hits = FindSearchHits(list.Store(), SearchKeyword);
  list.SetCellForeColor(hits, PaletteColor(kPaletteLightRed));
  // A row with a hit keeps whatever hidden state earlier searches gave it.
  list.SetRowsHidden(RowsWithoutHits(hits), true);
}

// Starts afresh: all rows are shown and the old marks turned black before the new hits are marked.
// In the other order the new marks would be lost.
void Form2::全検索_Click() {
  if (CheckSearchKeyword() != QStringLiteral("OK")) return;
  FlexGrid& list = *VSFlexGrid1;
  list.ShowAllRows();
  // With the header row or the first column alone, the range would run from 1 back to 0.
  if (list.Rows() > 1 && list.Cols() > 1) {
    list.SetCellForeColor(1, 1, list.Rows() - 1, list.Cols() - 1, PaletteColor(kPaletteBlack));
  }
  MarkSearchHits();
}

// Rows hidden before stay hidden and earlier marks stay red, so the hits of several keywords can
// be seen together.
void Form2::絞込検索_Click() {
  if (CheckSearchKeyword() != QStringLiteral("OK")) return;
  MarkSearchHits();
}

// Drops the search result but not the keyword in the box; the row order and the chosen row's
// background stay too.
void Form2::再表示2_Click() {
  FlexGrid& list = *VSFlexGrid1;
  list.ShowAllRows();
  if (list.Rows() > 0 && list.Cols() > 0) {
    list.SetCellForeColor(0, 0, list.Rows() - 1, list.Cols() - 1, PaletteColor(kPaletteBlack));
  }
}

// True means the key is used up, and the event filter then keeps it from the box. Enter counts as
// used even when the keyword is empty.
bool Form2::検索箱_KeyPress(int key) {
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      全検索_Click();
      return true;
    case Qt::Key_Escape:
      検索箱->clear();
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Sorting and choosing a row

void Form2::VSFlexGrid1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  FlexGrid& list = *VSFlexGrid1;
  const int row = list.MouseRow();
  const int col = list.MouseCol();
  // A press outside the cells, or in a grid without a current cell, does nothing.
  if (row < 0 || col < 0 || list.Row() < 0 || list.Col() < 0) return;
  // The first header click of the run sorts ascending.
  if (SortDirection == 0) SortDirection = -1;
  if (button != Qt::LeftButton) return;
  if (row == 0) {
    SortByColumn(col);
    return;
  }
  // Header clicks have returned by now, so they sort even with one of these keys held.
  if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return;
  if (col >= 1) ChooseRow(row, col);
}

void Form2::SortByColumn(int col) {
  // One direction serves all columns and turns at each header click: -1 becomes 1, ascending, and
  // the next click on whichever column sorts descending. The caller must have replaced the initial
  // 0, which negation would leave at 0.
  FlexGrid& list = *VSFlexGrid1;
  // The grid is not hidden meanwhile: it repaints once, after the sort, in any case, and hiding
  // it inside its own mouse press would take the keyboard focus away from it.
  SortDirection = -SortDirection;
  const bool ascending = SortDirection == 1;
  list.Sort(
      ascending ? FlexGrid::SortOrder::kGenericAscending : FlexGrid::SortOrder::kGenericDescending,
      col);
  list.SetTextMatrix(0, 0, ascending ? QStringLiteral("▲") : QStringLiteral("▼"));
  // The header counts as a row, so a list of up to nine entries keeps its scroll position.
  if (list.Rows() > 10) list.SetTopRow(1);
}

// Paints the data cells white and then the one row cyan. A row outside the data, such as -1, just
// removes the old paint. Only the background changes, so the search marks, which are text colours,
// stay visible.
void Form2::PaintChosenRow(int row) {
  FlexGrid& list = *VSFlexGrid1;
  const int lastRow = list.Rows() - 1;
  const int lastCol = list.Cols() - 1;
  if (lastRow < 1 || lastCol < 1) return;
  list.SetCellBackColor(1, 1, lastRow, lastCol, PaletteColor(kPaletteBrightWhite));
  if (row >= 1 && row <= lastRow) {
    list.SetCellBackColor(row, 1, row, lastCol, PaletteColor(kPaletteLightCyan));
  }
}

// The clicked cell's text goes into the search box, ready as the next keyword. The label keeps the
// position at the click, while `chosen_` keeps what identifies the entry after a sort.
void Form2::ChooseRow(int row, int col) {
  FlexGrid& list = *VSFlexGrid1;
  PaintChosenRow(row);
  Label5->setText(QString::number(row));
  検索箱->setText(list.TextMatrix(row, col));
  chosen_ = ChosenEntry{MainDataPath(state_),
                        list.Cols() > item::kRec8 ? list.TextMatrix(row, item::kRec8) : QString()};
}

// The file is compared first because record numbers start again in each file: record 5 of another
// user is another entry. Row -1 ends the choice and clears its paint.
void Form2::FollowChosenEntry() {
  if (!chosen_) return;
  // Another user's list, or a list without the entry: nothing stays chosen.
  const int row = chosen_->file == MainDataPath(state_)
                      ? RowOfRecord(VSFlexGrid1->Store(), chosen_->recordNo)
                      : -1;
  if (row < 1) chosen_.reset();
  PaintChosenRow(row);
}

// ---------------------------------------------------------------------------------------------
// Hand-over

int32_t Form2::HandOverRecord() const {
  const FlexGrid& list = *VSFlexGrid1;
  // A label text that is no number reads as 0: no row chosen.
  if (LeadingValue(Label5->text()) < 1 || list.Rows() <= 1 || list.Cols() <= item::kRec8) {
    return 0;
  }
  int row = -1;
  if (chosen_) {
    // The chosen entry wherever it stands now; not in this list, nothing is handed over rather
    // than another entry.
    if (chosen_->file == MainDataPath(state_)) {
      row = RowOfRecord(list.Store(), chosen_->recordNo);
    }
  } else {
    // Compared before the conversion, so a number too large for the list, or for an int, never
    // reaches the cast.
    const double position = LeadingValue(Label5->text());
    if (position < list.Rows()) row = int(position);
  }
  if (row < 1) return 0;
  // Rows without a record number (start-up's padding) hand nothing over.
  bool ok = false;
  // An empty cell fails the conversion and gives 0. The upper limit keeps the cast from changing
  // the number.
  const qlonglong record = list.TextMatrix(row, item::kRec8).toLongLong(&ok);
  return ok && record >= 1 && record <= INT32_MAX ? int32_t(record) : 0;
}

// The registration screen is opened even when no row is chosen, and before the entry is passed on,
// so that it is there to show it.
void Form2::Command2_Click() {
  state_.ops.OpenRegistrationForEntry();
  const int32_t record = HandOverRecord();
  if (record < 1) return;
  state_.ops.ShowEntryFromList(record);
}

// The operation can outlive the screen. The QPointer turns null when the form is destroyed, and a
// later call then does nothing.
void InstallEntryListOperations(SharedState& state, Form2& form) {
  QPointer<Form2> screen(&form);
  state.ops.LoadEntryList = [screen] {
    if (screen) screen->LoadEntryList();
  };
}
