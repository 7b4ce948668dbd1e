#include "keywords/keyword_panel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <algorithm>
#include <array>

#include "core/entry_items.h"
#include "core/field_text.h"
#include "core/guard.h"
#include "core/help_texts.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "keywords/keyword_files.h"
#include "keywords/keyword_saves.h"
#include "keywords/keyword_tables.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "platform/units.h"
#include "platform/widget_style.h"

namespace {

// The entry detail grid holds an item's value in column 2.
constexpr int kEntryValueCol = 2;
// Work forms have colours for the record numbers 1 to 15 only.
constexpr int kLastWorkForm = 15;

// Frame and grid widths of the modes and of the 全列表示 view.
constexpr int kFramePick = 5325;
// Each frame width leaves 225 twips to the right of the grid, which starts at 1500: 1500 + 3600 +
// 225 = 5325 for picking, 1500 + 6600 + 225 = 8325 for editing and 1500 + 5600 + 225 = 7325 for
// all levels. A frame and its grid have to change together.
constexpr int kFrameEdit = 8325;
constexpr int kFrameAllLevels = 7325;
constexpr int kGridPick = 3600;
constexpr int kGridEdit = 6600;
constexpr int kGridAllLevels = 5600;
constexpr int kGridWorkForms = 2200;
// The entry area starts 75 twips beyond the panel, whose left edge is at 120: 120 + 5325 + 75 =
// 5520, and 120 + 7325 + 75 = 7520 with all levels shown.
constexpr int kEntryAreaLeft = 5520;
constexpr int kEntryAreaLeftAllLevels = 7520;

const QColor kOrange{255, 192, 128};

// Marks the active button and the chosen row. Buttons at rest take state_.ColorLightCyan instead,
// so the two are not interchangeable.
QColor LightCyan() {
  return PaletteColor(kPaletteLightCyan);
}

// The help lines of kinds 1..3, ten a kind; an empty line is left out of the text.
// clang-format off
const char* const kKeywordHelpLines[4][10] = {
    {},
    {"分類は業種や会社ごとに異なるのでユーザーの仕事内容に合わせて登録してください。",
     "体系化は業務の全体像を把握し業務マニュアルを作成するためにも有効です｡",
     "業務マニュアルが出来れば業務の見える化も出来るようになります｡",
     "  あらかじめエクセルなどで一覧表を作成してからの登録をお勧めします｡",
     "ノクタは必ず登録してください｡",
     "中分類､大分類が不明な場合は空欄として登録してください｡",
     "",
     "ノクタ 仕事の内容を登録します｡",
     "中分類 ノクタの業務が属する1つ上の階層を定義します｡",
     "大分類 さらに広範囲な定義になり所属組織の主な業務になる場合もあります｡"},
    {"実行した業務が属している予算上の名称を◯◯のプロジェクト予算と",
     "して予算管理をするのが一般的です。　案件、テーマ、企画番号などと",
     "呼ぶ場合があります。",
     "特定のプロジェクトに属さない場合は全般などとしてください｡"},
    {"業務がどこの組織、どのお客様のために実行したのかを登録します。",
     "特にアウトプット先が明確でない場合は全般としてください。"},
};
// clang-format on

// The name a refusal gives the cell: the level of a classification, else the list.
QString ItemOfCell(int kind, int col) {
  if (kind == keywordkind::k分類) {
    if (col == keywordcol::k大分類) return QStringLiteral("大分類");
    if (col == keywordcol::k中分類) return QStringLiteral("中分類");
    if (col == keywordcol::kノクタ) return QStringLiteral("ノクタ");
    // Reached for a classification column that is none of the three levels.
    return QStringLiteral("分類");
  }
  if (kind == keywordkind::kプロジェクト) return QStringLiteral("プロジェクト");
  if (kind == keywordkind::k提出先) return QStringLiteral("提出先");
  // Any kind not matched above ends here, not just the work forms.
  return QStringLiteral("勤務形態");
}

}  // namespace

// The asterisk is checked first, so a level that also breaks a rule of FieldTextProblem is refused
// for the asterisk. Other lists may contain one. No value means that the text can be stored;
// otherwise the lines form the message that KeywordGridAfterEdit shows.
std::optional<QStringList> KeywordTypingProblem(const QString& item, const QString& text,
                                                bool classLevel) {
  if (classLevel && text.contains(u'*')) {
    return QStringList{item + QStringLiteral(" に「*」は使えません。"),
                       QStringLiteral("「*」は分類の区切りに使われています。")};
  }
  return FieldTextProblem(item, text, kKeywordFieldBytes);
}

// ---------------------------------------------------------------------------------------------
// The panel

KeywordPanel::KeywordPanel(SharedState& state, QWidget& screen, MouseHelpSetter setMouseHelp)
    : QFrame(&screen), state_(state), screenWidget_(screen) {
  setFrameShape(QFrame::StyledPanel);
  SetBackColor(this, kScreenBackground);
  twips::Place(this, 120, 630, kFramePick, 7485);

  Command4 = MakeButton(this, QStringLiteral("新規行追加"), kPaleCyan);
  twips::Place(Command4, 180, 120, 1215, 375);
  setMouseHelp(Command4, HelpText(help::kAddNewRow));
  Command18 = MakeButton(this, QStringLiteral("行削除"), QColor(255, 192, 192));
  twips::Place(Command18, 1455, 120, 1095, 375);
  Command18->setEnabled(false);
  Command18->hide();
  Command18->setAttribute(Qt::WA_NoMousePropagation);
  Command2 = MakeButton(this, QStringLiteral("保存"), kOrange);
  twips::Place(Command2, 2610, 120, 1155, 375);
  setMouseHelp(Command2, HelpText(help::kSaveAsEntered));
  Command19 = MakeButton(this, QStringLiteral("全列表示"), QColor(255, 255, 128));
  twips::Place(Command19, 3825, 120, 1335, 375);
  // The text follows the caption; the screen asks for it when the mouse moves over the button.
  setMouseHelp(Command19, HelpText(help::kShowHiddenColumns));

  static const char* const kKinds[] = {"分類", "プロジェクト", "提出先", "勤務形態"};
  static const int kKindHelp[] = {help::kChooseCategory, help::kChooseProject,
                                  help::kChooseRecipient, help::kChooseWorkForm};
  // The button index equals the kind number, so slot 0 is passed over and the two tables, which
  // count from 0, are read at i - 1. The tops come to 660, 1185, 1710 and 2235, which leaves 30
  // twips between buttons 495 high.
  for (int i = 1; i <= 4; ++i) {
    QPushButton* button = MakeButton(this, QString::fromUtf8(kKinds[i - 1]), kPaleCyan);
    twips::Place(button, 180, 660 + (i - 1) * 525, 1215, 495);
    setMouseHelp(button, HelpText(kKindHelp[i - 1]));
    Command1[std::size_t(i)] = button;
  }

  VSFlexGrid1 = new FlexGrid(this);
  twips::Place(VSFlexGrid1, 1500, 600, kGridPick, 6345);
  // Qt passes a mouse event that a widget ignores on to its parent; this attribute stops it at the
  // grid.
  VSFlexGrid1->setAttribute(Qt::WA_NoMousePropagation);

  // The mode buttons, the warning, the help box and the notice stand on the screen itself.
  Command5[1] = MakeButton(&screen, QStringLiteral("入力メニュー"), QColor(0, 255, 255));
  // Being children of the screen, these widgets are placed in its coordinates and do not change
  // when the panel is resized.
  twips::Place(Command5[1], 180, 90, 1215, 495);
  setMouseHelp(Command5[1], HelpText(help::kOpenWorkHoursEntry));
  Command5[2] = MakeButton(&screen, QStringLiteral("キーワード登録"), kPaleCyan);
  twips::Place(Command5[2], 1440, 90, 1455, 495);
  setMouseHelp(Command5[2], HelpText(help::kOpenKeywordEntry));

  Label4 = new QLabel(QStringLiteral("修正すると登録済みデータも変更されます"), &screen);
  SetForeColor(Label4, QColor(255, 0, 0));
  SetFontSize(Label4, 9);
  Label4->adjustSize();
  Label4->move(twips::ToPixels(3120), twips::ToPixels(210));
  Label4->hide();
  Label4->setAttribute(Qt::WA_NoMousePropagation);

  Text2 = new QTextEdit(&screen);
  Text2->setReadOnly(true);
  SetBackColor(Text2, kPaleCyan);
  SetFontSize(Text2, 9);
  twips::Place(Text2, 2820, 8610, 6375, 2745);
  Text2->hide();
  Text2->setAttribute(Qt::WA_NoMousePropagation);

  Text1 = new QLineEdit(&screen);
  SetBackColor(Text1, QColor(192, 192, 255));
  Text1->setText(QStringLiteral("保存しました。"));
  Text1->setReadOnly(true);
  // The notice cannot take the keyboard focus by Tab or by a click, so showing it does not pull
  // the cursor out of the grid.
  Text1->setFocusPolicy(Qt::NoFocus);
  Text1->setAlignment(Qt::AlignCenter);
  SetFontSize(Text1, 14.25, true);
  twips::Place(Text1, 1260, 3150, 4845, 495);
  Text1->hide();
  Text1->setAttribute(Qt::WA_NoMousePropagation);

  // The outer lambda must hold `i` by value: it runs long after the loop has ended, and each
  // button needs its own number.
  for (int i = 1; i <= 4; ++i) {
    connect(Command1[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { HandleEvent(state_, [&] { Command1_Click(i); }); });
  }
  for (int i = 1; i <= 2; ++i) {
    connect(Command5[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { HandleEvent(state_, [&] { Command5_Click(i); }); });
  }
  connect(Command2, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command2_Click(); }); });
  connect(Command4, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command4_Click(); }); });
  connect(Command19, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command19_Click(); }); });
  connect(VSFlexGrid1, &FlexGrid::MouseDown, this,
          [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
            HandleEvent(state_, [&] { VSFlexGrid1_MouseDown(button, modifiers); });
          });
  connect(VSFlexGrid1, &FlexGrid::AfterEdit, this, [this](int row, int col) {
    HandleEvent(state_, [&] { KeywordGridAfterEdit(row, col); });
  });
  connect(VSFlexGrid1, &FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers modifiers) {
    HandleEvent(state_, [&] { KeywordGridKeyDown(key, modifiers); });
  });
}

QWidget& KeywordPanel::Part(QWidget* part, const char* name) const {
  if (!part) {
    throw RunTimeError(errnum::kInvalidCall, QStringLiteral("KeywordPanel: %1").arg(name));
  }
  return *part;
}

// Part returns a plain QWidget, and the cast back is not checked: VSFlexGrid2 has to point to a
// FlexGrid.
FlexGrid& KeywordPanel::EntryGrid() const {
  return static_cast<FlexGrid&>(Part(screen_.VSFlexGrid2, "VSFlexGrid2"));
}

// The classification list keeps its record numbers behind three levels, the other lists behind a
// single keyword. Code that needs the record of a grid row has to ask here for the column.
int KeywordPanel::RecordColumn() const {
  return state_.KeywordKind == keywordkind::k分類 ? keywordcol::kClassRecord
                                                  : keywordcol::kKeywordRecord;
}

void KeywordPanel::SetGridWidth(int twipsWidth) {
  VSFlexGrid1->resize(twips::ToPixels(twipsWidth), VSFlexGrid1->height());
}

void KeywordPanel::SetFrameWidth(int twipsWidth) {
  resize(twips::ToPixels(twipsWidth), height());
}

// Switching off clears the flags of the columns and leaves the grid's merge mode as it is. The
// test against Cols() allows a call while a list with fewer columns is still loaded.
void KeywordPanel::MergeLevelColumns(bool merge) {
  FlexGrid& grid = *VSFlexGrid1;
  if (merge) grid.SetMergeCells(FlexGrid::MergeMode::kFree);
  for (int c = keywordcol::k大分類; c <= keywordcol::kノクタ && c < grid.Cols(); ++c) {
    grid.SetMergeCol(c, merge);
  }
}

// Column 0 shows the position in the list, not the record number, so it has to be written again
// after a row is inserted or removed.
void KeywordPanel::Renumber() {
  FlexGrid& grid = *VSFlexGrid1;
  for (int r = 1; r < grid.Rows(); ++r) grid.SetTextMatrix(r, 0, QString::number(r));
}

// All four buttons go back to the resting colour first, so the previous choice loses its mark. A
// kind outside 1 to 4 leaves no button marked.
void KeywordPanel::ColourKindButtons() {
  for (int i = 1; i <= 4; ++i) SetBackColor(Command1[std::size_t(i)], state_.ColorLightCyan);
  if (state_.KeywordKind >= 1 && state_.KeywordKind <= 4) {
    SetBackColor(Command1[std::size_t(state_.KeywordKind)], LightCyan());
  }
}

// Fills the slots for kinds 1 to 3; the work forms have no help text. Lines are joined with CR LF,
// which SetupShow1 turns into plain line feeds for the text box.
void KeywordPanel::BuildHelpTexts() {
  for (int kind = 1; kind <= 3; ++kind) {
    QString text;
    for (const char* line : kKeywordHelpLines[kind]) {
      // A kind with fewer than ten lines has null pointers in the rest of its table row, hence the
      // test before the dereference.
      if (!line || !*line) continue;
      text += QStringLiteral(" ") + QString::fromUtf8(line) + QStringLiteral("\r\n");
    }
    KeywordHelpTexts[std::size_t(kind)] = text;
  }
}

void KeywordPanel::ShowSaveNotice(const QString& text, int phase) {
  if (phase == 1) {
    Text1->setText(text);
    Text1->raise();
    Text1->show();
    WaitSeconds(state_, 0.2);
  } else if (phase == 2) {
    WaitSeconds(state_, 0.7);
    Text1->hide();
    // Lets the hidden notice vanish from the screen before the caller goes on. Other pending
    // events are handled here as well, so another handler may run inside this call.
    QCoreApplication::processEvents();
  }
}

// ---- set-up ----

void KeywordPanel::SetupShow1(int16_t& kind, int16_t mode) {
  // `kind` is a reference, and the click handlers pass state.KeywordKind itself, so the change
  // from work forms to destinations below reaches the shared state. Load_分類 looks at
  // state.KeywordPanelMode and not at `mode`, so the two must agree when this is called.
  WithLocation(state_, kSetupShow1Location, [&] {
    FlexGrid& grid = *VSFlexGrid1;
    if (mode == panelmode::k入力メニュー) {
      Command2->hide();
      Command4->hide();
      Command18->hide();
      SetFrameWidth(kFramePick);
      QWidget& entryArea = Part(screen_.Frame2, "Frame2");
      entryArea.show();
      // Only the horizontal position is set, which takes back the shift that Command19_Click makes
      // for the wide view.
      entryArea.move(twips::ToPixels(kEntryAreaLeft), entryArea.y());
      Part(screen_.Frame7, "Frame7").show();
      Label4->hide();
      grid.SetEditable(false);
      SetGridWidth(kGridPick);
      SetBackColor(Command5[1], LightCyan());
      SetBackColor(Command5[2], state_.ColorLightCyan);
      Command1[4]->setEnabled(true);
      Text2->hide();
      if (kind == keywordkind::k分類) {
        // The caption is also the memory of Command19_Click, which decides by it what to do. It
        // must be reset together with the narrow widths set above.
        Command19->setText(QStringLiteral("全列表示"));
        Command19->show();
        // The levels' columns exist before the list is loaded into them.
        if (grid.Cols() < keywordcol::kClassRecord + 1) grid.SetCols(keywordcol::kClassRecord + 1);
        MergeLevelColumns(true);
      } else {
        Command19->hide();
      }
    } else if (mode == panelmode::kキーワード登録) {
      SetFrameWidth(kFrameEdit);
      Part(screen_.Frame2, "Frame2").hide();
      Part(screen_.Frame7, "Frame7").hide();
      Command2->show();
      // Saving stays off until KeywordGridAfterEdit has accepted an edit.
      Command2->setEnabled(false);
      Command4->show();
      Command4->setEnabled(true);
      Command18->show();
      Command18->setEnabled(false);
      Command19->hide();
      SetBackColor(Command5[1], state_.ColorLightCyan);
      SetBackColor(Command5[2], LightCyan());
      grid.SetEditable(true);
      SetGridWidth(kGridEdit);
      Label4->show();
      Label4->raise();
      Command1[4]->setEnabled(false);
      Part(screen_.Frame5, "Frame5").hide();
      Part(screen_.Frame6, "Frame6").hide();
      // While editing, each row shows its own cells, even where neighbours hold the same text.
      if (kind == keywordkind::k分類) MergeLevelColumns(false);
    }
    // This has to come before the help text and the switch below, as both go by the changed kind:
    // the box then explains the destinations and their file is loaded.
    if (mode == panelmode::kキーワード登録 && kind == keywordkind::k勤務形態) {
      // The work forms are never edited: the destinations stand in for them.
      SetBackColor(Command1[4], state_.ColorLightCyan);
      SetBackColor(Command1[3], LightCyan());
      kind = keywordkind::k提出先;
    }
    if (mode == panelmode::kキーワード登録) {
      // A kind outside 1 to 3 would index past the help texts or find none, so it gets an empty
      // box.
      const QString help = kind >= 1 && kind <= 3 ? KeywordHelpTexts[std::size_t(kind)] : QString();
      Text2->setPlainText(QString(help).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
      Text2->raise();
      Text2->show();
    }
    switch (kind) {
      // No width is set for this kind: Load_分類 sets the one for editing, and the one for picking
      // was set above.
      case keywordkind::k分類:
        Load_分類();
        break;
      case keywordkind::kプロジェクト:
        // Takes back the edit width set above, since this list shows a single keyword column in
        // both modes.
        SetGridWidth(kGridPick);
        Load_プロジェクト();
        break;
      case keywordkind::k提出先:
        SetGridWidth(kGridPick);
        Load_提出先();
        break;
      case keywordkind::k勤務形態:
        SetGridWidth(kGridWorkForms);
        Command2->setEnabled(false);
        Command4->setEnabled(false);
        Command18->setEnabled(false);
        Load_勤務形態();
        break;
      default:
        break;
    }
  });
}

// Runs the loader alone, without the arrangement of buttons and frames that SetupShow1 makes
// beforehand. An unknown kind leaves the grid as it is.
void KeywordPanel::LoadKind(int kind) {
  switch (kind) {
    case keywordkind::k分類:
      Load_分類();
      break;
    case keywordkind::kプロジェクト:
      Load_プロジェクト();
      break;
    case keywordkind::k提出先:
      Load_提出先();
      break;
    case keywordkind::k勤務形態:
      Load_勤務形態();
      break;
    default:
      break;
  }
}

// ---- loaders ----

void KeywordPanel::FormatKeywordGrid() {
  // Leaves just column 0 and column 1 visible. A loader that wants to show others has to unhide
  // them after this call, as Load_分類 and Load_勤務形態 do; the record numbers of the other lists
  // remain in a hidden column and can still be read.
  FlexGrid& grid = *VSFlexGrid1;
  const int last = grid.Cols() - 1;
  for (int c = 0; c <= last; ++c) grid.SetColHidden(c, true);
  grid.SetColHidden(0, false);
  if (last >= 1) grid.SetColHidden(1, false);
  for (int c = 1; c <= last; ++c) grid.SetColAlignment(c, Qt::AlignLeft);
  grid.SetColAlignment(0, Qt::AlignRight);
  grid.SetAllRowHeights(350);
  if (last >= 1) grid.SetCellAlignment(0, 1, 0, last, Qt::AlignHCenter);
}

void KeywordPanel::FormatClassGrid() {
  FlexGrid& grid = *VSFlexGrid1;
  grid.SetTextMatrix(0, keywordcol::k大分類, QStringLiteral("大分類"));
  grid.SetTextMatrix(0, keywordcol::k中分類, QStringLiteral("中分類"));
  grid.SetTextMatrix(0, keywordcol::kノクタ, QStringLiteral("ノクタ"));
  FormatKeywordGrid();
  // With the heading row alone, the range from row 1 to Rows() - 1 would run backwards.
  if (grid.Rows() > 1) {
    grid.SetCellBackColor(1, 1, grid.Rows() - 1, grid.Cols() - 1, kKeywordCellColour);
  }
}

// Fills the grid from the last record to the first and then sorts it by 大分類. Each row carries its
// record number in a hidden column, because after the sort its position no longer tells which
// record it came from.
void KeywordPanel::Load_分類() {
  WithLocation(state_, kLoadClassLocation, [&] {
    FlexGrid& grid = *VSFlexGrid1;
    Command19->show();
    // The opener has to run before the first ReadClassificationRecord, which works on the open
    // file.
    Open_分類(state_);
    grid.Clear();
    const int32_t count = state_.ClassCount;
    // An empty file still gets one data row: a count of 0 gives rows = 1 and a grid of two rows
    // with the heading, and the read loop does not run.
    const int rows = std::max(count, 1);
    grid.SetRows(rows + 1);
    grid.SetCols(keywordcol::kClassRecord + 1);
    int row = 1;
    for (int32_t r = count; r >= 1; --r, ++row) {
      const ClassificationRecord record = ReadClassificationRecord(state_, r);
      grid.SetTextMatrix(row, keywordcol::k大分類, record.大分類);
      grid.SetTextMatrix(row, keywordcol::k中分類, record.中分類);
      grid.SetTextMatrix(row, keywordcol::kノクタ, record.ノクタ);
      grid.SetTextMatrix(row, keywordcol::kClassRecord, QString::number(r));
    }
    FormatClassGrid();
    grid.Sort(FlexGrid::SortOrder::kTextAscendingNoCase, keywordcol::k大分類);
    // The positions are written after the sort; written earlier, they would move along with their
    // rows and end up out of order.
    for (int r = 1; r <= rows; ++r) grid.SetTextMatrix(r, 0, QString::number(r));
    // Picking shows the ノクタ column alone beside the positions, while editing shows the three
    // levels. Both branches override the hiding done by FormatClassGrid.
    if (state_.KeywordPanelMode == panelmode::k入力メニュー) {
      for (int c = 0; c < grid.Cols(); ++c) grid.SetColHidden(c, true);
      grid.SetColHidden(0, false);
      grid.SetColHidden(keywordcol::kノクタ, false);
      Text2->hide();
    } else {
      for (int c = 0; c < grid.Cols(); ++c) grid.SetColHidden(c, false);
      SetFrameWidth(kFrameEdit);
      SetGridWidth(kGridEdit);
      Text2->raise();
      Text2->show();
    }
    // Must follow the branches above, since the one for editing has just unhidden these columns
    // too.
    for (int c = 4; c <= keywordcol::kClassRecord; ++c) grid.SetColHidden(c, true);
    grid.SetColWidth(0, 400);
    grid.SetColWidth(keywordcol::k大分類, 1300);
    grid.SetColWidth(keywordcol::k中分類, 1500);
    grid.SetColWidth(keywordcol::kノクタ, 1300);
  });
}

// Loads projects or destinations, which differ in file, count and heading. Records are read
// backwards, so the newest number stands on top: with 3 records, row 1 shows record 3 and row 3
// shows record 1. An empty file leaves one blank data row.
void KeywordPanel::LoadKeywordFile(int kind) {
  FlexGrid& grid = *VSFlexGrid1;
  const bool project = kind == keywordkind::kプロジェクト;
  const int fileNumber = project ? filenum::kProject : filenum::kDestination;
  project ? Open_プロジェクト(state_) : Open_提出先(state_);
  const int32_t count = project ? state_.ProjectCount : state_.DestinationCount;
  grid.Clear();
  grid.SetRows(std::max(count, 1) + 1);
  grid.SetCols(3);
  grid.SetTextMatrix(0, keywordcol::kKeyword,
                     project ? QStringLiteral("プロジェクト") : QStringLiteral("提出先"));
  if (!project) grid.SetTextMatrix(0, keywordcol::kKeywordRecord, QStringLiteral("Rec"));
  int row = 1;
  for (int32_t r = count; r >= 1; --r, ++row) {
    grid.SetTextMatrix(row, 0, QString::number(row));
    grid.SetTextMatrix(row, keywordcol::kKeyword, ReadKeywordRecord(state_, fileNumber, r).keyword);
    grid.SetTextMatrix(row, keywordcol::kKeywordRecord, QString::number(r));
  }
  if (project) SetGridWidth(kGridPick);
  FormatKeywordGrid();
  grid.SetColWidth(0, 500);
  grid.SetColWidth(keywordcol::kKeyword, 2700);
}

void KeywordPanel::Load_プロジェクト() {
  WithLocation(state_, kLoadProjectLocation, [&] { LoadKeywordFile(keywordkind::kプロジェクト); });
}

void KeywordPanel::Load_提出先() {
  WithLocation(state_, kLoadDestinationLocation, [&] { LoadKeywordFile(keywordkind::k提出先); });
}

// Unlike the other loaders this one reads forwards, so row r is record r. RefuseWorkFormRow and
// PickWorkForm rely on that when they look up a colour by the row number; sorting or reversing
// this list would give rows the wrong colours.
void KeywordPanel::Load_勤務形態() {
  WithLocation(state_, kLoadWorkFormLocation, [&] {
    FlexGrid& grid = *VSFlexGrid1;
    Open_勤務形態(state_);
    grid.Clear();
    const int32_t count = state_.WorkFormCount;
    grid.SetRows(std::max(count, 1) + 1);
    grid.SetCols(3);
    grid.SetTextMatrix(0, 1, QStringLiteral("勤務形態"));
    grid.SetTextMatrix(0, 2, QStringLiteral("Rec"));
    for (int32_t r = 1; r <= count; ++r) {
      grid.SetTextMatrix(r, 0, QString::number(r));
      grid.SetTextMatrix(r, 1, ReadWorkFormRecord(state_, r).name);
      grid.SetTextMatrix(r, 2, QString::number(r));
    }
    FormatKeywordGrid();
    grid.SetTextMatrix(0, keywordcol::kWorkFormName, QStringLiteral("勤務形態"));
    grid.SetTextMatrix(0, keywordcol::kWorkFormSwatch, QString());
    // FormatKeywordGrid may have hidden this column, as it leaves no column beyond 1 visible.
    grid.SetColHidden(keywordcol::kWorkFormName, false);
    grid.SetColWidth(0, 400);
    grid.SetColWidth(keywordcol::kWorkFormSwatch, 400);
    grid.SetColWidth(keywordcol::kWorkFormName, 1100);
    for (int32_t r = 1; r <= count; ++r) {
      // The name is taken from column 1 before the swatch cell is emptied. In the reverse order it
      // would be lost if the swatch stands in column 1.
      grid.SetTextMatrix(r, keywordcol::kWorkFormName, grid.TextMatrix(r, 1));
      grid.SetTextMatrix(r, keywordcol::kWorkFormSwatch, QString());
      // Records past the fifteen work forms have no colour of their own.
      const QColor colour = state_.keywords.WorkFormColourAt(r);
      if (colour.isValid()) grid.SetCellBackColor(r, keywordcol::kWorkFormSwatch, colour);
    }
  });
}

// ---- handlers ----

void KeywordPanel::Command1_Click(int index) {
  // The index goes into the button array and becomes the shared kind, so a value outside 1 to 4 is
  // dropped before it changes anything.
  if (index < 1 || index > 4) return;
  // Has to be stored first, because ColourKindButtons and SetupShow1 both work from the shared
  // value.
  state_.KeywordKind = int16_t(index);
  ColourKindButtons();
  Part(screen_.Frame5, "Frame5").hide();
  Part(screen_.Frame6, "Frame6").hide();
  SetupShow1(state_.KeywordKind, state_.KeywordPanelMode);
}

void KeywordPanel::Command5_Click(int index) {
  if (index < 1 || index > 2) return;
  // The mode is stored before SetupShow1 runs, since Load_分類 reads it from the shared state to
  // choose the visible columns.
  state_.KeywordPanelMode = int16_t(index);
  Part(screen_.VSFlexGrid7, "VSFlexGrid7").setVisible(index == panelmode::k入力メニュー);
  // The texts are built once, at the first change of mode; an empty first text is the sign that
  // this has not happened yet. SetupShow1 shows them, so they must exist before it is called.
  if (KeywordHelpTexts[1].isEmpty()) BuildHelpTexts();
  SetupShow1(state_.KeywordKind, state_.KeywordPanelMode);
}

// Takes a plain left press on a data cell as the choice of that row: it marks the row and copies
// its texts into the entry detail grid. The two frames close on any press, including one that is
// then ignored.
void KeywordPanel::VSFlexGrid1_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  Part(screen_.Frame5, "Frame5").hide();
  Part(screen_.Frame6, "Frame6").hide();
  FlexGrid& grid = *VSFlexGrid1;
  const int row = grid.MouseRow();
  const int col = grid.MouseCol();
  if (row < 0 || col < 0 || grid.Row() < 0 || grid.Col() < 0) return;
  const Qt::KeyboardModifiers held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  if (button != Qt::LeftButton || (modifiers & held) || row < 1 || col < 1) return;
  // The refusal comes before any painting, so a refused row leaves both the earlier mark and the
  // entry untouched.
  if (state_.KeywordKind == keywordkind::k勤務形態 && RefuseWorkFormRow(row)) return;

  const int lastCol = grid.Cols() - 1;
  // Repainting all data cells removes the mark of the row chosen before, and so has to come before
  // the new mark. It covers the work form swatches as well, which PickWorkForm puts back.
  grid.SetCellBackColor(1, 1, grid.Rows() - 1, lastCol, kKeywordCellColour);
  grid.SetCellBackColor(row, 1, row, lastCol, LightCyan());

  FlexGrid& entry = EntryGrid();
  switch (state_.KeywordKind) {
    case keywordkind::k分類:
      PickClass(entry, row);
      break;
    case keywordkind::kプロジェクト:
      PickKeyword(entry, row, item::kプロジェクト, 5);
      break;
    case keywordkind::k提出先:
      PickKeyword(entry, row, item::k提出先, 6);
      break;
    case keywordkind::k勤務形態:
      PickWorkForm(entry, row);
      break;
    default:
      break;
  }
}

// Copies the three levels, flashes them for 0.2 s and then keeps their rows in view for 0.4 s. The
// levels must stay on three consecutive rows of the entry grid, in the order 大分類, 中分類, ノクタ,
// because they are coloured as one range and addressed as item::k大分類 + i.
void KeywordPanel::PickClass(FlexGrid& entry, int row) {
  const FlexGrid& grid = *VSFlexGrid1;
  const int v = kEntryValueCol;
  entry.SetTopRow(1);
  entry.SetTextMatrix(item::k大分類, v, grid.TextMatrix(row, keywordcol::k大分類));
  entry.SetTextMatrix(item::k中分類, v, grid.TextMatrix(row, keywordcol::k中分類));
  entry.SetTextMatrix(item::kノクタ, v, grid.TextMatrix(row, keywordcol::kノクタ));
  // One colour is remembered, that of the first level, and it is put back on all three cells.
  const QColor before = entry.CellBackColor(item::k大分類, v);
  entry.SetCellBackColor(item::k大分類, v, item::kノクタ, v, LightCyan());
  WaitSeconds(state_, 0.2);
  entry.SetCellBackColor(item::k大分類, v, item::kノクタ, v, before);
  // Remembers which rows were hidden so that they can be hidden again. With true, true, false the
  // first two appear for 0.4 s and disappear, and the third stays visible throughout.
  std::array<bool, 3> hidden{};
  for (int i = 0; i < 3; ++i) {
    hidden[std::size_t(i)] = entry.RowHidden(item::k大分類 + i);
    if (hidden[std::size_t(i)]) entry.SetRowHidden(item::k大分類 + i, false);
  }
  WaitSeconds(state_, 0.4);
  for (int i = 0; i < 3; ++i) entry.SetRowHidden(item::k大分類 + i, hidden[std::size_t(i)]);
}

// Writes the keyword into row `entryRow` of the entry grid, after scrolling so that `topRow` is
// its top row. The cell's colour and the row's hidden state are read before they are changed,
// since both are put back after the 0.4 s flash.
void KeywordPanel::PickKeyword(FlexGrid& entry, int row, int entryRow, int topRow) {
  const int v = kEntryValueCol;
  entry.SetTopRow(topRow);
  const QColor before = entry.CellBackColor(entryRow, v);
  entry.SetCellBackColor(entryRow, v, LightCyan());
  entry.SetTextMatrix(entryRow, v, VSFlexGrid1->TextMatrix(row, keywordcol::kKeyword));
  const bool hidden = entry.RowHidden(entryRow);
  entry.SetRowHidden(entryRow, false);
  WaitSeconds(state_, 0.4);
  entry.SetRowHidden(entryRow, hidden);
  entry.SetCellBackColor(entryRow, v, before);
}

// True means that the row was refused and the user has been told. With 12 work forms, row 13 is
// refused and the message names 1 to 12; with 20, row 16 is refused and it names 1 to 15. The
// blank row of an empty list is refused as well, because the count is then 0.
bool KeywordPanel::RefuseWorkFormRow(int row) {
  // Only the fifteen work forms of the loaded list have a colour and a record the save finds.
  const bool known = row >= 1 && row <= kLastWorkForm && row <= state_.WorkFormCount &&
                     state_.keywords.WorkFormColourAt(row).isValid();
  if (known) return false;
  SetMsgLines(state_, {QStringLiteral("%1 行目の勤務形態は選択出来ません。").arg(row),
                       QStringLiteral("選択出来るのは登録済みの1から%1行目までです。")
                           .arg(std::min<int>(kLastWorkForm, std::max(state_.WorkFormCount, 0)))});
  ShowMsgLines(state_, MsgIcon::Exclamation, MsgButtons::Ok);
  return true;
}

// Expects a row that RefuseWorkFormRow has let through, as its number is used to look up the
// colour.
void KeywordPanel::PickWorkForm(FlexGrid& entry, int row) {
  FlexGrid& grid = *VSFlexGrid1;
  const int v = kEntryValueCol;
  const int target = item::k勤務形態;
  entry.SetTopRow(10);
  entry.SetCellBackColor(target, v, LightCyan());
  entry.SetTextMatrix(target, v, grid.TextMatrix(row, keywordcol::kWorkFormName));
  const bool hidden = entry.RowHidden(target);
  entry.SetRowHidden(target, false);
  WaitSeconds(state_, 0.4);
  entry.SetRowHidden(target, hidden);
  // Unlike the other picks, the cell does not get its former colour back but keeps that of the
  // chosen work form.
  entry.SetCellBackColor(target, v, state_.keywords.WorkFormColourAt(row));
  // The swatches that the pick's colouring painted over.
  const int last = std::min(kLastWorkForm, grid.Rows() - 1);
  // Stops at the last data row when the list has fewer than fifteen, so no cell outside the grid
  // is painted.
  for (int r = 1; r <= last; ++r) {
    const QColor colour = state_.keywords.WorkFormColourAt(r);
    if (colour.isValid()) grid.SetCellBackColor(r, keywordcol::kWorkFormSwatch, colour);
  }
}

// Checks the normalised text and not the typed one, because the normalised text is what the cell
// keeps and what a save would find there. A refused edit leaves the save button as it was; an
// accepted one enables it.
void KeywordPanel::KeywordGridAfterEdit(int row, int col) {
  FlexGrid& grid = *VSFlexGrid1;
  if (row < 1 || col < 1 || row >= grid.Rows() || col >= grid.Cols()) return;
  const QString normalised = NormalizeKeyword(grid.TextMatrix(row, col));
  const int kind = state_.KeywordKind;
  const bool classLevel =
      kind == keywordkind::k分類 && col >= keywordcol::k大分類 && col <= keywordcol::kノクタ;
  if (const std::optional<QStringList> problem =
          KeywordTypingProblem(ItemOfCell(kind, col), normalised, classLevel)) {
    // The cell takes back what it held, so that nothing the file cannot hold is ever saved.
    grid.SetTextMatrix(row, col, grid.TextBeforeEdit());
    // value() gives an empty text for a line that the problem list does not have, where indexing
    // would run out of range.
    SetMsgLines(state_, {problem->value(0), problem->value(1)});
    ShowMsgLines(state_, MsgIcon::Stop, MsgButtons::Ok);
    return;
  }
  Command2->setEnabled(true);
  grid.SetTextMatrix(row, col, normalised);
}

// F5 copies the cell under the mouse, not the one at the cursor, into row 1 of the same column and
// shows both cells yellow for half a second.
void KeywordPanel::KeywordGridKeyDown(int key, Qt::KeyboardModifiers) {
  FlexGrid& grid = *VSFlexGrid1;
  const int row = grid.MouseRow();
  const int col = grid.MouseCol();
  if (row < 0 || col < 0 || grid.Row() < 0 || grid.Col() < 0) return;
  if (key != Qt::Key_F5) return;
  // A grid without data rows has no first row to copy into.
  if (grid.Rows() < 2) return;
  grid.SetTextMatrix(1, col, grid.TextMatrix(row, col));
  // Both colours are read before either cell is painted. If the mouse is on row 1 the two are the
  // same cell, and reading one after painting the other would bring back yellow.
  const QColor hovered = grid.CellBackColor(row, col);
  const QColor first = grid.CellBackColor(1, col);
  grid.SetCellBackColor(row, col, PaletteColor(kPaletteYellow));
  grid.SetCellBackColor(1, col, PaletteColor(kPaletteYellow));
  WaitSeconds(state_, 0.5);
  grid.SetCellBackColor(1, col, first);
  grid.SetCellBackColor(row, col, hovered);
}

void KeywordPanel::Command2_Click() {
  const FlexGrid& grid = *VSFlexGrid1;
  // Without a data row there is no first keyword to save.
  if (grid.Rows() < 2 || TrimSpaces(grid.TextMatrix(1, 1)).isEmpty()) {
    ShowText(state_, QStringLiteral("キーワードを入力してください。"));
    return;
  }
  // A kind is loaded again after its save, since before that the new keywords are not stored yet.
  // The work forms have no case here, as they are not edited in this panel.
  switch (state_.KeywordKind) {
    case keywordkind::k分類:
      分類の保存(state_, *this);
      LoadClassTable(state_);
      break;
    case keywordkind::kプロジェクト:
      プロジェクトの保存(state_, *this);
      プロジェクト読込(state_);
      break;
    case keywordkind::k提出先:
      提出先の保存(state_, *this);
      提出先読込(state_);
      break;
    default:
      break;
  }
  // Command4_Click switched this button off when it added a row; from here on another row can be
  // added.
  Command4->setEnabled(true);
}

// Prepares row 1 for a new keyword: the row shows a red marker while the user is asked, is emptied
// for typing on Yes and is removed on No.
void KeywordPanel::Command4_Click() {
  // Switched off before anything else, and processEvents lets the button show it at once, so a
  // second press does not add another row while the question is open.
  Command4->setEnabled(false);
  QCoreApplication::processEvents();
  FlexGrid& grid = *VSFlexGrid1;
  const int recordCol = RecordColumn();
  // Row 1 is reused when it is no stored keyword: a new row not yet saved, or the one empty
  // row of an empty list. A grid left without data rows gets one.
  if (grid.Rows() < 2 || RecordNumberOf(grid.TextMatrix(1, recordCol)) > 0) {
    // The stored rows move down by one, each with its record number. The new row has none yet,
    // which is how a later call recognises that it can be reused.
    grid.InsertRow(1);
    grid.SetRowHeight(1, 350);
  }
  if (grid.Rows() > 10) grid.SetTopRow(1);
  grid.SetTextMatrix(1, 1, kNewRowMarker);
  grid.SetCellForeColor(1, 1, PaletteColor(kPaletteLightRed));
  Renumber();

  SetMsgLines(state_,
              {QStringLiteral("１行目に新規入力してください。"), QStringLiteral("実行しますか?")});
  ShowMsgLines(state_, MsgIcon::Question, MsgButtons::YesNo);
  if (state_.MsgAnswer != MsgResult::Yes) {
    // The red marker colour is taken off before the row goes.
    grid.SetCellForeColor(1, 1, grid.Rows() - 1, grid.Cols() - 1, PaletteColor(kPaletteBlack));
    // If this was the single row of an empty list, just the heading is left, and the next press
    // inserts a row again.
    grid.RemoveRow(1);
    Renumber();
    return;
  }
  WaitSeconds(state_, 0.2);
  grid.SetTextMatrix(1, 1, QString());
  grid.SetCellForeColor(1, 1, PaletteColor(kPaletteBlack));
  // Cursor and keyboard focus both go to the emptied cell, so the user can type without clicking
  // first.
  grid.SetRowCol(1, 1);
  grid.view()->setFocus();
}

// Switches the classification list between ノクタ alone and all three levels. The button's caption is
// the only record of the current view: it names the view that the next press brings, so changing
// the caption text means changing this comparison and SetupShow1 too.
void KeywordPanel::Command19_Click() {
  FlexGrid& grid = *VSFlexGrid1;
  QWidget& entryArea = Part(screen_.Frame2, "Frame2");
  const bool hasNokta = grid.Cols() > keywordcol::kノクタ;
  if (Command19->text() == QStringLiteral("全列表示")) {
    Command19->setText(QStringLiteral("ノクタ表示"));
    grid.SetColHidden(1, false);
    // The tests on Cols() keep the handler from addressing columns that a narrower list does not
    // have.
    if (grid.Cols() > 2) grid.SetColHidden(2, false);
    if (grid.Cols() > 4) grid.SetColHidden(3, false);
    // Frame, grid and entry area all move by the same 2000 twips: 5325 to 7325, 3600 to 5600 and
    // 5520 to 7520. Changing one of them alone would make the entry area overlap the panel or
    // leave a gap.
    SetFrameWidth(kFrameAllLevels);
    SetGridWidth(kGridAllLevels);
    entryArea.move(twips::ToPixels(kEntryAreaLeftAllLevels), entryArea.y());
    MergeLevelColumns(true);
  } else {
    Command19->setText(QStringLiteral("全列表示"));
    grid.SetColHidden(1, true);
    if (grid.Cols() > 2) grid.SetColHidden(2, true);
    if (hasNokta) grid.SetColHidden(keywordcol::kノクタ, false);
    // Going back to the narrow view also wipes the mark of the chosen row, as all data cells get
    // one colour.
    if (grid.Rows() > 1) {
      grid.SetCellBackColor(1, 1, grid.Rows() - 1, grid.Cols() - 1,
                            PaletteColor(kPaletteBrightWhite));
    }
    SetFrameWidth(kFramePick);
    SetGridWidth(kGridPick);
    entryArea.move(twips::ToPixels(kEntryAreaLeft), entryArea.y());
  }
}
