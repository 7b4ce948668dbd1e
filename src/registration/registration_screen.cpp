#include "registration/registration_screen.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/guard.h"
#include "core/help_texts.h"
#include "core/messages.h"
#include "core/mouse_help.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "keywords/keyword_panel.h"
#include "platform/clock_timer.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "registration/calendar_panel.h"
#include "registration/choice_list.h"
#include "registration/day_clock.h"
#include "registration/entry_grid_editing.h"
#include "registration/entry_hand_over.h"
#include "registration/entry_save.h"
#include "registration/show_entry.h"
#include "registration/time_picker_panel.h"

namespace {

const QColor kPeach{255, 224, 192};
const QColor kOrange{255, 192, 128};

QLabel* MakeLabel(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  return label;
}

// Header labels 1..4: lefts, widths and colours.
struct HeaderValue {
  // Positions and widths are in twips, as twips::Place takes them.
  int left;
  int width;
  QColor colour;
};
// Element 0 is a placeholder, so an index here is the index in Label8: 1 work day, 2 start, 3 end,
// 4 working time. BuildEntryPanel reads 1 to 4 only.
const HeaderValue kHeaderValues[5] = {
    {0, 0, QColor()},         {120, 1515, QColor(166, 201, 231)},
    {1980, 975, kPaleYellow}, {3300, 975, kPaleCyan},
    {4620, 975, kPaleGreen},
};

// The range test relies on the item numbers from k提出納期 to k完了フラグ being consecutive choice rows. An
// item inserted between them takes the choice colour too; rows that meet neither test get the
// plain entry colour.
QColor EntryRowBackColour(int row) {
  if (row >= item::k提出納期 && row <= item::k完了フラグ) return kChoiceRowColour;
  if (row == item::k会社用備考 || row == item::k個人用備考) return kRemarkRowColour;
  return kEntryRowColour;
}

}  // namespace

QLabel* MakeBorderedLabel(QWidget* parent, const QString& text, const QColor& background) {
  QLabel* label = MakeLabel(parent, text);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  SetBackColor(label, background);
  return label;
}

// ---------------------------------------------------------------------------------------------
// The screen

Form1::Form1(SharedState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setWindowTitle(QStringLiteral("勤務時間登録"));
  // Has to come before the Build steps, which register their controls with help_.
  help_ = new ControlHelp(state_, this);
  SetFontFamily(this, QStringLiteral("Meiryo UI"));
  SetFontSize(this, 9.75);
  SetBackColor(this, kScreenBackground);
  // Moves over the background clear the help line.
  setMouseTracking(true);
  // The widget is still hidden, so Qt holds the resize event back until just before the first
  // show. By then the panels that Form_Resize reaches through its pointers exist.
  resize(twips::ToPixels(26850), twips::ToPixels(12675));

  // Qt stacks later siblings above earlier ones, so the order here also decides what covers what.
  // ConnectHandlers uses the buttons and grids at once and AttachScreen is given their pointers,
  // so both must stay after the Build steps.
  BuildEntryStrip();
  BuildKeywordPanel();
  BuildEntryPanel();
  BuildTimePickerPanel();
  BuildCalendarPanel();
  BuildNotices();
  ConnectHandlers();
  ConnectEntryGridEditing();
  Frame1->AttachScreen({Frame2, Frame7, Frame5, Frame6, VSFlexGrid7, VSFlexGrid2});
}

void InstallRegistrationOperations(SharedState& state, Form1& form) {
  // The operation is stored in the shared state and may be called after the screen is gone.
  // QPointer turns null when the form is destroyed, and the call then does nothing.
  QPointer<Form1> screen(&form);
  state.ops.SetEntryCounter = [screen](const QString& text) {
    if (screen) screen->Label7->setText(text);
  };
  InstallEntryHandOverOperations(state, form);
}

Form1::~Form1() = default;

void Form1::BuildEntryStrip() {
  Frame7 = MakeFrame(this, kPanelBlue);
  twips::Place(Frame7, 5520, 0, 9195, 585);
  help_->Add(Frame7, kClearHelp);

  // The array index is what ConnectHandlers passes on: Command9_Click takes 1 as "continue the
  // shown entry" and 2 as "start now". Element 0 gets no button.
  Command9[1] = MakeButton(Frame7, QStringLiteral("表示の続きを登録する"), kPaleCyan);
  twips::Place(Command9[1], 120, 90, 1935, 435);
  help_->Add(Command9[1], HelpText(help::kAddAfterShownEnd));
  Command9[2] = MakeButton(Frame7, QStringLiteral("現在を登録する"), kPaleCyan);
  twips::Place(Command9[2], 2100, 90, 1635, 435);
  help_->Add(Command9[2], HelpText(help::kStartNow));

  Command16[1] = MakeButton(Frame7, QStringLiteral("▲"), kPaleCyan);
  twips::Place(Command16[1], 3780, 90, 495, 435);
  Command16[2] = MakeButton(Frame7, QStringLiteral("▼"), kPaleCyan);
  twips::Place(Command16[2], 4320, 90, 495, 435);
  help_->Add(Command16[1], HelpText(help::kShowRecordedData));
  help_->Add(Command16[2], HelpText(help::kShowRecordedData));

  Label7 = MakeLabel(Frame7, QStringLiteral("2000/2000"));
  Label7->setAlignment(Qt::AlignCenter);
  twips::Place(Label7, 4800, 180, 1275, 255);
  KeepMovesToItself(Label7);

  Label11 = MakeLabel(Frame7, QStringLiteral("0"));
  Label11->setAlignment(Qt::AlignCenter);
  SetForeColor(Label11, QColor(255, 0, 0));
  twips::Place(Label11, 6360, 120, 495, 255);
  Label11->hide();
  KeepMovesToItself(Label11);

  Command20 = MakeButton(Frame7, QStringLiteral("日付ごとコピー"), kPaleCyan);
  twips::Place(Command20, 7740, 120, 1335, 435);
  help_->Add(Command20, HelpText(help::kCopyToChosenDate));
}

void Form1::BuildKeywordPanel() {
  // The panel gets a callback instead of help_ itself, so its own controls register their help
  // texts with this screen's ControlHelp.
  Frame1 = new KeywordPanel(
      state_, *this, [this](QWidget* control, const QString& text) { help_->Add(control, text); });
  help_->Add(Frame1, kClearHelp);
  // Its help follows its caption, which switches between the two column sets.
  help_->Add(Frame1->Command19, [this] {
    return Frame1->Command19->text() == QStringLiteral("全列表示")
               ? HelpText(help::kShowHiddenColumns)
               : HelpText(help::kShowNoktaColumnsOnly);
  });
}

void Form1::BuildEntryPanel() {
  Frame2 = MakeFrame(this, kScreenBackground);
  twips::Place(Frame2, 5520, 630, 9225, 7515);
  help_->Add(Frame2, kClearHelp);

  static const char* const kCaptions[] = {"勤務日", "開始時刻", "終了時刻", "勤務時間"};
  static const int kLefts[] = {150, 2070, 3360, 4710};
  static const int kWidths[] = {735, 1095, 855, 855};
  // Captions count from 0 and value labels from 1: Label1[0] 勤務日 stands above Label8[1], and
  // Label1[3] 勤務時間 above Label8[4].
  for (int i = 0; i <= 3; ++i) {
    QLabel* label = MakeLabel(Frame2, QString::fromUtf8(kCaptions[i]));
    SetFontSize(label, 9);
    SetForeColor(label, QColor(Qt::black));
    twips::Place(label, kLefts[i], 120, kWidths[i], 195);
    KeepMovesToItself(label);
    Label1[std::size_t(i)] = label;
  }

  static const int kLabel8Help[] = {help::kNone, help::kWorkDayFromCalendar,
                                    help::kStartTimeFromList, help::kEndTimeFromList,
                                    help::kWorkHoursComputed};
  for (int i = 1; i <= 4; ++i) {
    const HeaderValue& v = kHeaderValues[i];
    QLabel* label = MakeBorderedLabel(Frame2, QString(), v.colour);
    SetFontSize(label, 11.25);
    twips::Place(label, v.left, 390, v.width, 315);
    help_->Add(label, HelpText(kLabel8Help[i]));
    label->installEventFilter(this);  // a click opens or closes its panel
    Label8[std::size_t(i)] = label;
  }

  // Square i stands just right of header label i: label 1 ends at 120 + 1515 = 1635 and square 1
  // begins at 1710. A click on either passes i to TogglePickerPanel. The working time, label 4,
  // has no square.
  static const int kSquareLefts[] = {0, 1710, 3030, 4350};
  for (int i = 1; i <= 3; ++i) {
    QPushButton* button = MakeButton(Frame2, QStringLiteral("□"), kPeach);
    SetFontSize(button, 8.25, true);
    twips::Place(button, kSquareLefts[i], 360, 255, 435);
    KeepMovesToItself(button);
    Command12[std::size_t(i)] = button;
  }

  Command8 = MakeButton(Frame2, QStringLiteral("当日一括表示"), kPaleCyan);
  twips::Place(Command8, 5760, 240, 1335, 495);
  help_->Add(Command8, HelpText(help::kShowWholeWorkDay));
  Command10[2] = MakeButton(Frame2, QStringLiteral("修正保存"), kPeach);
  twips::Place(Command10[2], 7155, 240, 945, 495);
  help_->Add(Command10[2], HelpText(help::kSaveChanges));
  Command10[1] = MakeButton(Frame2, QStringLiteral("新規登録"), kOrange);
  twips::Place(Command10[1], 8160, 240, 945, 495);
  help_->Add(Command10[1], HelpText(help::kSaveAsNew));

  VSFlexGrid2 = new FlexGrid(Frame2);
  SetFontSize(VSFlexGrid2, 9.75);
  twips::Place(VSFlexGrid2, 150, 840, 6765, 5985);
  VSFlexGrid2->SetRows(21);
  VSFlexGrid2->SetCols(3);
  // The value column takes what the row number and item name columns leave.
  VSFlexGrid2->SetColWidth(2, 4300);
  KeepMovesToItself(VSFlexGrid2);

  List1 = new ChoiceList(VSFlexGrid2);
  KeepMovesToItself(List1);

  Label9 = MakeLabel(Frame2, QString());
  twips::Place(Label9, 7560, 840, 975, 315);
  KeepMovesToItself(Label9);

  VSFlexGrid3 = new FlexGrid(Frame2);
  twips::Place(VSFlexGrid3, 7000, 1170, 2085, 6195);
  help_->AddText(VSFlexGrid3, HelpText(help::kWorkDayTimeline));
  KeepMovesToItself(VSFlexGrid3);

  Frame4 = MakeFrame(Frame2, kScreenBackground);
  twips::Place(Frame4, 180, 6840, 6735, 555);
  KeepMovesToItself(Frame4);
  static const char* const kSets[] = {"全項目表示", "項目表示1", "項目表示2", "項目表示3",
                                      "項目表示4"};
  for (int i = 1; i <= 5; ++i) {
    QPushButton* button = MakeButton(Frame4, QString::fromUtf8(kSets[i - 1]), kPaleYellow);
    // The five buttons join without a gap, each step being one button width: button 3 starts at
    // 120 + 2 × 1305 = 2730.
    twips::Place(button, 120 + (i - 1) * 1305, 120, 1305, 375);
    help_->Add(button, HelpText(help::kShowChosenColumns));
    Command11[std::size_t(i)] = button;
  }
}

void Form1::BuildTimePickerPanel() {
  Frame6 = new TimePickerPanel(state_, *this);
}

void Form1::BuildCalendarPanel() {
  Frame5 = new CalendarPanel(state_, *this);
  help_->Add(Frame5, kClearHelp);
}

void Form1::BuildNotices() {
  VSFlexGrid7 = new FlexGrid(this);
  twips::Place(VSFlexGrid7, 15120, 2130, 2295, 2265);
  KeepMovesToItself(VSFlexGrid7);

  Label10 = MakeLabel(this, QStringLiteral("時間帯は各種設定で変更可"));
  twips::Place(Label10, 15120, 4440, 2475, 255);
  KeepMovesToItself(Label10);

  // Made after Frame2 and with the same parent, so the banner lies over the entry panel, where its
  // position puts it. It stays hidden until FlashEntryWarning shows it.
  Text6 = new WarningBanner(this);
  SetBackColor(Text6, QColor(192, 0, 0));
  SetForeColor(Text6, QColor(Qt::white));
  Text6->setText(QStringLiteral("入力値不適切です。"));
  SetFontSize(Text6, 14.25);
  twips::Place(Text6, 5880, 2880, 7425, kWarningBannerHeight);
  Text6->hide();
  KeepMovesToItself(Text6);

  Timer1 = new ClockTimer(state_.Clock(), this);
}

void Form1::ConnectHandlers() {
  // The outer lambdas copy i, because the loop is long over when a click arrives. The inner ones
  // capture by reference, which holds as long as HandleEvent runs them before it returns.
  for (int i = 1; i <= 5; ++i) {
    connect(Command11[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { HandleEvent(state_, [&] { Command11_Click(i); }); });
  }
  for (int i = 1; i <= 2; ++i) {
    connect(Command16[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { HandleEvent(state_, [&] { Command16_Click(i); }); });
    connect(Command9[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { HandleEvent(state_, [&] { Command9_Click(i); }); });
  }
  for (int i = 1; i <= 3; ++i) {
    connect(Command12[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { HandleEvent(state_, [&] { TogglePickerPanel(i); }); });
  }
  // 新規登録 (1) and 修正保存 (2) pass their index as the save mode.
  const int16_t modes[] = {0, kSaveNew, kSaveCorrection};
  for (int i = 1; i <= 2; ++i) {
    connect(Command10[std::size_t(i)], &QPushButton::clicked, this, [this, mode = modes[i]] {
      HandleEvent(state_, [&] { SaveEntry(state_, SaveControls(), mode); });
    });
  }
  connect(Command20, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command20_Click(); }); });
  connect(Command8, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command8_Click(); }); });
  // The signal is used without a cell, so the row under the mouse is asked from the grid when the
  // handler runs.
  connect(VSFlexGrid3, &FlexGrid::Click, this,
          [this] { HandleEvent(state_, [&] { VSFlexGrid3_Click(VSFlexGrid3->MouseRow()); }); });
  connect(VSFlexGrid3, &FlexGrid::MouseMove, this, [this] {
    HandleEvent(state_,
                [&] { VSFlexGrid3_MouseMove(VSFlexGrid3->MouseRow(), VSFlexGrid3->MouseCol()); });
  });
}

// Hands the save the widgets and screen actions it needs, so the save and the overlap check work
// without knowing Form1. The callbacks hold `this` and the struct holds plain pointers, so it must
// not outlive the screen; it is built afresh for each click. The `::` picks the free functions
// that take the state and the widget or screen as arguments.
EntryControls Form1::SaveControls() {
  EntryControls c;
  for (int i = 1; i <= 4; ++i) c.Label8[std::size_t(i)] = Label8[std::size_t(i)];
  c.VSFlexGrid2 = VSFlexGrid2;
  c.VSFlexGrid3 = VSFlexGrid3;
  c.修正保存 = Command10[2];
  c.ShowEntryRecord = [this] { ::ShowEntryRecord(state_, *this); };
  c.PaintDayClock = [this](int day) { ::PaintDayClock(state_, *VSFlexGrid3, day); };
  c.FlashEntryWarning = [this](const QString& text, int row) { FlashEntryWarning(text, row); };
  return c;
}

// ---- mouse help ----

void Form1::KeepMovesToItself(QWidget* control) {
  // Qt passes a mouse event that a widget leaves unhandled on to its parent. Without this
  // attribute a move over the control would count as a move over the panel or form behind it and
  // could replace or clear the help line.
  control->setAttribute(Qt::WA_NoMousePropagation);
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  // The null in front lets the labels keep their numbers 1 to 4 and leaves 0 to mean that no
  // header was clicked. The event still goes to the base class afterwards, so the label gets it as
  // usual.
  const std::array<QWidget*, 5> headers{nullptr, Label8[1], Label8[2], Label8[3], Label8[4]};
  if (const int i = ClickedIndex(watched, event, headers.data(), int(headers.size()))) {
    HandleEvent(state_, [&] { TogglePickerPanel(i); });
  }
  return QWidget::eventFilter(watched, event);
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
  HandleEvent(state_, [&] { ShowMouseHelp(state_, kClearHelp); });
  QWidget::mouseMoveEvent(event);
}

// ---- resize ----

void Form1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  HandleEvent(state_, [&] { Form_Resize(); });
}

void Form1::Form_Resize() {
  // Each step on its own: one that cannot be done (a negative height) is skipped.
  const QWidget* outer = qobject_cast<QMdiSubWindow*>(parentWidget());
  const int height = outer ? outer->frameGeometry().height() : frameGeometry().height();
  int diff = 0;
  IgnoreErrors([&] { diff = height - (Frame1->y() + Frame1->height()) - twips::ToPixels(430); });
  QWidget* const growing[] = {Frame1, Frame2, Frame1->VSFlexGrid1, VSFlexGrid2, VSFlexGrid3};
  for (QWidget* widget : growing) {
    IgnoreErrors([&] {
      const int h = widget->height() + diff;
      if (h < 0) throw RunTimeError(errnum::kInvalidCall, QStringLiteral("height %1").arg(h));
      widget->resize(widget->width(), h);
    });
  }
  IgnoreErrors([&] {
    const int top = Frame1->height() - twips::ToPixels(645);
    if (top < 0) throw RunTimeError(errnum::kInvalidCall, QStringLiteral("Frame4 top %1").arg(top));
    Frame4->move(Frame4->x(), top);
  });
}

// ---- warnings ----

void Form1::FlashEntryWarning(const QString& text, int row) {
  FlexGrid& grid = *VSFlexGrid2;
  // The cell's own colour is read before it turns red and put back at the end. The cell is red for
  // 0.7 seconds in all, the banner shows for the 0.5 in the middle, and the caller goes on only
  // after that.
  const QColor before = grid.CellBackColor(row, entryrow::kValueCol);
  grid.SetCellBackColor(row, entryrow::kValueCol, PaletteColor(kPaletteLightRed));
  WaitSeconds(state_, 0.1);
  Text6->ShowWhole(text, twips::ToPixels(kWarningBannerHeight));
  WaitSeconds(state_, 0.5);
  Text6->hide();
  WaitSeconds(state_, 0.1);
  grid.SetCellBackColor(row, entryrow::kValueCol, before);
}

// ---- display sets ----

void Form1::Command11_Click(int index) {
  if (index < 1 || index > 5) return;
  // Resetting all five first means the former choice need not be remembered.
  for (int i = 1; i <= 5; ++i) SetBackColor(Command11[std::size_t(i)], state_.ColorLightYellow);
  SetBackColor(Command11[std::size_t(index)], PaletteColor(kPaletteLightCyan));

  FlexGrid& grid = *VSFlexGrid2;
  // Brings back the rows the former set had hidden. Without a settings grid the display stays like
  // this, with every row shown.
  grid.ShowAllRows();
  if (index == 1) {
    // 全項目 shows every item but the record number, whatever the marks of set 1 say.
    grid.SetRowHidden(item::kRec8, true);
    return;
  }
  // The marks are read at every click, so an edit on the settings screen acts before it is saved.
  const FlexGrid* marks = state_.controls.DisplayItemGrid;
  if (!marks) return;
  for (int r = 1; r <= kEntryItemCount; ++r) {
    // Column `index` of the settings grid holds the marks of that set, and row r belongs to item
    // r. Any text but spaces shows the row; an empty cell hides it.
    grid.SetRowHidden(r, TrimSpaces(marks->TextMatrix(r, index)).isEmpty());
  }
}

// ---------------------------------------------------------------------------------------------
// Set-up and opening

void SetupEntryDetailGrid(SharedState& state, Form1& form) {
  FlexGrid& grid = *form.VSFlexGrid2;
  const int v = entryrow::kValueCol;
  // One row more than there are items, for the heading: row r then is item r, which the item
  // constants used as row numbers depend on.
  grid.SetRows(kEntryItemCount + 1);
  grid.SetTextMatrix(0, 1, QStringLiteral("項目"));
  grid.SetTextMatrix(0, v, QStringLiteral("内容"));
  grid.SetTextMatrix(item::k社員番号, v, state.CurrentEmployeeNo);
  for (int r = 1; r <= kEntryItemCount; ++r)
    grid.SetCellBackColor(r, 1, r, v, EntryRowBackColour(r));
  grid.SetCols(3);
  const auto& names = EntryItemNames();
  for (int r = 1; r <= kEntryItemCount; ++r) {
    grid.SetTextMatrix(r, 0, QString::number(r));
    grid.SetTextMatrix(r, 1, names[std::size_t(r)]);
  }
  grid.SetColWidth(0, 400);
  grid.SetColWidth(1, 1700);
  // Sets every row, so the two taller rows must follow it or they would lose their height.
  grid.SetAllRowHeights(350);
  grid.SetRowHeight(item::k完了フラグ, 650);
  grid.SetRowHeight(item::k会社用備考, 650);
  grid.SetCellAlignment(0, 1, 0, v, Qt::AlignHCenter);
  LimitTypingToOwnRows(grid);
  grid.SetColAlignment(1, Qt::AlignRight);
  grid.SetColAlignment(v, Qt::AlignLeft);
}

void OpenRegistrationScreen(SharedState& state, Form1& form) {
  // The form may sit in an MDI window, which is then maximised, made active and raised, or stand
  // on its own, where showing it is enough.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget())) {
    form.show();
    sub->showMaximized();
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    sub->raise();
  } else {
    form.show();
  }
  if (state.KeywordKind == 1) {
    FlexGrid& keywords = *form.Frame1->VSFlexGrid1;
    // With KeywordKind 1, only columns 0 and 3 keep their visibility; the loop starts at 1 and
    // leaves 3 out.
    for (int c = 1; c < keywords.Cols(); ++c) {
      if (c != 3) keywords.SetColHidden(c, true);
    }
  }
  form.Frame1->Command4->hide();
  form.Frame1->Command2->hide();
}

// ---------------------------------------------------------------------------------------------
// Start-up's steps

void ColourKeywordKindButtons(SharedState& state, Form1& form) {
  form.Frame1->ColourKindButtons();
}

void ApplyStartupDisplaySet(SharedState& state, Form1& form) {
  // The setting is text: " 3 " gives set 3, while an empty text, "abc" or "9" gives set 1. The
  // limit also matters below, where the choice serves as a grid column and as an index into
  // Command11.
  bool ok = false;
  int choice = state.DisplaySetChoice.trimmed().toInt(&ok);
  if (!ok || choice < 1 || choice > 5) choice = 1;

  FlexGrid& grid = *form.VSFlexGrid2;
  if (choice == 1) {
    grid.ShowAllRows();
  } else if (const FlexGrid* marks = state.controls.DisplayItemGrid) {
    // Stops at the shorter of the two grids, so no row is asked for that one of them lacks. Row 0
    // is the heading and is left alone.
    const int last = std::min(marks->Rows() - 1, grid.Rows() - 1);
    for (int r = 1; r <= last; ++r) {
      // Only a cell that is exactly ○ shows its row.
      grid.SetRowHidden(r, marks->TextMatrix(r, choice) != QStringLiteral("○"));
    }
  }
  for (int i = 1; i <= 5; ++i) SetBackColor(form.Command11[std::size_t(i)], state.ColorLightYellow);
  SetBackColor(form.Command11[std::size_t(choice)], PaletteColor(kPaletteLightCyan));
}

void PresetStartTime(SharedState& state, Form1& form) {
  // The clock is read once, so date and time belong to the same moment even when midnight passes
  // during the call.
  const QDateTime now = state.Clock().Now();
  form.Label8[1]->setText(DateText(now.date()));
  form.Label8[2]->setText(FloorToQuarterHour(state, now.time().toString(QStringLiteral("hh:mm"))));
  // An end or working time from before would belong to another start, so both are emptied and the
  // end has to be picked again.
  form.Label8[3]->clear();
  form.Label8[4]->clear();
}

namespace {

// Setting 16 as start-up reads it: 2 continues the newest entry; any other value, also one a
// hand-edited settings file holds, is 1, the current quarter hour.
bool StartsAfterNewestEntry(const SharedState& state) {
  bool ok = false;
  const int mode = state.StartTimeMode.trimmed().toInt(&ok);
  return ok && mode == 2;
}

// The end of a listed entry as the registration screen shows it. The list writes an end at
// midnight as 00:00, where otherwise only an entry that takes no time can end.
QString ListedEndText(const FlexGrid& list, int row) {
  const QString end = list.TextMatrix(row, item::k終了時刻).trimmed();
  const QString work = list.TextMatrix(row, item::k勤務時間).trimmed();
  // An entry from 22:00 to midnight is listed with end 00:00 and two hours of work, and becomes
  // 24:00, which ContinueAfter turns into 00:00 of the next day. Left as 00:00, the next entry
  // would start at the beginning of the same day. An entry with no working time really ends at
  // 00:00 and keeps it.
  if (end == TimeOfDayText(0) && work != WorkingTimeText(0)) return EndTimeText(24 * 60);
  return end;
}

}  // namespace

void PresetStartupStart(SharedState& state, Form1& form, int selectedRow) {
  const FlexGrid* list = state.controls.EntryList;
  // The list is tested for null before its rows are asked for, and the column test covers both
  // columns read below. If one condition fails, the start falls back to the current time.
  if (StartsAfterNewestEntry(state) && list && selectedRow >= 1 && selectedRow < list->Rows() &&
      item::k勤務時間 < list->Cols()) {
    const QString day = list->TextMatrix(selectedRow, item::k勤務日).trimmed();
    const QString end = ListedEndText(*list, selectedRow);
    // The day must survive the way from text to day number and back unchanged, so a day the
    // calendar lacks, or one written in another form, does not reach the header. The same goes for
    // a 24:00 end on the last day, for which ContinueAfter gives a refusal.
    const std::optional<QDate> date = ReadDateText(day);
    const Continuation next = ContinueAfter(day, end);
    // A start the header cannot show (no end, a day outside the calendar) gives way to now.
    if (date && DayNumberToDate(DayNumberOf(*date)) == day && !end.isEmpty() &&
        next.refusal == Continuation::Refusal::kNone && ReadTimeOfDay(next.start)) {
      form.Label8[1]->setText(next.day);
      form.Label8[2]->setText(next.start);
      form.Label8[3]->clear();
      form.Label8[4]->clear();
      return;
    }
  }
  PresetStartTime(state, form);
}

QDate PresetDay(SharedState& state, const Form1& form) {
  // Reads what the presets above wrote to the header, so it has to run after them. A text that is
  // no date gives today.
  const std::optional<QDate> day = ReadDateText(form.Label8[1]->text().trimmed());
  return day ? *day : state.Clock().Today();
}

void PresetEntryFromList(SharedState& state, Form1& form, int selectedRow) {
  FlexGrid& grid = *form.VSFlexGrid2;
  const FlexGrid* list = state.controls.EntryList;
  // Row 0 of the list is its heading, so a selected row below 1 means no entry. Then, or without a
  // list, the rows are emptied rather than left with old contents.
  const bool listed = list && selectedRow >= 1 && selectedRow < list->Rows();
  for (int i = 1; i <= kEntryItemCount; ++i) {
    QString text;
    // List column i and detail row i are the same item. An item the list has no column for stays
    // empty.
    if (listed && i < list->Cols()) text = list->TextMatrix(selectedRow, i);
    grid.SetTextMatrix(i, entryrow::kValueCol, text);
  }
  // Without times and record number the entry is saved as a new one.
  for (int row : {item::k開始時刻, item::k終了時刻, item::k勤務時間, item::kRec8}) {
    grid.SetTextMatrix(row, entryrow::kValueCol, QString());
  }
}

void PlaceStartupPanels(Form1& form) {
  twips::Place(form.Frame5, 5000, 1700, 3375, 4275);
  twips::Place(form.Frame6, 6360, 1350, 5415, 3285);
  twips::Place(form.Frame1->Text2, 8500, 1600, 6375, 2745);
}

void EnableCorrectionSave(SharedState& state, Form1& form) {
  // A correction rewrites an existing record, so its button is off while MainCount is 0. The state
  // is set once per call and does not follow later changes of the count.
  form.Command10[2]->setEnabled(state.MainCount > 0);
}

void SetupKeywordGridMerging(Form1& form) {
  FlexGrid& keywords = *form.Frame1->VSFlexGrid1;
  keywords.SetMergeCells(FlexGrid::MergeMode::kFree);
  // The merge mode alone is not enough: each column is switched on separately. The second test
  // keeps the loop inside a grid with fewer columns.
  for (int c = 1; c <= 3 && c < keywords.Cols(); ++c) keywords.SetMergeCol(c, true);
}

void FillWorkHoursTable(SharedState& state, Form1& form) {
  struct Band {
    const char* name;
    int setting;
    QColor colour;
  };
  // The rows follow the order of the working day, and the two ends of one span share a colour:
  // start and end of work, of core time and of the lunch break.
  static const Band kBands[] = {
      {"始業時間", setting::kWorkStart, kWorkHoursBand},
      {"コアタイム開始", setting::kCoreStart, kCoreTimeBand},
      {"昼休開始", setting::kLunchStart, kLunchBand},
      {"昼休終了", setting::kLunchEnd, kLunchBand},
      {"コアタイム終了", setting::kCoreEnd, kCoreTimeBand},
      {"終業時間", setting::kWorkEnd, kWorkHoursBand},
  };
  FlexGrid& table = *form.VSFlexGrid7;
  table.SetFixedCols(0);
  table.SetCols(2);
  table.SetRows(7);
  table.SetFixedRows(1);
  table.SetTextMatrix(0, 0, QStringLiteral("時間"));
  table.SetTextMatrix(0, 1, QStringLiteral("勤務時間"));
  // Row 0 is the heading, so row r shows band r − 1. The table's 7 rows are this heading and the
  // six bands; a further band needs both numbers raised.
  for (int r = 1; r <= 6; ++r) {
    const Band& band = kBands[r - 1];
    table.SetTextMatrix(r, 0, QString::fromUtf8(band.name));
    // The setting is copied as text at this moment, so the table shows a later change only after
    // another call.
    table.SetTextMatrix(r, 1, state.SettingValue(band.setting));
    table.SetCellBackColor(r, 0, r, 1, band.colour);
  }
  // The grid is 2295 twips wide, so 1300 for the names leaves less than 995 for the times once the
  // border is off.
  table.SetColWidth(0, 1300);
  // The rest inside the border: the grid's outer width would run past it, and the horizontal
  // scroll bar that brings takes the room of the last row, so a vertical one covers the times.
  table.SetColWidth(1, std::max(0, table.ClientWidth() - 1300));
  // "コアタイム開始" is seven full-width characters, a little more than 1300 twips hold at the
  // grid's 9 points once the text margins are off.
  table.SetCellFontSize(0, 0, table.Rows() - 1, table.Cols() - 1, 8.25);
  table.SetCellAlignment(0, 0, 0, 1, Qt::AlignHCenter);
  table.SetColAlignment(0, Qt::AlignRight);
  table.SetColAlignment(1, Qt::AlignRight);
}
