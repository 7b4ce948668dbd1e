#include "registration/registration_screen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <set>

#include "calendar/month_calendar.h"
#include "core/entry_items.h"
#include "core/help_texts.h"
#include "core/record_files.h"
#include "platform/clock_timer.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "registration_fixture.h"
#include "support/grid_clicks.h"
#include "support/mouse_hover.h"

namespace {

using namespace regtest;

// Background of the button that stands for the current choice, both for display sets and keyword
// kinds. The buttons not chosen are compared with colours held in the shared state instead.
const QColor kLightCyan = PaletteColor(kPaletteLightCyan);

class RegistrationScreenTest : public RegistrationTest {
 protected:
  // Leaves out header row 0, so an expected set holds item numbers alone and an empty set means
  // that all twenty items are hidden.
  std::set<int> VisibleRows() {
    std::set<int> rows;
    for (int r = 1; r <= 20; ++r) {
      if (!grid().RowHidden(r)) rows.insert(r);
    }
    return rows;
  }
  // The settings screen's display-item grid: rows 1..20, sets in columns 1..5.
  void MakeDisplayItemGrid() {
    // 21 rows are the header plus items 1 to 20, and 6 columns are column 0 plus sets 1 to 5, so
    // item and set numbers serve as cell indexes without an offset.
    marks = std::make_unique<FlexGrid>();
    marks->SetRows(21);
    marks->SetCols(6);
    // The shared state gets a bare pointer while marks keeps ownership, so the grid has to live as
    // long as the screen may read marks. Tests that skip this helper run without a grid set here.
    state().controls.DisplayItemGrid = marks.get();
  }
  // Writes the same text into column `set` for the given rows and leaves the other cells as they
  // were, so repeated calls add up.
  void Mark(int set, std::initializer_list<int> rows, const QString& mark = "○") {
    for (int r : rows) marks->SetTextMatrix(r, set, mark);
  }
  std::unique_ptr<FlexGrid> marks;
};

std::set<int> AllRows() {
  std::set<int> rows;
  for (int r = 1; r <= 20; ++r) rows.insert(r);
  return rows;
}

// ---------------------------------------------------------------------------------------------
// Layout

TEST_F(RegistrationScreenTest, ControlsStandAtTheirPlacesWithTheirCaptions) {
  // twips holds left, top, width and height relative to the container, not the form. An empty
  // caption means the text is not checked.
  struct Place {
    const char* name;
    QWidget* control;
    QWidget* container;
    QRect twips;
    QString caption;
  };
  Form1& f = *form;
  const Place places[] = {
      {"Frame7", f.Frame7, &f, {5520, 0, 9195, 585}, {}},
      {"Command9(1)", f.Command9[1], f.Frame7, {120, 90, 1935, 435}, "表示の続きを登録する"},
      {"Command9(2)", f.Command9[2], f.Frame7, {2100, 90, 1635, 435}, "現在を登録する"},
      {"Command16(1)", f.Command16[1], f.Frame7, {3780, 90, 495, 435}, "▲"},
      {"Command16(2)", f.Command16[2], f.Frame7, {4320, 90, 495, 435}, "▼"},
      {"Label7", f.Label7, f.Frame7, {4800, 180, 1275, 255}, "2000/2000"},
      {"Command20", f.Command20, f.Frame7, {7740, 120, 1335, 435}, "日付ごとコピー"},
      {"Command5(1)", f.Frame1->Command5[1], &f, {180, 90, 1215, 495}, "入力メニュー"},
      {"Command5(2)", f.Frame1->Command5[2], &f, {1440, 90, 1455, 495}, "キーワード登録"},
      {"Frame1", f.Frame1, &f, {120, 630, 5325, 7485}, {}},
      {"Command19", f.Frame1->Command19, f.Frame1, {3825, 120, 1335, 375}, "全列表示"},
      {"Command1(1)", f.Frame1->Command1[1], f.Frame1, {180, 660, 1215, 495}, "分類"},
      {"Command1(4)", f.Frame1->Command1[4], f.Frame1, {180, 2235, 1215, 495}, "勤務形態"},
      {"VSFlexGrid1", f.Frame1->VSFlexGrid1, f.Frame1, {1500, 600, 3600, 6345}, {}},
      {"Frame2", f.Frame2, &f, {5520, 630, 9225, 7515}, {}},
      {"Label1(3)", f.Label1[3], f.Frame2, {4710, 120, 855, 195}, "勤務時間"},
      {"Label8(1)", f.Label8[1], f.Frame2, {120, 390, 1515, 315}, {}},
      {"Label8(4)", f.Label8[4], f.Frame2, {4620, 390, 975, 315}, {}},
      {"Command12(3)", f.Command12[3], f.Frame2, {4350, 360, 255, 435}, "□"},
      {"Command8", f.Command8, f.Frame2, {5760, 240, 1335, 495}, "当日一括表示"},
      {"Command10(2)", f.Command10[2], f.Frame2, {7155, 240, 945, 495}, "修正保存"},
      {"Command10(1)", f.Command10[1], f.Frame2, {8160, 240, 945, 495}, "新規登録"},
      {"VSFlexGrid2", f.VSFlexGrid2, f.Frame2, {150, 840, 6765, 5985}, {}},
      {"List1", f.List1, f.VSFlexGrid2, {5160, 3330, 1500, 2310}, {}},
      {"Label9", f.Label9, f.Frame2, {7560, 840, 975, 315}, {}},
      {"VSFlexGrid3", f.VSFlexGrid3, f.Frame2, {7000, 1170, 2085, 6195}, {}},
      {"Frame4", f.Frame4, f.Frame2, {180, 6840, 6735, 555}, {}},
      {"Command11(1)", f.Command11[1], f.Frame4, {120, 120, 1305, 375}, "全項目表示"},
      {"Command11(5)", f.Command11[5], f.Frame4, {5340, 120, 1305, 375}, "項目表示4"},
      {"Frame6", f.Frame6, &f, {6360, 1350, 5415, 3285}, {}},
      {"Text5(1)", f.Frame6->Text5[1], f.Frame6, {2100, 120, 1155, 420}, {}},
      {"Command21", f.Frame6->Command21, f.Frame6, {4620, 150, 615, 345}, "戻る"},
      {"VSFlexGrid6(1)", f.Frame6->VSFlexGrid6[1], f.Frame6, {120, 570, 2115, 2535}, {}},
      {"VSFlexGrid6(2)", f.Frame6->VSFlexGrid6[2], f.Frame6, {2280, 570, 2955, 2535}, {}},
      {"Frame5", f.Frame5, &f, {14880, 4800, 3375, 4275}, {}},
      {"Label5(4)", f.Frame5->Label5[4], f.Frame5, {2400, 510, 255, 285}, "▼"},
      {"Command7", f.Frame5->Command7, f.Frame5, {2700, 510, 495, 285}, "今月"},
      {"VSFlexGrid4", f.Frame5->VSFlexGrid4, f.Frame5, {300, 810, 2940, 2940}, {}},
      {"Command6", f.Frame5->Command6, f.Frame5, {2760, 3750, 495, 345}, "戻る"},
      {"VSFlexGrid7", f.VSFlexGrid7, &f, {15120, 2130, 2295, 2265}, {}},
      {"Label10", f.Label10, &f, {15120, 4440, 2475, 255}, "時間帯は各種設定で変更可"},
      {"Text2", f.Frame1->Text2, &f, {2820, 8610, 6375, 2745}, {}},
      {"Text1", f.Frame1->Text1, &f, {1260, 3150, 4845, 495}, "保存しました。"},
      {"Text6", f.Text6, &f, {5880, 2880, 7425, 495}, "入力値不適切です。"},
  };
  // Positions are kept in whole pixels, so converting to twips and back can shift an edge by a
  // fraction of a pixel. One pixel's worth of twips absorbs that without hiding a real
  // displacement.
  const double tolerance = twips::PerPixel();
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    // Stops the test on a null control, because the following lines dereference it.
    ASSERT_NE(p.control, nullptr);
    // The parent is checked before the numbers because the same left and top mean another place
    // under another parent. List1, for instance, sits inside VSFlexGrid2, and Text1 and Text2 are
    // reached through Frame1 but belong to the form.
    EXPECT_EQ(p.control->parentWidget(), p.container);
    const QRect g = twips::GeometryOf(p.control);
    EXPECT_NEAR(g.left(), p.twips.left(), tolerance);
    EXPECT_NEAR(g.top(), p.twips.top(), tolerance);
    EXPECT_NEAR(g.width(), p.twips.width(), tolerance);
    EXPECT_NEAR(g.height(), p.twips.height(), tolerance);
    if (p.caption.isEmpty()) continue;
    QString caption;
    // The three widget classes are unrelated, so at most one cast succeeds. A control of some
    // other class leaves the caption empty and fails the comparison, since the expected text is
    // not empty here.
    if (auto* b = qobject_cast<QPushButton*>(p.control)) caption = b->text();
    if (auto* l = qobject_cast<QLabel*>(p.control)) caption = l->text();
    if (auto* e = qobject_cast<QLineEdit*>(p.control)) caption = e->text();
    EXPECT_EQ(caption, p.caption);
  }
  EXPECT_EQ(f.Frame5->title(), "Calendar");
  EXPECT_EQ(f.Frame1->Label4->text(), "修正すると登録済みデータも変更されます");
  EXPECT_NEAR(twips::GeometryOf(f.Frame1->Label4).topLeft().x(), 3120, tolerance);
}

TEST_F(RegistrationScreenTest, PanelsAndNoticesStartHiddenAndTheTimerIdle) {
  Form1& f = *form;
  QWidget* const hidden[] = {f.Frame5,        f.Frame6,        f.List1,         f.Frame1->Command18,
                             f.Label11,       f.Frame1->Text1, f.Frame1->Text2, f.Text6,
                             f.Frame1->Label4};
  // isHidden() is used because the form itself has not been shown: isVisible() would be false for
  // its children whether or not they were hidden on purpose.
  for (QWidget* w : hidden) EXPECT_TRUE(w->isHidden()) << w->metaObject()->className();
  QWidget* const shown[] = {f.Frame1,      f.Frame2, f.Frame7,           f.Frame4,
                            f.VSFlexGrid3, f.Label9, f.Frame1->Command4, f.Frame1->Command2};
  for (QWidget* w : shown) EXPECT_FALSE(w->isHidden()) << w->metaObject()->className();
  EXPECT_TRUE(f.Frame5->Option1[2]->isChecked());
  EXPECT_FALSE(f.Frame5->Option1[1]->isChecked());
  EXPECT_EQ(f.Timer1->interval(), 0);
  EXPECT_FALSE(f.Timer1->isActive());
}

TEST_F(RegistrationScreenTest, ControlsCarryTheirColours) {
  Form1& f = *form;
  const std::pair<QWidget*, QColor> colours[] = {
      {f.Frame1->Command5[1], QColor(0, 255, 255)},
      {f.Frame1->Command5[2], QColor(192, 255, 255)},
      {f.Label8[1], QColor(166, 201, 231)},
      {f.Label8[2], QColor(255, 255, 192)},
      {f.Label8[3], QColor(192, 255, 255)},
      {f.Label8[4], QColor(192, 255, 192)},
      {f.Command10[1], QColor(255, 192, 128)},
      {f.Command10[2], QColor(255, 224, 192)},
      {f.Frame1->Command2, QColor(255, 192, 128)},
      {f.Frame1->Command19, QColor(255, 255, 128)},
      {f.Text6, QColor(192, 0, 0)},
      {f.Frame7, QColor(189, 215, 238)},
      {f.Command11[3], QColor(255, 255, 192)},
      {&f, kScreenBackground},
  };
  for (const auto& [widget, colour] : colours) {
    EXPECT_EQ(BackColorOf(widget), colour) << widget->metaObject()->className();
  }
}

// ---------------------------------------------------------------------------------------------
// The entry detail grid

TEST_F(RegistrationScreenTest, EntryGridHoldsTheTwentyItems) {
  FlexGrid& g = grid();
  EXPECT_EQ(g.Rows(), 21);
  EXPECT_EQ(g.Cols(), 3);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.TextMatrix(0, 1), "項目");
  EXPECT_EQ(g.TextMatrix(0, 2), "内容");
  EXPECT_EQ(g.TextMatrix(0, 0), "");
  for (int r = 1; r <= 20; ++r) {
    EXPECT_EQ(g.TextMatrix(r, 0), QString::number(r));
    EXPECT_EQ(g.TextMatrix(r, 1), EntryItemNames()[std::size_t(r)]);
  }
  // The loop above compares the grid with the name table, so a shifted table would still pass.
  // These literals tie three item numbers to fixed names.
  EXPECT_EQ(g.TextMatrix(4, 1), "大分類");
  EXPECT_EQ(g.TextMatrix(16, 1), "進捗度％");
  EXPECT_EQ(g.TextMatrix(20, 1), "Rec8");
  // Right after the set-up row 1 shows the current user's employee number.
  EXPECT_EQ(g.TextMatrix(1, 2), "E01");
  EXPECT_EQ(g.ColWidth(0), 400);
  EXPECT_EQ(g.ColWidth(1), 1700);
  for (int r = 0; r <= 20; ++r) {
    EXPECT_EQ(g.RowHeight(r), r == 17 || r == 18 ? 650 : 350) << r;
  }
  for (int r = 1; r <= 20; ++r) {
    // Rows 15 to 17 and rows 18 to 19 form two colour bands, and the remaining rows share a third
    // colour. The two bands together are exactly the rows 15 to 19 that accept typing.
    const QColor expected = r >= 15 && r <= 17   ? QColor(255, 255, 192)
                            : r == 18 || r == 19 ? QColor(255, 240, 240)
                                                 : QColor(240, 255, 255);
    EXPECT_EQ(g.CellBackColor(r, 1), expected) << r;
    EXPECT_EQ(g.CellBackColor(r, 2), expected) << r;
  }
  // Row 5 stands as a sample: names are right-aligned against values that are left-aligned, while
  // the header is centred.
  EXPECT_EQ(g.CellAlignment(5, 1), Qt::AlignRight);
  EXPECT_EQ(g.CellAlignment(5, 2), Qt::AlignLeft);
  EXPECT_EQ(g.CellAlignment(0, 2), Qt::AlignHCenter);
  // Only the user's own rows 15 to 19 take typing, from the set-up on.
  for (int r = 1; r <= 20; ++r) EXPECT_EQ(g.RowEditable(r), r >= 15 && r <= 19) << r;
}

TEST_F(RegistrationScreenTest, SettingUpAgainKeepsTheValuesBelowRowOne) {
  // A stale value goes into row 1 and into two rows below it. The second set-up must replace the
  // first from CurrentEmployeeNo and leave the other two alone.
  grid().SetTextMatrix(1, 2, "old");
  grid().SetTextMatrix(5, 2, "月次");
  grid().SetTextMatrix(20, 2, "7");
  state().CurrentEmployeeNo = "E99";
  SetupEntryDetailGrid(state(), *form);
  EXPECT_EQ(Value(1), "E99");
  EXPECT_EQ(Value(5), "月次");
  EXPECT_EQ(Value(20), "7");
}

// ---------------------------------------------------------------------------------------------
// Display sets

TEST_F(RegistrationScreenTest, DisplaySetButtonsShowTheMarkedRows) {
  // The buttons read their marks from this grid, so it has to exist before the first click.
  MakeDisplayItemGrid();
  // Set 1 marks every item, the record number included.
  for (int r = 1; r <= 20; ++r) marks->SetTextMatrix(r, 1, "○");
  Mark(2, {1, 4}, "○");
  Mark(2, {5}, "x");    // any text shows its row
  Mark(2, {6}, " ○ ");  // spaces around are trimmed
  Mark(2, {7}, "   ");  // only spaces: hidden
  Mark(2, {8}, "　");   // a full-width space is text
  // Set 3 has no marks at all. Set 5 (項目表示4) holds the default marks.
  Mark(5, {2, 6, 9, 10, 12, 14, 17});

  struct Case {
    int button;
    std::set<int> visible;
  };
  // Set 1 leaves row 20 hidden when its button is clicked, although that row is marked above.
  // Start-up treats the same set differently and shows row 20 too.
  std::set<int> allButRec8 = AllRows();
  allButRec8.erase(20);
  // The clicks run on one grid in this order, so each result also has to undo the one before. Set
  // 3 hides all twenty items, and the closing return to set 1 shows that hidden rows come back.
  const Case cases[] = {
      {1, allButRec8}, {2, {1, 4, 5, 6, 8}}, {3, {}}, {5, {2, 6, 9, 10, 12, 14, 17}},
      {1, allButRec8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    form->Command11[std::size_t(c.button)]->click();
    EXPECT_EQ(VisibleRows(), c.visible);
    // The header stays even when a set without marks hides all the items.
    EXPECT_FALSE(grid().RowHidden(0));
    // Checks all five buttons, so the one lit by the previous click must have gone back to yellow.
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(BackColorOf(form->Command11[std::size_t(i)]),
                i == c.button ? kLightCyan : state().ColorLightYellow)
          << i;
    }
  }
}

TEST_F(RegistrationScreenTest, AnEditedMarkActsAtTheNextClickBeforeItIsSaved) {
  MakeDisplayItemGrid();
  Mark(3, {9, 10});
  form->Command11_Click(3);
  EXPECT_EQ(VisibleRows(), (std::set<int>{9, 10}));
  // The marks are read from the cells again at each click. Starting from {9, 10}, adding 11 and
  // clearing 9 must give {10, 11} with no save in between.
  Mark(3, {11});
  marks->SetTextMatrix(9, 3, "");
  form->Command11_Click(3);
  EXPECT_EQ(VisibleRows(), (std::set<int>{10, 11}));
}

TEST_F(RegistrationScreenTest, StartupDisplaySetShowsRec8InSetOneAndExactMarksOtherwise) {
  MakeDisplayItemGrid();
  // Row 20 is marked here to show that set 3 does display it when marked. Column 1 stays without
  // marks, so the cases expecting all rows prove that set 1 ignores its marks at start-up.
  Mark(3, {1, 2, 20});
  Mark(3, {3}, "x");  // start-up counts only "○"
  struct Case {
    QString choice;
    std::set<int> visible;
    int lit;
  };
  const Case cases[] = {
      {"1", AllRows(), 1},
      {"3", {1, 2, 20}, 3},
      {"9", AllRows(), 1},  // a hand-edited value outside 1..5 acts as 全項目
      {"", AllRows(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice.toStdString());
    // Hides the even rows first, so the call has to work both ways: for set 3, row 20 must be
    // shown again and the visible row 3 must be hidden.
    for (int r = 1; r <= 20; ++r) grid().SetRowHidden(r, r % 2 == 0);
    state().DisplaySetChoice = c.choice;
    ApplyStartupDisplaySet(state(), *form);
    EXPECT_EQ(VisibleRows(), c.visible);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(BackColorOf(form->Command11[std::size_t(i)]),
                i == c.lit ? kLightCyan : state().ColorLightYellow);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Opening the screen

TEST_F(RegistrationScreenTest, OpeningForClassificationsShowsOnlyTheNoctaColumn) {
  FlexGrid& keywords = *form->Frame1->VSFlexGrid1;
  // Gives the keyword grid columns 0 to 5, which the test needs in order to see that columns 0 and
  // 3 alone stay visible. The kind is set next because opening the screen depends on it.
  keywords.SetCols(6);
  state().KeywordKind = 1;
  OpenRegistrationScreen(state(), *form);
  for (int c = 0; c < 6; ++c) EXPECT_EQ(keywords.ColHidden(c), c != 0 && c != 3) << c;
  EXPECT_TRUE(form->Frame1->Command4->isHidden());
  EXPECT_TRUE(form->Frame1->Command2->isHidden());
  EXPECT_TRUE(form->isVisible());
}

TEST_F(RegistrationScreenTest, OpeningForAnotherKindLeavesTheKeywordColumns) {
  FlexGrid& keywords = *form->Frame1->VSFlexGrid1;
  keywords.SetCols(6);
  // The three kinds are opened one after another on the same form, so a column hidden for one of
  // them would also show up as a failure for the next.
  for (int kind : {2, 3, 4}) {
    state().KeywordKind = int16_t(kind);
    OpenRegistrationScreen(state(), *form);
    for (int c = 0; c < 6; ++c) EXPECT_FALSE(keywords.ColHidden(c)) << kind << " " << c;
    EXPECT_TRUE(form->Frame1->Command4->isHidden());
  }
}

// ---------------------------------------------------------------------------------------------
// Mouse help

TEST_F(RegistrationScreenTest, MouseMovesHandTheirHelpTextsToTheHelpLine) {
  Form1& f = *form;
  // A marker text put on the help line before each hover. It tells a control that leaves the line
  // alone from one that clears it, as both would look alike on an empty line.
  const QString unchanged = "前の表示";
  struct Help {
    QWidget* target;
    int sound;  // help::kNone: clears the line; -1: leaves it unchanged
  };
  const Help helps[] = {
      {f.Frame1->Command1[1], help::kChooseCategory},
      {f.Frame1->Command1[2], help::kChooseProject},
      {f.Frame1->Command1[3], help::kChooseRecipient},
      {f.Frame1->Command1[4], help::kChooseWorkForm},
      {f.Frame1->Command5[1], help::kOpenWorkHoursEntry},
      {f.Frame1->Command5[2], help::kOpenKeywordEntry},
      {f.Command16[1], help::kShowRecordedData},
      {f.Command16[2], help::kShowRecordedData},
      {f.Label8[1], help::kWorkDayFromCalendar},
      {f.Label8[2], help::kStartTimeFromList},
      {f.Label8[3], help::kEndTimeFromList},
      {f.Label8[4], help::kWorkHoursComputed},
      {f.Command10[2], help::kSaveChanges},
      {f.Command10[1], help::kSaveAsNew},
      {f.Command11[1], help::kShowChosenColumns},
      {f.Command11[5], help::kShowChosenColumns},
      {f.Frame1->Command19, help::kShowHiddenColumns},
      {f.Frame1->Command2, help::kSaveAsEntered},
      {f.Frame1->Command4, help::kAddNewRow},
      {f.Command8, help::kShowWholeWorkDay},
      {f.Command9[1], help::kAddAfterShownEnd},
      {f.Command20, help::kCopyToChosenDate},
      {f.Command9[2], help::kStartNow},
      {&f, help::kNone},
      {f.Frame1, help::kNone},
      {f.Frame2, help::kNone},
      {f.Frame7, help::kNone},
      {f.Frame5, help::kNone},
      {f.Label1[0], -1},
      {f.Command12[1], -1},
      {f.Frame4, -1},
      {f.Frame6, -1},
      {f.Label7, -1},
      {f.Frame6->Text4[1], -1},
      {f.Label9, -1},
      {f.Frame5->Command6, -1},
      {f.VSFlexGrid3->view()->viewport(), help::kWorkDayTimeline},
      {f.VSFlexGrid2->view()->viewport(), -1},
  };
  // For the two grids the target is the view's viewport, because Qt delivers mouse moves over a
  // scroll area's contents to the viewport and not to the view itself.
  for (const Help& h : helps) {
    SCOPED_TRACE(h.target->metaObject()->className() + std::string(" ") + std::to_string(h.sound));
    helpLine.setText(unchanged);
    HoverOver(h.target);
    EXPECT_EQ(helpLine.text(), HelpLineAfterHover(h.sound, unchanged));
    // Entries that clear the line or leave it alone have no sound to check, and the timeline is
    // left out as well. The number is padded to two digits, so 5 would give "/W05.wav".
    if (h.sound > 0 && h.sound != help::kWorkDayTimeline) {
      EXPECT_TRUE(f.MouseHelpText(h.target).endsWith(
          QStringLiteral("/W%1.wav").arg(h.sound, 2, 10, QLatin1Char('0'))));
    }
  }
}

TEST_F(RegistrationScreenTest, ColumnButtonHelpFollowsItsCaption) {
  // Asks for the text directly, without a hover. The same button must give another text as soon as
  // its caption changes, so the caption and not the button decides.
  EXPECT_EQ(form->MouseHelpText(form->Frame1->Command19), HelpText(help::kShowHiddenColumns));
  form->Frame1->Command19->setText("ノクタ表示");
  EXPECT_EQ(form->MouseHelpText(form->Frame1->Command19), "ノクタの列のみ表示します。/W50.wav");
}

// ---------------------------------------------------------------------------------------------
// Resize and the counter

TEST_F(RegistrationScreenTest, HeightsFollowTheScreenAndTheSetButtonsStayAtTheBottom) {
  Form1& f = *form;
  // These five take up the extra height. Frame4 is checked separately because it moves down
  // instead of growing.
  QWidget* const growing[] = {f.Frame1, f.Frame2, f.Frame1->VSFlexGrid1, f.VSFlexGrid2,
                              f.VSFlexGrid3};
  auto heights = [&] {
    std::vector<int> h;
    for (QWidget* w : growing) h.push_back(w->height());
    return h;
  };
  // Qt holds back the resize event of a widget that is not shown, so Form_Resize() is called by
  // hand. This first pass brings the controls in line with a known height, so the second pass
  // measures nothing but the added pixels.
  f.resize(f.width(), twips::ToPixels(12675));
  f.Form_Resize();
  const std::vector<int> before = heights();
  const int frame1Bottom = f.Frame1->y() + f.Frame1->height();
  // 430 twips remain below Frame1. The tolerance of 1 covers rounding to whole pixels.
  EXPECT_NEAR(f.height() - frame1Bottom, twips::ToPixels(430), 1);

  const int taller = 120;
  f.resize(f.width(), f.height() + taller);
  f.Form_Resize();
  const std::vector<int> after = heights();
  // The step is given in pixels, so the growth must be exactly 120 for each control, with no
  // rounding allowance.
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i] + taller) << i;
  EXPECT_EQ(f.Frame4->y(), f.Frame1->height() - twips::ToPixels(645));
  // Widths and left edges are not changed.
  EXPECT_NEAR(twips::GeometryOf(f.VSFlexGrid2).width(), 6765, twips::PerPixel());
  // Guards against the resize code touching the horizontal placement along with the vertical one.
  EXPECT_NEAR(twips::GeometryOf(f.Frame4).left(), 180, twips::PerPixel());

  // Far too small: the steps that would give a negative height are skipped.
  f.resize(f.width(), 10);
  f.Form_Resize();
  EXPECT_GE(f.Frame1->VSFlexGrid1->height(), 0);
  // The skipped step leaves Frame1 at the height of the last resize that worked, rather than at
  // zero.
  EXPECT_EQ(f.Frame1->height(), after[0]);
}

TEST_F(RegistrationScreenTest, TheEntryListWritesTheCounter) {
  InstallRegistrationOperations(state(), *form);
  // Stops here if the operation was not installed, since the next line calls it.
  ASSERT_TRUE(state().ops.SetEntryCounter);
  state().ops.SetEntryCounter("3/3");
  EXPECT_EQ(form->Label7->text(), "3/3");
  // Destroys the screen while the shared state, and the operation stored in it, live on. The
  // operation must therefore notice that its form is gone.
  form.reset();
  state().ops.SetEntryCounter("4/4");  // the screen is gone: nothing to write, nothing breaks
}

// ---------------------------------------------------------------------------------------------
// Saving and warnings

TEST_F(RegistrationScreenTest, SaveButtonsStoreTheEntryTheScreenShows) {
  // The empty entry list below leaves the main file without records, so the first save becomes
  // record 1.
  const int day = Day(2026, 5, 20);
  WriteEntries({});
  // The unused first element makes the indexes match Label8(1) to Label8(4): day, start, end and
  // working time. 09:00 to 10:30 gives the 01:30.
  const QString header[] = {"", "2026/05/20", "09:00", "10:30", "01:30"};
  for (int i = 1; i <= 4; ++i) form->Label8[std::size_t(i)]->setText(header[i]);
  const std::pair<int, QString> values[] = {{4, "経理"}, {5, "月次"},   {6, "締め"}, {7, "PJ-B"},
                                            {8, "本社"}, {12, "形態2"}, {18, "初回"}};
  for (const auto& [row, text] : values) grid().SetTextMatrix(row, 2, text);
  // Disabled beforehand, so finding it enabled later proves that the save did it.
  form->Command10[2]->setEnabled(false);

  // The answer is queued first because the box comes up inside click(), which does not return
  // until it is answered.
  program.Messages().Answer(MsgResult::Yes);
  form->Command10[1]->click();
  ASSERT_EQ(state().MainCount, 1);
  EXPECT_EQ(Value(20), "1");
  EXPECT_TRUE(form->Command10[2]->isEnabled());
  // The stored entry is shown again with its quarter hours marked on the clock.
  for (int r = 36; r <= 41; ++r) EXPECT_EQ(clock().TextMatrix(r, 0), "←") << r;
  // Clock rows count quarter hours from midnight: 09:00 is 9 * 4 = 36 and 10:30 is 42. The end
  // quarter is not marked, so the entry covers rows 36 to 41 and its first row is 36.
  EXPECT_EQ(clock().TextMatrix(36, 2), "1");
  // Reads the record back from the file instead of trusting the screen, and closes the file again
  // before the next save. The texts must have become table indexes: "形態2" is 2 and "PJ-B" is 2.
  Open_MainData(state());
  Hdata stored = ReadHdata(state(), 1);
  state().files.Close(filenum::kMain);
  EXPECT_EQ(stored.A7, day);
  EXPECT_EQ(stored.workFormRec, 2);
  EXPECT_EQ(stored.projectRec, 2);
  EXPECT_EQ(stored.companyRemark, "初回");

  grid().SetTextMatrix(18, 2, "修正");
  program.Messages().Answer(MsgResult::Yes);
  form->Command10[2]->click();
  // A correction overwrites the record the screen shows, so the count stays at 1 where a new
  // registration would raise it.
  EXPECT_EQ(state().MainCount, 1);
  Open_MainData(state());
  stored = ReadHdata(state(), 1);
  state().files.Close(filenum::kMain);
  EXPECT_EQ(stored.companyRemark, "修正");
  EXPECT_EQ(Value(18), "修正");
}

// The refusal speaks of the red marks: the clock shows the first of them, wherever it stood.
TEST_F(RegistrationScreenTest, AnOverlapRefusalScrollsTheClockToItsFirstRedRow) {
  WriteEntries({Entry(Day(2026, 5, 20), 20 * 60, 21 * 60), Entry(Day(2026, 5, 19), 60, 120)});
  SetupCalendarPanel(state(), *form);
  InitTimePickers(state(), *form);
  form->show();
  QCoreApplication::processEvents();
  struct Case {
    const char* name;
    std::function<void()> prepare;  // brings the start and the day
    QString end, work;
    int firstRed;
  };
  const Case cases[] = {
      {"現在を登録する",
       [&] {
         program.Clock().Set(QDateTime(QDate(2026, 5, 20), QTime(20, 10)));
         form->Command9[2]->click();
       },
       "20:30", "00:30", 80},
      {"a day picked in the calendar",
       [&] {
         form->Label8[2]->setText("01:00");
         form->Command12[1]->click();
         QCoreApplication::processEvents();
         // 2026/05/01 is a Friday: the 19th stands in week row 3 under 火.
         const CalendarCell day = CalendarCellPos(6 + 19 - 1);
         clicks::PressCell(*form->Frame5->VSFlexGrid4, day.row, day.col);
       },
       "01:30", "00:30", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock().SetTopRow(40);
    c.prepare();
    form->Label8[3]->setText(c.end);
    form->Label8[4]->setText(c.work);
    program.Messages().ClearBoxes();
    program.Messages().Answer(MsgResult::Ok);
    form->Command10[1]->click();
    ASSERT_EQ(program.Messages().Boxes().size(), 1u);
    EXPECT_EQ(program.Messages().Last().lines.value(0), "赤装飾の登録時刻が重複しているので");
    EXPECT_EQ(clock().CellBackColor(c.firstRed, 0), PaletteColor(kPaletteLightRed));
    QTableView* view = clock().view();
    const QRect red = view->visualRect(view->model()->index(c.firstRed - 1, clockcol::kTime));
    EXPECT_TRUE(view->viewport()->rect().contains(red)) << "top row " << clock().TopRow();
  }
}

TEST_F(RegistrationScreenTest, WarningFlashesTheValueCellAndShowsTheBanner) {
  // An arbitrary colour, so getting it back proves that the old colour was remembered rather than
  // reset to a default.
  const QColor before(10, 20, 30);
  grid().SetCellBackColor(9, 2, before);
  QColor during;
  // Starts as true so that the check below also fails if the callback never ran.
  bool bannerDuring = true;
  // FlashEntryWarning() returns only when the flash is over. A zero timer fires as soon as its
  // first wait processes events, which gives a look at the state in between.
  QTimer::singleShot(0, form.get(), [&] {
    during = grid().CellBackColor(9, 2);
    // The form is not shown, so isVisible() would be false in any case. isVisibleTo() tells
    // whether the banner would appear if the form were.
    bannerDuring = form->Text6->isVisibleTo(form.get());
  });
  form->FlashEntryWarning("日付が不適切です。", 9);
  EXPECT_EQ(during, PaletteColor(kPaletteLightRed));
  EXPECT_FALSE(bannerDuring);  // the banner comes after the first 0.1 s
  EXPECT_EQ(program.Waits().Waits(), (std::vector<double>{0.1, 0.5, 0.1}));
  EXPECT_EQ(grid().CellBackColor(9, 2), before);
  EXPECT_TRUE(form->Text6->isHidden());
  EXPECT_EQ(form->Text6->text(), "日付が不適切です。");
}

// ---------------------------------------------------------------------------------------------
// Start-up's steps on the screen

TEST_F(RegistrationScreenTest, StartPresetTakesTodayAndTheCurrentQuarterHour) {
  struct Case {
    QTime now;
    QString start;
  };
  // The time is rounded down to the quarter: 23:59 is minute 1439, and 1439 / 15 gives 95 whole
  // quarters, or 23:45. Rounding down also keeps the start on the same day.
  const Case cases[] = {{QTime(9, 7), "09:00"}, {QTime(23, 59), "23:45"}, {QTime(0, 10), "00:00"}};
  for (const Case& c : cases) {
    // Old end and working times are put in first, to show that the preset empties them.
    form->Label8[3]->setText("10:00");
    form->Label8[4]->setText("01:00");
    program.Clock().Set(QDateTime(QDate(2026, 12, 16), c.now));
    PresetStartTime(state(), *form);
    EXPECT_EQ(form->Label8[1]->text(), "2026/12/16");
    EXPECT_EQ(form->Label8[2]->text(), c.start);
    EXPECT_EQ(form->Label8[3]->text(), "");
    EXPECT_EQ(form->Label8[4]->text(), "");
  }
}

TEST_F(RegistrationScreenTest, EntryPresetCopiesTheListRowWithoutTimesAndRecordNumber) {
  FlexGrid list;
  list.SetRows(3);
  list.SetCols(21);
  // List column c supplies entry row c, so each text carries the number of the row where it should
  // arrive.
  for (int c = 1; c <= 20; ++c) list.SetTextMatrix(2, c, QStringLiteral("v%1").arg(c));
  state().controls.EntryList = &list;
  PresetEntryFromList(state(), *form, 2);
  for (int r = 1; r <= 20; ++r) {
    const bool emptied = r == 10 || r == 11 || r == 14 || r == 20;
    EXPECT_EQ(Value(r), emptied ? QString() : QStringLiteral("v%1").arg(r)) << r;
  }
  // A row the list does not have empties every value, row 1 included.
  PresetEntryFromList(state(), *form, 7);
  for (int r = 1; r <= 20; ++r) EXPECT_EQ(Value(r), "") << r;
  // The list is a local object, so the shared pointer is cleared before it goes out of scope.
  state().controls.EntryList = nullptr;
}

TEST_F(RegistrationScreenTest, WorkHoursTableShowsTheSettingBoxes) {
  // Changed after the fixture's defaults, to show that the table takes its values from the
  // settings at the time of the call.
  settings[11] = "10:30";
  FillWorkHoursTable(state(), *form);
  FlexGrid& t = *form->VSFlexGrid7;
  ASSERT_EQ(t.Rows(), 7);
  const char* const names[] = {"時間",     "始業時間",       "コアタイム開始", "昼休開始",
                               "昼休終了", "コアタイム終了", "終業時間"};
  // The times follow the course of the day, not the order of the settings: they come from setting
  // rows 1, 11, 9, 10, 12 and 2.
  const QString values[] = {"勤務時間", "9:00", "10:30", "12:00", "13:00", "16:00", "18:00"};
  for (int r = 0; r < 7; ++r) {
    EXPECT_EQ(t.TextMatrix(r, 0), QString::fromUtf8(names[r]));
    EXPECT_EQ(t.TextMatrix(r, 1), values[r]);
  }
  EXPECT_EQ(t.CellBackColor(1, 0), QColor(255, 255, 128));
  EXPECT_EQ(t.CellBackColor(2, 1), QColor(0, 255, 255));
  EXPECT_EQ(t.CellBackColor(4, 0), QColor(255, 192, 255));
  EXPECT_EQ(t.ColWidth(0), 1300);
}

TEST_F(RegistrationScreenTest, CorrectionSaveNeedsStoredEntries) {
  // With no stored entry there is nothing to overwrite. The second half shows that the call also
  // enables the button again, not just disables it.
  state().MainCount = 0;
  EnableCorrectionSave(state(), *form);
  EXPECT_FALSE(form->Command10[2]->isEnabled());
  state().MainCount = 3;
  EnableCorrectionSave(state(), *form);
  EXPECT_TRUE(form->Command10[2]->isEnabled());
}

TEST_F(RegistrationScreenTest, StartupPlacesThePanelsAndColoursTheKindButtons) {
  PlaceStartupPanels(*form);
  // Frame5 and Text2 move here from the places they were created at, 14880 and 2820 twips from the
  // left, while Frame6 keeps its position.
  const std::pair<QWidget*, QPoint> places[] = {{form->Frame5, {5000, 1700}},
                                                {form->Frame6, {6360, 1350}},
                                                {form->Frame1->Text2, {8500, 1600}}};
  for (const auto& [widget, place] : places) {
    EXPECT_NEAR(twips::GeometryOf(widget).left(), place.x(), twips::PerPixel());
    EXPECT_NEAR(twips::GeometryOf(widget).top(), place.y(), twips::PerPixel());
  }
  // The kind is also the index of its button, so kind 3 lights Command1(3) and the other three
  // take the plain colour.
  state().KeywordKind = 3;
  ColourKeywordKindButtons(state(), *form);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(BackColorOf(form->Frame1->Command1[std::size_t(i)]),
              i == 3 ? kLightCyan : state().ColorLightCyan);
  }
}

}  // namespace
