// The keyword panel: loading the four lists, the kinds and modes, picking into the entry grid,
// the F5 copy, typing into the lists and adding a new row.

#include "keywords/keyword_panel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>

#include "keyword_panel_fixture.h"

namespace {

using namespace keyword_test;

// ---------------------------------------------------------------------------------------------
// Loading

TEST_F(KeywordPanelTest, ClassificationsSortByMajorLevelAndKeepTheirRecordNumbersHidden) {
  // Each ノクタ name ends in its own record number, so mid(1) of "N3" gives the "3" expected in the
  // hidden column. Only "A", record 2, has a fixed place after sorting; the two "B" rows may come
  // in either order.
  WriteClasses(state(), {{"B", "X", "N1"}, {"A", "Y", "N2"}, {"B", "Z", "N3"}});
  SetUpPanel(keywordkind::k分類, panelmode::k入力メニュー);

  ASSERT_EQ(grid().Rows(), 4);
  EXPECT_EQ(Column(0), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(Column(keywordcol::kノクタ).value(0), "N2");
  EXPECT_EQ(Column(keywordcol::kClassRecord).value(0), "2");
  // Rows of one major level stay with their own record numbers, whatever their order.
  for (int r = 1; r <= 3; ++r) {
    const QString nokta = grid().TextMatrix(r, keywordcol::kノクタ);
    EXPECT_EQ(grid().TextMatrix(r, keywordcol::kClassRecord), nokta.mid(1)) << r;
  }
  // In this mode only the row number and the ノクタ show; the other levels and the record number are
  // loaded but hidden.
  for (int c = 0; c < grid().Cols(); ++c) {
    EXPECT_EQ(grid().ColHidden(c), c != 0 && c != keywordcol::kノクタ) << c;
  }
  EXPECT_EQ(grid().CellBackColor(1, 1), kKeywordCellColour);
}

TEST_F(KeywordPanelTest, ProjectsAndDestinationsShowNewestFirstAsStored) {
  struct Case {
    int16_t kind;
    int fileNumber;
    QString header;
    QString recHeader;
  };
  for (const Case& c : {Case{keywordkind::kプロジェクト, filenum::kProject, "プロジェクト", ""},
                        Case{keywordkind::k提出先, filenum::kDestination, "提出先", "Rec"}}) {
    SCOPED_TRACE(c.header.toStdString());
    // Records are numbered in the order written, so the newest, "Ｐ3", is record 3 and lands in row
    // 1. Its full-width letter and the lower case of "p1" show that the grid isn't filled from the
    // normalised tables.
    WriteKeywords(state(), c.fileNumber, {"p1", "P2", "Ｐ3"});
    SetUpPanel(c.kind, panelmode::k入力メニュー);
    EXPECT_EQ(grid().TextMatrix(0, 1), c.header);
    EXPECT_EQ(grid().TextMatrix(0, 2), c.recHeader);
    // The grid shows the file's texts; only the tables hold them normalised.
    EXPECT_EQ(Column(1), (QStringList{"Ｐ3", "P2", "p1"}));
    // The hidden column keeps the record number, which runs against the row number: row 1 holds
    // record 3.
    EXPECT_EQ(Column(2), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(Column(0), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(grid().ColHidden(2));
  }
}

TEST_F(KeywordPanelTest, AnEmptyFileShowsOneEmptyRow) {
  // No file is written first. The two rows are the header and one blank row, whose number is blank
  // here but "1" in the classification list.
  SetUpPanel(keywordkind::k提出先, panelmode::k入力メニュー);
  ASSERT_EQ(grid().Rows(), 2);
  EXPECT_EQ(grid().TextMatrix(0, 1), "提出先");
  EXPECT_EQ(Column(0), QStringList{""});
  EXPECT_EQ(Column(1), QStringList{""});
  EXPECT_EQ(Column(2), QStringList{""});

  SetUpPanel(keywordkind::k分類, panelmode::k入力メニュー);
  ASSERT_EQ(grid().Rows(), 2);
  EXPECT_EQ(grid().TextMatrix(1, 0), "1");
  EXPECT_EQ(grid().TextMatrix(1, keywordcol::kClassRecord), "");
}

// This list isn't turned newest first: record r sits in row r, so the row number is also the index
// into the colour table. The swatch is the background of a cell without text.
TEST_F(KeywordPanelTest, WorkFormsShowSwatchAndNameInRecordOrder) {
  WriteWorkForms(state(), {"在宅", "出社", "研修"});
  LoadKeywordTables(state());
  SetUpPanel(keywordkind::k勤務形態, panelmode::k入力メニュー);
  ASSERT_EQ(grid().Rows(), 4);
  EXPECT_EQ(grid().TextMatrix(0, 1), "");
  EXPECT_EQ(grid().TextMatrix(0, 2), "勤務形態");
  EXPECT_EQ(Column(2), (QStringList{"在宅", "出社", "研修"}));
  EXPECT_EQ(Column(1), (QStringList{"", "", ""}));
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(grid().CellBackColor(r, 1), WorkFormColourTable()[std::size_t(r)]) << r;
  }
  EXPECT_FALSE(grid().ColHidden(1));
  EXPECT_FALSE(grid().ColHidden(2));
}

// ---------------------------------------------------------------------------------------------
// Kinds and modes

TEST_F(KeywordPanelTest, EditModeWithClassificationsWidensAndShowsEveryLevelUnmerged) {
  WriteClasses(state(), {{"A", "B", "N"}});
  // Starts in the entry mode, where equal major levels are merged, so that the switch to the edit
  // mode has something to undo.
  SetUpPanel(keywordkind::k分類, panelmode::k入力メニュー);
  EXPECT_TRUE(grid().MergeCol(1));
  panel->Command5_Click(2);

  EXPECT_EQ(state().KeywordPanelMode, 2);
  for (int c = 0; c <= 3; ++c) EXPECT_FALSE(grid().ColHidden(c)) << c;
  for (int c = 4; c <= 6; ++c) EXPECT_TRUE(grid().ColHidden(c)) << c;
  for (int c = 1; c <= 3; ++c) EXPECT_FALSE(grid().MergeCol(c)) << c;
  // At 96 dpi a pixel is 15 twips, so the tolerance allows for one pixel of rounding.
  EXPECT_NEAR(twips::GeometryOf(panel).width(), 8325, 15);
  EXPECT_NEAR(twips::GeometryOf(&grid()).width(), 6600, 15);
  EXPECT_TRUE(grid().Editable());
  EXPECT_FALSE(panel->Label4->isHidden());
  EXPECT_TRUE(frame2->isHidden());
  EXPECT_TRUE(frame7->isHidden());
  EXPECT_TRUE(hours->isHidden());
  EXPECT_FALSE(panel->Command2->isHidden());
  // Save is visible but stays disabled until something has been edited, while a new row can be
  // added at once.
  EXPECT_FALSE(panel->Command2->isEnabled());
  EXPECT_TRUE(panel->Command4->isEnabled());
  EXPECT_FALSE(panel->Command18->isHidden());
  EXPECT_FALSE(panel->Command19->isHidden());
  EXPECT_FALSE(panel->Text2->isHidden());
  EXPECT_EQ(panel->KeywordHelpTexts[1].count("\r\n"), 9);
  EXPECT_TRUE(panel->KeywordHelpTexts[1].startsWith(" 分類は業種や会社ごとに"));
  EXPECT_TRUE(panel->Text2->toPlainText().contains("ノクタは必ず登録してください｡"));
  EXPECT_EQ(BackColorOf(panel->Command5[2]), LightCyan());
  EXPECT_EQ(BackColorOf(panel->Command5[1]), state().ColorLightCyan);

  // Going back has to undo the whole switch: the hidden parts return, the level columns hide again
  // and the panel narrows from 8325 to 5325 twips.
  panel->Command5_Click(1);
  EXPECT_FALSE(grid().Editable());
  EXPECT_FALSE(frame2->isHidden());
  EXPECT_FALSE(hours->isHidden());
  EXPECT_TRUE(panel->Command2->isHidden());
  EXPECT_TRUE(panel->Text2->isHidden());
  EXPECT_TRUE(grid().ColHidden(1));
  EXPECT_NEAR(twips::GeometryOf(panel).width(), 5325, 15);
}

TEST_F(KeywordPanelTest, WorkFormsAreNeverEditedTheDestinationsStandIn) {
  WriteKeywords(state(), filenum::kDestination, {"本社"});
  // Kind 4 is allowed in the entry mode. The switch to mode 2 moves it to 3 and disables its
  // button.
  panel->Command1_Click(4);
  EXPECT_EQ(state().KeywordKind, 4);
  panel->Command5_Click(2);
  EXPECT_EQ(state().KeywordKind, 3);
  EXPECT_EQ(grid().TextMatrix(0, 1), "提出先");
  EXPECT_EQ(BackColorOf(panel->Command1[3]), LightCyan());
  EXPECT_EQ(BackColorOf(panel->Command1[4]), state().ColorLightCyan);
  EXPECT_FALSE(panel->Command1[4]->isEnabled());
  // Leaving the edit mode enables the button again but doesn't bring kind 4 back; the destinations
  // stay selected.
  panel->Command5_Click(1);
  EXPECT_EQ(state().KeywordKind, 3);
  EXPECT_TRUE(panel->Command1[4]->isEnabled());
}

TEST_F(KeywordPanelTest, HelpTextsAreBuiltOnce) {
  // The texts don't exist until a mode button is first pressed, whichever mode it selects.
  EXPECT_TRUE(panel->KeywordHelpTexts[1].isEmpty());
  panel->Command5_Click(1);
  EXPECT_EQ(panel->KeywordHelpTexts[2].count("\r\n"), 4);
  EXPECT_EQ(panel->KeywordHelpTexts[3].count("\r\n"), 2);
  // A marker text stands in for the built one. Two more mode changes would overwrite it if the
  // texts were built on every press.
  panel->KeywordHelpTexts[2] = "kept";
  panel->Command5_Click(2);
  panel->Command5_Click(1);
  EXPECT_EQ(panel->KeywordHelpTexts[2], "kept");
}

TEST_F(KeywordPanelTest, RowDeleteIsNeverEnabled) {
  WriteKeywords(state(), filenum::kProject, {"P1"});
  // Runs through all eight pairs of mode and kind, then a press of save, since each of these could
  // set the state of the buttons again.
  for (int16_t mode : {panelmode::k入力メニュー, panelmode::kキーワード登録}) {
    for (int16_t kind = 1; kind <= 4; ++kind) {
      SetUpPanel(kind, mode);
      EXPECT_FALSE(panel->Command18->isEnabled()) << kind << "/" << mode;
    }
  }
  SetUpPanel(keywordkind::kプロジェクト, panelmode::kキーワード登録);
  panel->Command2_Click();
  EXPECT_FALSE(panel->Command18->isEnabled());
}

TEST_F(KeywordPanelTest, AllLevelsButtonTogglesTheLevelColumns) {
  WriteClasses(state(), {{"A", "B", "N"}});
  SetUpPanel(keywordkind::k分類, panelmode::k入力メニュー);
  panel->Command19_Click();
  EXPECT_EQ(panel->Command19->text(), "ノクタ表示");
  for (int c = 1; c <= 3; ++c) EXPECT_FALSE(grid().ColHidden(c)) << c;
  // The frame beside the panel moves with its width, always 195 twips beyond it: 7325 + 195 = 7520
  // with all columns, 5325 + 195 = 5520 with the ノクタ alone.
  EXPECT_NEAR(twips::GeometryOf(panel).width(), 7325, 15);
  EXPECT_NEAR(twips::GeometryOf(frame2).left(), 7520, 15);
  panel->Command19_Click();
  EXPECT_EQ(panel->Command19->text(), "全列表示");
  EXPECT_TRUE(grid().ColHidden(1));
  EXPECT_TRUE(grid().ColHidden(2));
  EXPECT_FALSE(grid().ColHidden(3));
  EXPECT_EQ(grid().CellBackColor(1, 3), PaletteColor(kPaletteBrightWhite));
  EXPECT_NEAR(twips::GeometryOf(frame2).left(), 5520, 15);

  // On a one-keyword list it shows and hides that list's columns without failing.
  panel->LoadKind(keywordkind::kプロジェクト);
  // Pressed twice, to go through both the showing and the hiding branch on a list with fewer
  // columns.
  panel->Command19_Click();
  panel->Command19_Click();
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

// ---------------------------------------------------------------------------------------------
// Picking

TEST_F(KeywordPanelTest, PickingANoktaFillsAllThreeLevels) {
  WriteClasses(state(), {{"経理", "月次", "締め"}, {"設計", "詳細", "レビュー"}});
  SetUpPanel(keywordkind::k分類, panelmode::k入力メニュー);
  Show();
  frame5->show();
  clicks::PressCell(grid(), 1, keywordcol::kノクタ);
  EXPECT_TRUE(frame5->isHidden());
  EXPECT_EQ(Value(item::k大分類), "経理");
  EXPECT_EQ(Value(item::k中分類), "月次");
  EXPECT_EQ(Value(item::kノクタ), "締め");
  EXPECT_EQ(grid().CellBackColor(1, 3), LightCyan());
  EXPECT_EQ(grid().CellBackColor(2, 3), kKeywordCellColour);
  EXPECT_EQ(program.Waits().Waits(), (std::vector<double>{0.2, 0.4}));

  // The header picks nothing.
  clicks::PressCell(grid(), 0, keywordcol::kノクタ);
  EXPECT_EQ(program.Waits().Waits().size(), 2u);
}

TEST_F(KeywordPanelTest, AnyOtherPressOnlyClosesTheDatePanels) {
  WriteKeywords(state(), filenum::kProject, {"P1"});
  SetUpPanel(keywordkind::kプロジェクト, panelmode::k入力メニュー);
  Show();
  clicks::MoveOverCell(grid(), 1, 1);
  struct Press {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
  };
  for (const Press& p :
       {Press{Qt::RightButton, Qt::NoModifier}, Press{Qt::LeftButton, Qt::ShiftModifier},
        Press{Qt::LeftButton, Qt::ControlModifier}}) {
    frame5->show();
    frame6->show();
    panel->VSFlexGrid1_MouseDown(p.button, p.modifiers);
    EXPECT_TRUE(frame5->isHidden());
    EXPECT_TRUE(frame6->isHidden());
    EXPECT_EQ(Value(item::kプロジェクト), "");
  }
}

TEST_F(KeywordPanelTest, APickShowsItsHiddenRowForAMomentAndHidesItAgain) {
  WriteKeywords(state(), filenum::kDestination, {"本社", "支社"});
  SetUpPanel(keywordkind::k提出先, panelmode::k入力メニュー);
  Show();
  entry->SetRowHidden(item::kプロジェクト, true);
  entry->SetRowHidden(item::k提出先, true);
  entry->SetCellBackColor(item::k提出先, 2, QColor(1, 2, 3));
  bool shownDuringWait = false;
  QColor flashed;
  program.Waits().OnWait([&](int) {
    shownDuringWait = !entry->RowHidden(item::k提出先);
    flashed = entry->CellBackColor(item::k提出先, 2);
  });
  clicks::PressCell(grid(), 2, 1);
  EXPECT_TRUE(shownDuringWait);
  EXPECT_EQ(flashed, LightCyan());
  EXPECT_EQ(Value(item::k提出先), "本社");
  EXPECT_TRUE(entry->RowHidden(item::kプロジェクト));
  EXPECT_TRUE(entry->RowHidden(item::k提出先));
  EXPECT_EQ(entry->CellBackColor(item::k提出先, 2), QColor(1, 2, 3));
}

// In キーワード登録 mode a click picks too: keys typed during the pick's wait edit the clicked
// keyword, never the one clicked before, whose record every entry using it refers to.
TEST_F(KeywordPanelTest, KeysTypedDuringAPickEditTheClickedKeyword) {
  WriteKeywords(state(), filenum::kProject, {"人事制度改定", "社内DX推進"});
  SetUpPanel(keywordkind::kプロジェクト, panelmode::kキーワード登録);
  Show();
  screen.activateWindow();
  grid().view()->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(grid().view()->hasFocus());
  // The click on row 1 comes from another cell: a click on the current cell would open its
  // editor after a pause.
  grid().SetRowCol(2, 1);
  clicks::PressCell(grid(), 1, 1);
  QueueTyping("XYZ");  // typed at once: the keys come in during the next pick's wait
  clicks::PressCell(grid(), 2, 1);
  QApplication::processEvents();
  EXPECT_EQ(grid().TextMatrix(1, 1), "社内DX推進");
  EXPECT_EQ(grid().TextMatrix(2, 1), "XYZ");
  EXPECT_EQ(grid().CellBackColor(2, 1), LightCyan());
  EXPECT_EQ(Value(item::kプロジェクト), "人事制度改定");
  EXPECT_TRUE(panel->Command2->isEnabled());
}

TEST_F(KeywordPanelTest, AClassPickRestoresEachLevelRowsOwnHiddenState) {
  WriteClasses(state(), {{"経理", "月次", "締め"}});
  SetUpPanel(keywordkind::k分類, panelmode::k入力メニュー);
  Show();
  entry->SetRowHidden(item::k大分類, true);
  entry->SetRowHidden(item::kノクタ, true);
  std::vector<bool> duringLastWait;
  program.Waits().OnWait([&](int) {
    duringLastWait = {entry->RowHidden(4), entry->RowHidden(5), entry->RowHidden(6)};
  });
  clicks::PressCell(grid(), 1, keywordcol::kノクタ);
  EXPECT_EQ(duringLastWait, (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(entry->RowHidden(item::k大分類));
  EXPECT_FALSE(entry->RowHidden(item::k中分類));
  EXPECT_TRUE(entry->RowHidden(item::kノクタ));
}

TEST_F(KeywordPanelTest, APickedWorkFormGetsItsColourAndTheSwatchesStay) {
  WriteWorkForms(state(), {"在宅", "出社", "研修"});
  LoadKeywordTables(state());
  SetUpPanel(keywordkind::k勤務形態, panelmode::k入力メニュー);
  Show();
  entry->SetRowHidden(item::k勤務形態, true);
  clicks::PressCell(grid(), 2, 2);
  EXPECT_EQ(Value(item::k勤務形態), "出社");
  EXPECT_EQ(entry->CellBackColor(item::k勤務形態, 2), WorkFormColourTable()[2]);
  EXPECT_TRUE(entry->RowHidden(item::k勤務形態));
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(grid().CellBackColor(r, 1), WorkFormColourTable()[std::size_t(r)]) << r;
  }
  EXPECT_EQ(grid().CellBackColor(2, 2), LightCyan());
}

TEST_F(KeywordPanelTest, AWorkFormPastTheFifteenIsRefusedBeforeAnythingChanges) {
  QStringList names;
  for (int i = 1; i <= 16; ++i) names << QStringLiteral("形態%1").arg(i);
  WriteWorkForms(state(), names);
  program.Messages().SetTolerant(true);  // the table load reports the sixteenth record
  LoadKeywordTables(state());
  program.Messages().SetTolerant(false);
  program.Messages().ClearBoxes();
  SetUpPanel(keywordkind::k勤務形態, panelmode::k入力メニュー);
  Show();
  entry->SetTextMatrix(item::k勤務形態, 2, "在宅");
  program.Messages().Answer(MsgResult::Ok);
  clicks::PressCell(grid(), 16, 2);
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->lines.value(0), "16 行目の勤務形態は選択出来ません。");
  EXPECT_EQ(Value(item::k勤務形態), "在宅");
  EXPECT_TRUE(program.Waits().Waits().empty());
  EXPECT_FALSE(grid().CellBackColor(16, 2) == LightCyan());
}

// ---------------------------------------------------------------------------------------------
// F5 copy and typing

TEST_F(KeywordPanelTest, F5CopiesTheCellUnderTheMouseIntoTheFirstRowAsItIs) {
  WriteKeywords(state(), filenum::kProject, {"pa3", "PA2", "PA1"});
  SetUpPanel(keywordkind::kプロジェクト, panelmode::kキーワード登録);
  Show();
  grid().SetCellBackColor(3, 1, QColor(9, 9, 9));
  std::vector<QColor> during;
  program.Waits().OnWait([&](int) {
    during = {grid().CellBackColor(1, 1), grid().CellBackColor(3, 1)};
  });
  clicks::MoveOverCell(grid(), 3, 1);
  QKeyEvent other(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
  QApplication::sendEvent(grid().view(), &other);
  EXPECT_EQ(grid().TextMatrix(1, 1), "PA1");
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QApplication::sendEvent(grid().view(), &f5);

  EXPECT_EQ(grid().TextMatrix(1, 1), "pa3");  // copied, not normalised
  const QColor yellow = PaletteColor(kPaletteYellow);
  EXPECT_EQ(during, (std::vector<QColor>{yellow, yellow}));
  EXPECT_EQ(grid().CellBackColor(3, 1), QColor(9, 9, 9));
  EXPECT_NE(grid().CellBackColor(1, 1), yellow);
  EXPECT_FALSE(panel->Command2->isEnabled());
  EXPECT_EQ(program.Waits().Waits(), std::vector<double>{0.5});
}

TEST_F(KeywordPanelTest, AUserEditIsNormalisedAndEnablesSave) {
  WriteKeywords(state(), filenum::kProject, {"PA1"});
  SetUpPanel(keywordkind::kプロジェクト, panelmode::kキーワード登録);
  Show();
  ASSERT_FALSE(panel->Command2->isEnabled());
  // Full-width letters and digits become narrow and upper case, while the half-width kana stay
  // half-width.
  TypeInto(1, 1, "ｐａ９ ｶﾀ");
  EXPECT_EQ(grid().TextMatrix(1, 1), "PA9 ｶﾀ");
  EXPECT_TRUE(panel->Command2->isEnabled());
  // A project may hold "*": only the levels of a classification are joined by it.
  TypeInto(1, 1, "A*B");
  EXPECT_EQ(grid().TextMatrix(1, 1), "A*B");
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(KeywordPanelTest, ATypedKeywordTheFileCannotHoldIsRefusedWhereItIsTyped) {
  struct Case {
    int16_t kind;
    int col;
    QString typed;
    QString firstLine;
  };
  // 62 one-byte letters fill the field, so "yz" makes 64 bytes. In the last case 31 kanji also
  // take 62 bytes, and one more makes 64: the limit counts bytes, not characters.
  const QString tooLong = QString(62, u'x') + "yz";
  // A full-width "＊" is refused like "*". The unpaired surrogate 0xD841 is refused because no text
  // encoding can store it on its own.
  const Case cases[] = {
      {keywordkind::k分類, 1, "A*B", "大分類 に「*」は使えません。"},
      {keywordkind::k分類, 3, "締め＊", "ノクタ に「*」は使えません。"},
      {keywordkind::k分類, 2, "한글", "中分類 の「한」は保存出来ない文字です。"},
      {keywordkind::kプロジェクト, 1, "A" + QString(QChar(0xD841)) + "B",
       "プロジェクト の「" + QString(QChar(0xD841)) + "」は保存出来ない文字です。"},
      {keywordkind::kプロジェクト, 1, tooLong, "プロジェクト は62バイト(全角31文字)までです。"},
      {keywordkind::k提出先, 1, QString(31, u'漢') + "字",
       "提出先 は62バイト(全角31文字)までです。"},
  };
  WriteClasses(state(), {{"A", "B", "N"}});
  WriteKeywords(state(), filenum::kProject, {"P"});
  WriteKeywords(state(), filenum::kDestination, {"D"});
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // Loading the list again for each case gives a disabled save button and an unedited cell, so
    // one case can't hide the failure of the next.
    SetUpPanel(c.kind, panelmode::kキーワード登録);
    const QString before = grid().TextMatrix(1, c.col);
    program.Messages().Answer(MsgResult::Ok);
    TypeInto(1, c.col, c.typed);
    ASSERT_NE(LastBox(), nullptr);
    EXPECT_EQ(LastBox()->lines.value(0), c.firstLine);
    EXPECT_EQ(LastBox()->icon, MsgIcon::Stop);
    EXPECT_EQ(grid().TextMatrix(1, c.col), before);
    EXPECT_FALSE(panel->Command2->isEnabled());
    // Without this a case that shows no box would be checked against the box of the case before.
    program.Messages().ClearBoxes();
  }
  // The second line names the first character that no longer fits. Exactly 31 kanji give no
  // problem at all, the upper edge of the limit.
  EXPECT_EQ(KeywordTypingProblem("提出先", QString(31, u'漢') + "字", false)->value(1),
            "「字」から後が入りません。");
  EXPECT_FALSE(KeywordTypingProblem("提出先", QString(31, u'漢'), false));
}

// ---------------------------------------------------------------------------------------------
// New row

TEST_F(KeywordPanelTest, NewRowIsInsertedBeforeAStoredKeywordAndGoesOnNo) {
  WriteKeywords(state(), filenum::kProject, {"P1", "P2"});
  SetUpPanel(keywordkind::kプロジェクト, panelmode::kキーワード登録);
  program.Messages().Answer(MsgResult::No);
  // The row is inserted before the question is asked, so No has to take it out again and leave the
  // texts and the row numbers as they were.
  panel->Command4_Click();
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->lines, (QStringList{"１行目に新規入力してください。", "実行しますか?"}));
  EXPECT_EQ(LastBox()->icon, MsgIcon::Question);
  EXPECT_EQ(Column(1), (QStringList{"P2", "P1"}));
  EXPECT_EQ(Column(0), (QStringList{"1", "2"}));
  EXPECT_FALSE(panel->Command4->isEnabled());

  program.Messages().Answer(MsgResult::Yes);
  // Called directly, so the button being disabled since the No doesn't stop it.
  panel->Command4_Click();
  ASSERT_EQ(grid().Rows(), 4);
  EXPECT_EQ(Column(1), (QStringList{"", "P2", "P1"}));
  // The new row has no record number yet, as nothing is stored for it. The rows below keep theirs,
  // while the visible row numbers are counted afresh.
  EXPECT_EQ(Column(2), (QStringList{"", "2", "1"}));
  EXPECT_EQ(Column(0), (QStringList{"1", "2", "3"}));
  // The cursor is left on the new cell, ready for typing, and its text colour is back to black
  // after the marker's red.
  EXPECT_EQ(grid().Row(), 1);
  EXPECT_EQ(grid().Col(), 1);
  EXPECT_EQ(grid().CellForeColor(1, 1), PaletteColor(kPaletteBlack));
}

TEST_F(KeywordPanelTest, NewRowOnAnEmptyListUsesItsOneRowAndNoLeavesNoRow) {
  SetUpPanel(keywordkind::k提出先, panelmode::kキーワード登録);
  program.Messages().Answer(MsgResult::No);
  panel->Command4_Click();
  // The list's single blank row was used for the marker instead of a second one, so No removes it
  // and only the header is left. Code that reads row 1 must allow for this.
  EXPECT_EQ(grid().Rows(), 1);
  program.Messages().Answer(MsgResult::Ok);
  panel->Command2_Click();  // no data row: refused like an empty first cell
  EXPECT_EQ(LastBox()->text, "キーワードを入力してください。");
  // 新規行追加 comes back with 保存 and gives the list its row again.
  program.Messages().Answer(MsgResult::Yes);
  panel->Command4_Click();
  // Two rows again, the header and the new one: the missing row is made, not doubled.
  ASSERT_EQ(grid().Rows(), 2);
  EXPECT_EQ(grid().TextMatrix(1, 1), "");
}

TEST_F(KeywordPanelTest, NewRowMarkerShowsInLightRedWhileTheQuestionIsAsked) {
  WriteKeywords(state(), filenum::kProject, {"P1"});
  SetUpPanel(keywordkind::kプロジェクト, panelmode::kキーワード登録);
  program.Messages().Answer(MsgResult::Yes);
  QString marker;
  QColor colour;
  program.Waits().OnWait([&](int index) {
    // Only the first wait counts. Reading the cell at a later one could find the marker already
    // cleared.
    if (index != 0) return;
    marker = grid().TextMatrix(1, 1);
    colour = grid().CellForeColor(1, 1);
  });
  panel->Command4_Click();
  // The 0.2 s wait after Yes still shows the marker as it was during the question.
  EXPECT_EQ(marker, kNewRowMarker);
  EXPECT_EQ(colour, PaletteColor(kPaletteLightRed));
  // By the end the marker is gone, so it can't be saved as if it were a keyword.
  EXPECT_EQ(grid().TextMatrix(1, 1), "");
}

TEST_F(KeywordPanelTest, SaveRefusesABlankFirstKeyword) {
  WriteKeywords(state(), filenum::kProject, {"P1"});
  SetUpPanel(keywordkind::kプロジェクト, panelmode::kキーワード登録);
  for (const QString& blank : {QString(), QStringLiteral("   ")}) {
    // Set straight into the grid, past the checks on typed text, so that the save itself has to
    // refuse it. Three spaces count as blank just as a null text does.
    grid().SetTextMatrix(1, 1, blank);
    program.Messages().Answer(MsgResult::Ok);
    panel->Command2_Click();
    ASSERT_NE(LastBox(), nullptr);
    EXPECT_EQ(LastBox()->text, "キーワードを入力してください。");
    EXPECT_EQ(LastBox()->icon, MsgIcon::None);
    EXPECT_EQ(LastBox()->title, "ぽのろノクタ管理");
  }
  // Read back from the file, which shows that the refusal came before anything was written.
  EXPECT_EQ(ReadKeywordsOf(state(), filenum::kProject), QStringList{"P1"});
}

}  // namespace
