#include "settings/settings_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "calendar/company_holiday_panel.h"
#include "core/help_texts.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "settings/display_sets.h"
#include "settings/setting_values.h"
#include "settings/users_panel.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace {

const QColor kMenuNormal(192, 255, 255);

// The settings screen alone, with start-up replaced by a counter that reads the files back as
// start-up does.
class SettingsScreenTest : public ::testing::Test {
 protected:
  SettingsScreenTest() : screen(program.State()) {
    InstallSettingsOperations(state(), screen);
    // The users panel refills the report and the company-holiday panel redraws the calendar:
    // neither screen is part of this test.
    state().ops.ShowReportPeriod = [] {};
    state().ops.全データ処理 = [] {};
    state().ops.ShowCalendarYearMonth = [] {};
    state().ops.StartupInit = [this] {
      ++startups;
      SetupSettingRows(state(), screen);
      Load各種設定(state(), screen);
      Load表示設定(state(), screen);
      if (duringStartup) duringStartup();
    };
    SetupSettingRows(state(), screen);
    Show各種設定(state(), screen, SettingDefaults::kFirstStart);
    Save各種設定(state(), screen);
    Load各種設定(state(), screen);
    Load表示設定(state(), screen);
    screen.resize(twips::ToPixels(16000), twips::ToPixels(11000));
  }

  SharedState& state() { return program.State(); }
  QLineEdit* box(int i) { return screen.Frame3->Text1[std::size_t(i)]; }
  FlexGrid& grid() { return *screen.Frame4->VSFlexGrid3; }
  QByteArray settingsFile() { return ReadAll(SettingsFilePath(state())); }
  // Delivers one key press straight to the widget, without focus and without a release. A line
  // edit inserts the event's text, not its key code, so a digit needs both Key_1 and "1", while
  // Return and Backspace work with the key alone.
  void key(QWidget* target, int k, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
  }
  // Positions in the result follow the panels array. isHidden is asked, not isVisible, because a
  // child of a window that has not been shown is never visible.
  std::vector<int> visiblePanels() {
    std::vector<int> shown;
    const QWidget* panels[] = {screen.Frame2, screen.Frame3, screen.Frame4, screen.Frame31};
    for (int i = 0; i < 4; ++i) {
      if (!panels[i]->isHidden()) shown.push_back(i);
    }
    return shown;
  }
  QColor textColour(int i) { return box(i)->palette().color(QPalette::Text); }

  TestProgram program;
  Form4 screen;
  int startups = 0;
  std::function<void()> duringStartup;
};

TEST_F(SettingsScreenTest, MenuClicksHighlightOneButtonAndShowOnePanel) {
  struct Step {
    int button;
    std::vector<int> panels;  // 0 Frame2, 1 Frame3, 2 Frame4, 3 Frame31
  };
  program.Messages().Answer(MsgResult::Yes);  // button 4's question: a new user is to be typed
  program.Messages().Answer(MsgResult::No);   // button 3's question
  // Button 2 comes again just before button 3 so that Frame3 is open at that moment: the empty
  // list then shows that button 3 closes the open panel even though its question is answered No.
  // Buttons 4 and 5 share Frame31, so both expect 3.
  for (const Step& step : {Step{2, {1}}, Step{6, {2}}, Step{1, {0}}, Step{4, {3}}, Step{5, {3}},
                           Step{2, {1}}, Step{3, {}}}) {
    SCOPED_TRACE(step.button);
    screen.Command15[std::size_t(step.button)]->click();
    for (int i = 1; i <= 7; ++i) {
      EXPECT_EQ(BackColorOf(screen.Command15[std::size_t(i)]),
                i == step.button ? PaletteColor(kPaletteLightCyan) : kMenuNormal)
          << i;
    }
    EXPECT_EQ(visiblePanels(), step.panels);
  }
  EXPECT_EQ(startups, 0);
  EXPECT_EQ(program.Messages().Boxes().size(), 2u);
}

TEST_F(SettingsScreenTest, PanelsComeAtTheirPlacesAndBackHidesOnlyTheirOwn) {
  screen.Command15[2]->click();
  EXPECT_EQ(screen.Frame3->geometry().topLeft(), twips::ToPixels(QPoint(2400, 240)));
  screen.Frame3->Command13->click();
  EXPECT_TRUE(visiblePanels().empty());
  EXPECT_EQ(BackColorOf(screen.Command15[2]), PaletteColor(kPaletteLightCyan));

  screen.Command15[6]->click();
  EXPECT_EQ(screen.Frame4->geometry().topLeft(), twips::ToPixels(QPoint(2400, 240)));
  // Marks change through Space only, and Rec8 stays out of sight.
  EXPECT_FALSE(grid().Editable());
  EXPECT_TRUE(grid().RowHidden(20));
  EXPECT_FALSE(grid().RowHidden(19));
  screen.Frame4->Command6->click();
  EXPECT_TRUE(visiblePanels().empty());

  screen.Command15[5]->click();
  EXPECT_EQ(screen.Frame31->geometry().topLeft(), twips::ToPixels(QPoint(2400, 2240)));
}

// The panel's height is the screen's less 240 for its top and 720 below, but at most 8400 twips.
// At 12000 that is 11040, cut to 8400; at 6000 it is 5040. The tolerances allow for rounding to
// whole pixels, 15 twips each at 96 dots per inch.
TEST_F(SettingsScreenTest, DisplayPanelFollowsTheScreenHeightUpToItsLimit) {
  screen.Command15[6]->click();
  const int gridTop = twips::GeometryOf(&grid()).top();
  // Tall: the panel stops at 8400 twips.
  screen.resize(twips::ToPixels(16000), twips::ToPixels(12000));
  screen.LayoutSettingsScreen();
  EXPECT_NEAR(twips::GeometryOf(screen.Frame4).height(), 8400, 15);
  // The grid follows its panel, ending 300 twips above the panel's bottom edge.
  EXPECT_NEAR(twips::GeometryOf(&grid()).height(), 8400 - gridTop - 300, 30);
  // Short: the screen less the panel's top and 720.
  screen.resize(twips::ToPixels(16000), twips::ToPixels(6000));
  screen.LayoutSettingsScreen();
  EXPECT_NEAR(twips::GeometryOf(screen.Frame4).height(), 6000 - 240 - 720, 30);
  // Narrow: nothing moves.
  const QRect before = screen.Frame4->geometry();
  // The height goes back to 12000, where the panel would grow from 5040 to 8400, so an unchanged
  // geometry shows that the small width stops the layout.
  screen.resize(twips::ToPixels(200), twips::ToPixels(12000));
  screen.LayoutSettingsScreen();
  EXPECT_EQ(screen.Frame4->geometry(), before);
}

// The key handler looks at the text as it is before the key changes it: a press while the box
// holds 1 enables button 7, and a press on the empty box leaves it disabled or disables it.
TEST_F(SettingsScreenTest, Box17ArmsDeleteAllByTheKeyPressedWhileItHoldsOne) {
  QPushButton* deleteAll = screen.Command15[7];
  ASSERT_FALSE(deleteAll->isEnabled());
  // Typing 1 into the empty box: the key goes down while the box is still empty.
  box(17)->clear();
  key(box(17), Qt::Key_1, "1");
  EXPECT_EQ(box(17)->text(), QString("1"));
  EXPECT_FALSE(deleteAll->isEnabled());
  key(box(17), Qt::Key_Return);
  EXPECT_TRUE(deleteAll->isEnabled());
  // The flash: yellow during the 0.5 s wait, the old colour after it.
  EXPECT_EQ(program.Waits().Waits().back(), 0.5);
  EXPECT_EQ(BackColorOf(deleteAll), kMenuNormal);
  // Backspace on "1" still arms (the text was "1" when the key went down) and empties the box.
  key(box(17), Qt::Key_Backspace);
  EXPECT_TRUE(deleteAll->isEnabled());
  EXPECT_EQ(box(17)->text(), QString());
  // Box 17 is empty by now, so this press finds no 1 and takes the enabling back.
  key(box(17), Qt::Key_2, "2");
  EXPECT_FALSE(deleteAll->isEnabled());
}

// Delete-all asks twice. The two runs stop it at the first and at the second question, and both
// must end in the same disarmed state.
TEST_F(SettingsScreenTest, DecliningDeleteAllStillDisarmsItAndResetsBox17) {
  for (const std::vector<MsgResult>& answers :
       {std::vector<MsgResult>{MsgResult::No},
        std::vector<MsgResult>{MsgResult::Yes, MsgResult::No}}) {
    box(17)->setText("1");
    SetBackColor(box(17), Qt::white);
    screen.Command15[7]->setEnabled(true);
    for (MsgResult a : answers) program.Messages().Answer(a);
    screen.Command15[7]->click();
    EXPECT_FALSE(screen.Command15[7]->isEnabled());
    EXPECT_EQ(box(17)->text(), QString("0"));
    EXPECT_EQ(BackColorOf(box(17)), kMenuNormal);
    EXPECT_EQ(program.Messages().Last().icon, MsgIcon::Stop);
  }
  EXPECT_EQ(startups, 0);
  EXPECT_TRUE(QFileInfo::exists(SettingsFilePath(state())));
}

// Typed with the input method off, and on (digits, the colon and the point full-width): the file
// holds, and the boxes show, the same half-width values.
TEST_F(SettingsScreenTest, SaveWritesTheCheckedValuesAndRunsStartUpAgain) {
  struct Typing {
    const char* start;         // box 1
    const char* popup;         // box 13
    const char* closing;       // box 14
    const char* deleteSwitch;  // box 17
  };
  const Typing typings[] = {{"8:30", "30.7", "25", "7"}, {"８：３０", "３０．７", "２５", "７"}};
  screen.Command15[2]->click();
  for (const Typing& typed : typings) {
    SCOPED_TRACE(typed.start);
    Show各種設定(state(), screen, SettingDefaults::kFirstStart);
    Save各種設定(state(), screen);
    program.Messages().ClearBoxes();
    const int startupsBefore = startups;
    box(1)->setText(typed.start);
    box(13)->setText(typed.popup);
    box(14)->setText(typed.closing);
    box(17)->setText(typed.deleteSwitch);
    program.Messages().Answer(MsgResult::Yes);
    screen.Frame3->Command25->click();
    EXPECT_EQ(startups, startupsBefore + 1);
    const QByteArray file = settingsFile();
    EXPECT_TRUE(file.contains("\"8:30\"\r\n"));
    EXPECT_TRUE(file.contains("\"30\"\r\n"));
    EXPECT_TRUE(file.contains("\"25\"\r\n"));
    EXPECT_TRUE(file.endsWith("\"7\"\r\n"));
    // Read back by start-up: the switch is never left armed.
    EXPECT_EQ(box(1)->text(), QString("8:30"));
    EXPECT_EQ(box(14)->text(), QString("25"));
    EXPECT_EQ(box(17)->text(), QString("0"));
    EXPECT_FALSE(screen.Command15[7]->isEnabled());
    // No completion message: the question was the only box.
    EXPECT_EQ(program.Messages().Boxes().size(), 1u);
    // The panel stays where it was.
    EXPECT_FALSE(screen.Frame3->isHidden());
  }
}

// A value the input method hands over full-width stands half-width in its box once its edit ends.
TEST_F(SettingsScreenTest, AValueTypedWithTheInputMethodOnIsShownHalfWidthAfterItsEdit) {
  const auto typeThroughInputMethod = [&](int i, const QString& text) {
    box(i)->clear();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box(i), &commit);
    EXPECT_EQ(box(i)->text(), text);
    key(box(i), Qt::Key_Return);
  };
  typeThroughInputMethod(1, "９：３０");
  EXPECT_EQ(box(1)->text(), QString("9:30"));
  // The switch box is armed by a 1 that came full-width as well.
  typeThroughInputMethod(17, "１");
  EXPECT_EQ(box(17)->text(), QString("1"));
  EXPECT_TRUE(screen.Command15[7]->isEnabled());
}

TEST_F(SettingsScreenTest, RefusedValuesAreMarkedAndNothingIsWritten) {
  const QByteArray before = settingsFile();
  struct Case {
    std::vector<std::pair<int, QString>> boxes;
    QStringList lines;
    MsgIcon icon;
    std::vector<int> red;
  };
  const Case cases[] = {
      {{{2, "25:00"}, {10, ""}, {13, "45.5"}},
       {" 時間は　HH:MMの形式で入力をお願いします。", "赤字のデータは修正してください。",
        "時間の範囲は　00:01～24:00 です。"},
       MsgIcon::Stop,
       {2, 10}},
      {{{13, "0"}, {14, "29"}}, {"1分以下のポップアップは設定出来ません。"}, MsgIcon::None, {13}},
      {{{14, "29"}}, {"1 ～28以下の締日は設定出来ません。"}, MsgIcon::None, {14}},
      // Typed with the input method on: refused for its range, not as a type mismatch.
      {{{14, "３０"}}, {"1 ～28以下の締日は設定出来ません。"}, MsgIcon::None, {14}},
      {{{15, "6"}}, {"1 ～5以外の値は設定出来ません。"}, MsgIcon::None, {15}},
      {{{16, "3"}}, {"1,2以外の値は設定出来ません。"}, MsgIcon::None, {16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.first().toStdString());
    Show各種設定(state(), screen, SettingDefaults::kBracketed);
    for (const auto& [row, text] : c.boxes) box(row)->setText(text);
    program.Messages().Answer(MsgResult::Yes);
    program.Messages().Answer(MsgResult::Ok);
    screen.Frame3->Command25->click();
    const RecordedBox& shown = program.Messages().Last();
    EXPECT_EQ(shown.icon, c.icon);
    for (const QString& line : c.lines) EXPECT_TRUE(shown.text.contains(line));
    for (int i = 1; i <= kSettingRowCount; ++i) {
      const bool red = std::find(c.red.begin(), c.red.end(), i) != c.red.end();
      EXPECT_EQ(textColour(i), red ? PaletteColor(kPaletteLightRed) : PaletteColor(kPaletteBlack))
          << i;
    }
    // A failed test still leaves the whole numbers in boxes 13 to 17.
    EXPECT_FALSE(box(13)->text().contains('.'));
  }
  EXPECT_EQ(startups, 0);
  EXPECT_EQ(settingsFile(), before);
}

TEST_F(SettingsScreenTest, ANumberBoxWithoutANumberIsReportedAndStopsTheSave) {
  const QByteArray before = settingsFile();
  box(13)->setText("12.5");
  box(14)->setText("");
  box(15)->setText("3.9");
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);
  screen.Frame3->Command25->click();
  EXPECT_EQ(program.Messages().Last().title, QString("エラー発生表示"));
  EXPECT_EQ(box(13)->text(), QString("12"));
  EXPECT_EQ(box(15)->text(), QString("3.9"));
  EXPECT_EQ(settingsFile(), before);
  EXPECT_EQ(startups, 0);
}

// The question comes before the checks: with No, the bad time 25:00 stays as typed and is not
// marked red.
TEST_F(SettingsScreenTest, DeclinedSaveChangesNothing) {
  box(2)->setText("25:00");
  program.Messages().Answer(MsgResult::No);
  screen.Frame3->Command25->click();
  EXPECT_EQ(textColour(2), box(1)->palette().color(QPalette::Text));
  EXPECT_EQ(box(2)->text(), QString("25:00"));
  EXPECT_EQ(startups, 0);
}

TEST_F(SettingsScreenTest, DefaultsGoIntoTheBoxesOnlyAndTheNoticeAsksForASave) {
  // 7:00 goes into the file because it differs from the default 9:00: had the defaults been
  // written, the bytes would change.
  box(1)->setText("7:00");
  Save各種設定(state(), screen);
  const QByteArray before = settingsFile();
  box(14)->setText("25");
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);
  screen.Frame3->Command11->click();
  EXPECT_EQ(box(1)->text(), QString("9:00"));
  EXPECT_EQ(box(14)->text(), QString("20"));
  EXPECT_EQ(box(8)->text(), QString());
  EXPECT_EQ(settingsFile(), before);
  EXPECT_EQ(startups, 0);
  const RecordedBox& notice = program.Messages().Last();
  EXPECT_FALSE(notice.text.contains("保存が完了"));
  EXPECT_TRUE(notice.text.contains("「保存」をクリックしてください。"));
  ASSERT_EQ(program.Messages().Boxes().size(), 2u);
  EXPECT_TRUE(program.Messages().Boxes()[0].text.contains(
      "全データを右の[ ] で囲まれた設定値に変更します。"));
}

TEST_F(SettingsScreenTest, SpaceTogglesTheCurrentMarkCellOnly) {
  screen.Command15[6]->click();
  // Before the grid has reported a current cell, Space does nothing.
  const QString first = grid().TextMatrix(grid().Row(), grid().Col());
  screen.Frame4->VSFlexGrid3_KeyDown(Qt::Key_Space);
  EXPECT_EQ(grid().TextMatrix(grid().Row(), grid().Col()), first);

  const QString mark = QStringLiteral("○");
  struct Case {
    int row, col;
    QString before, after;
  };
  // A cell counts as marked when it holds anything but blanks: "x" is cleared like the mark, while
  // two spaces count as empty and get the mark. Row 0 and column 0 are headings and keep their
  // texts.
  const Case cases[] = {
      {1, 2, "", mark},   {1, 1, mark, ""},         {3, 4, "x", ""},
      {3, 4, "  ", mark}, {0, 2, "表示1", "表示1"}, {4, 0, "大分類", "大分類"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1,%2").arg(c.row).arg(c.col).toStdString());
    grid().SetTextMatrix(c.row, c.col, c.before);
    // Remembered because the flash recolours the cell; afterwards the cell must have its own
    // background again.
    const QColor background = grid().CellBackColor(c.row, c.col);
    // Makes the grid report the cell as current, which the key handler depends on and which also
    // puts the row number into Label7[1].
    grid().SetRowCol(c.row, c.col);
    EXPECT_EQ(screen.Frame4->Label7[1]->text(), QString::number(c.row));
    const std::size_t waits = program.Waits().Waits().size();
    screen.Frame4->VSFlexGrid3_KeyDown(Qt::Key_Space);
    EXPECT_EQ(grid().TextMatrix(c.row, c.col), c.after);
    EXPECT_EQ(grid().CellBackColor(c.row, c.col), background);
    const bool toggled = c.row > 0 && c.col > 0;
    EXPECT_EQ(program.Waits().Waits().size(), waits + (toggled ? 1 : 0));
  }
  // Other keys do nothing.
  grid().SetRowCol(2, 2);
  const QString before = grid().TextMatrix(2, 2);
  screen.Frame4->VSFlexGrid3_KeyDown(Qt::Key_Return);
  EXPECT_EQ(grid().TextMatrix(2, 2), before);
}

TEST_F(SettingsScreenTest, TheFlashShowsLightCyanDuringItsPause) {
  screen.Command15[6]->click();
  grid().SetRowCol(5, 3);
  QColor during;
  // The hook runs inside the wait, the moment at which the flash colour can be seen; once the key
  // handler returns, the old background is back.
  program.Waits().OnWait([&](int) { during = grid().CellBackColor(5, 3); });
  screen.Frame4->VSFlexGrid3_KeyDown(Qt::Key_Space);
  EXPECT_EQ(during, PaletteColor(kPaletteLightCyan));
  EXPECT_EQ(program.Waits().Waits().back(), 0.2);
}

TEST_F(SettingsScreenTest, DisplayItemsSaveWritesTheMarksAndDefaultsDoNot) {
  screen.Command15[6]->click();
  // This cell is marked by default, so Space clears it, and the defaults further down bring the
  // mark back.
  grid().SetRowCol(6, 5);  // ノクタ in 表示4
  screen.Frame4->VSFlexGrid3_KeyDown(Qt::Key_Space);
  program.Messages().Answer(MsgResult::Yes);
  screen.Frame4->Command14->click();
  EXPECT_EQ(startups, 1);
  const QByteArray file = ReadAll(DisplaySetsFilePath(state()));
  EXPECT_EQ(file.count("\r\n"), 20);
  EXPECT_EQ(grid().TextMatrix(6, 5), QString());  // read back by start-up
  EXPECT_FALSE(grid().Editable());                // locked again after start-up

  program.Messages().Answer(MsgResult::Yes);
  screen.Frame4->Command12->click();
  EXPECT_EQ(program.Messages().Last().icon, MsgIcon::Exclamation);
  EXPECT_EQ(grid().TextMatrix(6, 5), QStringLiteral("○"));
  EXPECT_EQ(ReadAll(DisplaySetsFilePath(state())), file);
  EXPECT_EQ(startups, 1);
}

TEST_F(SettingsScreenTest, ASecondSaveCannotStartInsideTheFirst) {
  program.Messages().Answer(MsgResult::Yes);
  int nested = 0;
  duringStartup = [&] {
    duringStartup = nullptr;
    ++nested;
    // Clicks that reach the screen while start-up pauses: none of them starts.
    screen.Frame3->Command25->click();
    screen.Frame4->Command14->click();
    screen.Command15[3]->click();
    // The reload has just put 0 into box 17 and disabled button 7. Both are set by hand, since
    // click() on a disabled button does nothing and would prove nothing.
    box(17)->setText("1");
    screen.Command15[7]->setEnabled(true);
    screen.Command15[7]->click();
  };
  screen.Frame3->Command25->click();
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(startups, 1);
  EXPECT_EQ(program.Messages().Boxes().size(), 1u);
}

TEST_F(SettingsScreenTest, EveryControlHandsItsHelpText) {
  // Each number stands for a text and its sound: 90 gives a text ending in /W90.wav.
  const std::pair<QWidget*, int> table[] = {
      {screen.Command15[1], 90},      {screen.Command15[2], 83},
      {screen.Command15[3], 84},      {screen.Command15[4], 85},
      {screen.Command15[5], 86},      {screen.Command15[6], 87},
      {screen.Command15[7], 88},      {screen.Frame3->Command25, 63},
      {screen.Frame3->Command11, 89}, {screen.Frame3->Command13, 92},
      {screen.Frame4->Command12, 62}, {screen.Frame4->Command6, 92},
  };
  for (const auto& [control, number] : table) {
    const QString text = screen.MouseHelpText(control);
    EXPECT_TRUE(text.endsWith(QString("/W%1.wav").arg(number))) << text.toStdString();
    EXPECT_EQ(text, HelpText(number));
  }
  EXPECT_TRUE(screen.MouseHelpText(screen.Command15[7]).startsWith(" ユーザー登録データを削除"));
  for (QWidget* panel : std::initializer_list<QWidget*>{screen.Frame3, screen.Frame4}) {
    EXPECT_TRUE(screen.MouseHelpText(panel).isEmpty());
  }
  // No help of their own: the display-items 保存, the grid and the boxes.
  EXPECT_TRUE(screen.MouseHelpText(screen.Frame4->Command14).isEmpty());
  EXPECT_TRUE(screen.MouseHelpText(&grid()).isEmpty());
  EXPECT_TRUE(screen.MouseHelpText(box(1)).isEmpty());
}

TEST_F(SettingsScreenTest, MovingOntoAPanelClearsTheHelpLine) {
  QLabel line;
  state().mouseHelp.helpLine = &line;
  const auto move = [](QWidget* w) {
    QMouseEvent event(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
  };
  // The order matters: a button fills the line before each move to a bare surface, so that an
  // empty line there has really been cleared.
  move(screen.Command15[2]);
  EXPECT_EQ(line.text(), HelpExplanation(83));
  move(screen.Frame3);
  EXPECT_EQ(line.text(), QString());
  move(screen.Frame3->Command25);
  EXPECT_EQ(line.text(), HelpExplanation(63));
  move(&screen);
  EXPECT_EQ(line.text(), QString());
  // line is a local label that dies with this test body, while the state lives on in the fixture,
  // so the pointer must not stay behind.
  state().mouseHelp.helpLine = nullptr;
}

}  // namespace
