/*
 * Builds the panel in which the display marks are edited and answers its keys and buttons. The
 * current cell travels through two hidden labels: a press moves the grid's current cell,
 * RowColChange writes its row and column into the labels, and a Space press reads them back to
 * find the mark to toggle. Changed marks live in the grid alone until 保存 writes them to the file
 * and runs start-up again.
 */
#include "settings/display_items_panel.h"

#include <QLabel>
#include <QPushButton>

#include "core/entry_items.h"
#include "core/guard.h"
#include "core/messages.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "settings/display_sets.h"
#include "settings/settings_screen.h"

namespace {

// How long a toggled cell shows its flash.
constexpr double kFlashSeconds = 0.2;

}  // namespace

// The screen owns the panel and the panel owns its widgets through Qt's parent links, so nothing
// is deleted by hand. The grid is only placed here; SetupDisplayItemGrid gives it rows, columns
// and headers.
DisplayItemsPanel::DisplayItemsPanel(SharedState& state, Form4& screen)
    : QFrame(&screen), state_(state), screen_(screen) {
  setFrameShape(QFrame::StyledPanel);
  SetBackColor(this, kSettingsPanelBackground);
  twips::Place(this, 2400, 240, 8160, 8400);
  hide();

  Label6_4 = new QLabel(QStringLiteral("項目表示一覧"), this);
  SetFontSize(Label6_4, 12);
  twips::Place(Label6_4, 240, 60, 3600, 360);
  Label4 = new QLabel(QStringLiteral("スペースキーで◯有無の切替をします。"), this);
  twips::Place(Label4, 240, 420, 4600, 300);

  VSFlexGrid3 = new FlexGrid(this);
  twips::Place(VSFlexGrid3, 300, 780, kDisplayItemGridWidth, 7320);

  // Beside the grid, whose height follows the screen.
  Command12 = MakeButton(this, QStringLiteral("項目表示をデフォルトに戻す"), QColor(128, 255, 255));
  twips::Place(Command12, 5280, 780, 2700, 500);
  Command14 = MakeButton(this, QStringLiteral("保存"), QColor(255, 192, 128));
  twips::Place(Command14, 5280, 1440, 2700, 500);
  Command6 = MakeButton(this, QStringLiteral("戻る"), QColor(192, 192, 255));
  twips::Place(Command6, 5280, 2100, 2700, 500);

  // Never shown: the labels only store the current cell as text, and an empty text means that none
  // was reported yet. Index 0 stays null.
  for (int k = 1; k <= 2; ++k) {
    Label7[std::size_t(k)] = new QLabel(this);
    Label7[std::size_t(k)]->hide();
  }

  connect(VSFlexGrid3, &FlexGrid::RowColChange, this,
          [this] { HandleEvent(state_, [&] { VSFlexGrid3_RowColChange(); }); });
  connect(VSFlexGrid3, &FlexGrid::MouseDown, this,
          [this] { HandleEvent(state_, [&] { VSFlexGrid3_MouseDown(); }); });
  connect(VSFlexGrid3, &FlexGrid::KeyDown, this,
          [this](int key) { HandleEvent(state_, [&] { VSFlexGrid3_KeyDown(key); }); });
  connect(Command14, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command14_Click(); }); });
  connect(Command12, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command12_Click(); }); });
  connect(Command6, &QPushButton::clicked, this,
          [this] { HandleEvent(state_, [&] { Command6_Click(); }); });
}

// Has to run after SetupDisplayItemGrid, which ends by making the grid editable. The hidden row
// keeps its marks and is still saved and loaded like the others.
void DisplayItemsPanel::LockGrid() {
  VSFlexGrid3->SetEditable(false);
  if (VSFlexGrid3->Rows() > kEntryItemCount) VSFlexGrid3->SetRowHidden(kEntryItemCount, true);
}

void DisplayItemsPanel::VSFlexGrid3_RowColChange() {
  Label7[1]->setText(QString::number(VSFlexGrid3->Row()));
  Label7[2]->setText(QString::number(VSFlexGrid3->Col()));
}

void DisplayItemsPanel::VSFlexGrid3_MouseDown() {
  const int row = VSFlexGrid3->MouseRow();
  const int col = VSFlexGrid3->MouseCol();
  // A press on a header passes this test as well, since headers are row 0 or column 0; a Space
  // press there is turned down by the lower bounds in VSFlexGrid3_KeyDown.
  if (row >= 0 && col >= 0) VSFlexGrid3->SetRowCol(row, col);
}

void DisplayItemsPanel::VSFlexGrid3_KeyDown(int key) {
  if (key != Qt::Key_Space) return;
  // No current cell is known until the grid has reported one.
  if (Label7[1]->text().isEmpty() || Label7[2]->text().isEmpty()) return;
  const int row = Label7[1]->text().toInt();
  const int col = Label7[2]->text().toInt();
  if (row < 1 || row > kEntryItemCount || col < 1 || col > kDisplaySetCount) return;
  if (row >= VSFlexGrid3->Rows() || col >= VSFlexGrid3->Cols()) return;

  // The colour is read from the cell instead of assumed, because loading may have made column 1
  // grey while the other mark columns keep their own background.
  const QColor before = VSFlexGrid3->CellBackColor(row, col);
  VSFlexGrid3->SetCellBackColor(row, col, PaletteColor(kPaletteLightCyan));
  VSFlexGrid3->SetTextMatrix(row, col, ToggledDisplayMark(VSFlexGrid3->TextMatrix(row, col)));
  WaitSeconds(state_, kFlashSeconds);
  VSFlexGrid3->SetCellBackColor(row, col, before);
}

void DisplayItemsPanel::Command14_Click() {
  screen_.RunExclusive([&] {
    SetMsgLines(state_, {QStringLiteral("表示されている表示関係の設定値を保存します。"),
                         QStringLiteral("実行しますか?")});
    if (ShowMsgLines(state_, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::No) return;
    bool refused = false;
    // The returned value is not needed: only a refused mark stops here, and a failed write goes on
    // to start-up just as a successful one does.
    Save表示設定(state_, screen_, &refused);
    // A refused mark stays for the user to mend; otherwise start-up reads back what the file
    // holds, also when writing it failed.
    if (refused) return;
    screen_.RunStartup();
  });
}

void DisplayItemsPanel::Command12_Click() {
  SetMsgLines(state_, {QStringLiteral("右側画面の表示設定値をデフォルトに戻します。"),
                       QStringLiteral("変更確認後　「保存」をクリックしてください。"),
                       QStringLiteral("実行しますか?")});
  if (ShowMsgLines(state_, MsgIcon::Exclamation, MsgButtons::YesNo) == MsgResult::No) return;
  Show表示設定(state_, screen_);
}

void DisplayItemsPanel::Command6_Click() {
  hide();
}
