#include "registration/entry_grid_editing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <optional>
#include <vector>

#include "core/entry_items.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "registration/calendar_panel.h"
#include "registration/choice_list.h"
#include "registration/time_picker_panel.h"
#include "registration_fixture.h"
#include "support/grid_typing.h"
#include "support/input_method.h"
#include "support/widget_text_fit.h"

namespace {

using namespace regtest;

// Follows the refused text in the banner, whether the text came from the input box or was typed
// into the cell.
const QString kSuffix = QStringLiteral(" は不適切な入力値です。");

// Records when a widget is shown and hidden, whether or not its window is on screen.
class ShowHideLog : public QObject {
 public:
  explicit ShowHideLog(QWidget* widget) { widget->installEventFilter(this); }
  std::vector<QString> events;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // The ToParent events are also sent when a parent is hidden, unlike plain Show and Hide, which
    // depend on the window being visible.
    if (event->type() == QEvent::ShowToParent) events.push_back("show");
    if (event->type() == QEvent::HideToParent) events.push_back("hide");
    // False passes the event on, so that the watched widget behaves as usual.
    return false;
  }
};

// The registration screen on screen, with mouse and key input sent to the entry grid and the
// choice list as the window system would send it.
class EntryGridEditingTest : public RegistrationTest {
 protected:
  EntryGridEditingTest() {
    // isVisible() is true only when the parents are shown as well, so the form must be on screen
    // before lists, editors and panels can be tested.
    form->show();
    QApplication::processEvents();
  }

  // A point inside the cell (row, col) in the grid's pixels; the test fails when none is on view.
  QPoint CellPoint(int row, int col) {
    // Searches by asking the grid itself which cell lies under a point, so it holds for scrolled
    // grids, hidden rows and other fonts. Rows are probed near the left edge and in the middle;
    // then the columns are walked two pixels lower, away from the row's edge, and both coordinates
    // are confirmed before the point is returned.
    FlexGrid& g = grid();
    for (int y = 1; y < g.height(); y += 2) {
      if (g.RowAtPoint(QPoint(2, y)) != row && g.RowAtPoint(QPoint(g.width() / 2, y)) != row) {
        continue;
      }
      for (int x = 1; x < g.width(); x += 2) {
        const QPoint p(x, y + 2);
        if (g.RowAtPoint(p) == row && g.ColAtPoint(p) == col) return p;
      }
    }
    // The caller still receives a point, (0, 0), so a later failure in the same test may follow
    // from this one.
    ADD_FAILURE() << "cell " << row << "," << col << " is not on view";
    return {};
  }

  void SendMouse(QWidget* on, QEvent::Type type, QPoint local, Qt::MouseButton button) {
    // Qt reports the buttons still held after the event: the pressed one on a press or double
    // click, none on a release.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(local), QPointF(on->mapToGlobal(local)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(on, &event);
  }

  // Presses and releases a button over a point of the grid.
  void ClickGrid(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    // Finds the child that would really receive the mouse, since the grid draws its cells in an
    // inner view. The point has to be converted to that child's own coordinates before it is sent.
    QWidget* target = grid().childAt(p);
    ASSERT_NE(target, nullptr);
    const QPoint local = target->mapFrom(&grid(), p);
    SendMouse(target, QEvent::MouseButtonPress, local, button);
    SendMouse(target, QEvent::MouseButtonRelease, local, button);
    QApplication::processEvents();
  }

  // Picks a choice in the open list with the mouse.
  void Choose(const QString& text) {
    ChoiceList& list = *form->List1;
    const auto found = list.findItems(text, Qt::MatchExactly);
    // Exactly one match is required, so that a misspelt or doubled choice stops the test before
    // the first match is used.
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // The list shows part of its items at a time. Without scrolling first, the centre of an item
    // further down would lie outside the viewport.
    list.scrollToItem(found.front());
    const QPoint centre = list.visualItemRect(found.front()).center();
    SendMouse(list.viewport(), QEvent::MouseButtonPress, centre, Qt::LeftButton);
    SendMouse(list.viewport(), QEvent::MouseButtonRelease, centre, Qt::LeftButton);
    QApplication::processEvents();
  }

  // The open cell editor; editors of finished edits linger hidden until they are deleted.
  QLineEdit* OpenEditor() {
    for (QLineEdit* editor : grid().view()->viewport()->findChildren<QLineEdit*>()) {
      if (editor->isVisible()) return editor;
    }
    return nullptr;
  }

  // Types `text` into the cell as a user would: a key opens the editor, Enter finishes.
  // False when the cell takes no typing.
  bool Type(int row, int col, const QString& text) {
    grid().SetRowCol(row, col);
    // The x serves to open the editor, and setText then replaces it, so it never becomes part of
    // the value.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(grid().view(), &key);
    QLineEdit* editor = OpenEditor();
    // No editor means the cell refused the key. Callers use this to tell closed cells from open
    // ones.
    if (!editor) return false;
    editor->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    // The commit, and with it the check of the typed text, may be left to the event loop, so the
    // events are run before the caller looks at the cell.
    QApplication::processEvents();
    return true;
  }

  // Rows 1..12 out of the way, so that the choice rows stand in the middle of the grid.
  void HideUpperRows() {
    for (int r = 1; r <= 12; ++r) grid().SetRowHidden(r, true);
    QApplication::processEvents();
  }

  const std::vector<double>& Waits() { return program.Waits().Waits(); }
};

// ---------------------------------------------------------------------------------------------
// Choice list

TEST_F(EntryGridEditingTest, MouseDownOnRowsFifteenToSeventeenOpensTheirListAboveThePointer) {
  HideUpperRows();
  ChoiceList& list = *form->List1;
  for (int row : {15, 16, 17}) {
    // The middle column is pressed with the right button, which has to open the list just as the
    // left one does.
    for (int col : {0, 1, 2}) {  // the column under the mouse plays no part
      SCOPED_TRACE(testing::Message() << "row " << row << " col " << col);
      // Hidden before each click, so that a visible list afterwards was opened by this click and
      // not by an earlier one.
      list.hide();
      const QPoint p = CellPoint(row, col);
      ClickGrid(p, col == 1 ? Qt::RightButton : Qt::LeftButton);
      ASSERT_TRUE(list.isVisible());
      EXPECT_EQ(list.ChoiceRow, row);
      QStringList shown;
      for (int i = 0; i < list.count(); ++i) shown << list.item(i)->text();
      EXPECT_EQ(shown, ChoiceLists(row));
      // Positions are reckoned in twips. The lower edge of the list ends 400 twips above the
      // pointer: for a pointer at 6500 and the height of 2310 the top is 6500 - 2310 - 400 = 3790.
      const int y = twips::FromPixels(p.y());
      EXPECT_EQ(list.x(), twips::ToPixels(5000));
      EXPECT_EQ(list.y(), twips::ToPixels(y - twips::GeometryOf(&list).height() - 400));
      EXPECT_EQ(twips::GeometryOf(&list).size(), QSize(1500, 2310));
    }
  }
  EXPECT_EQ(ChoiceLists(15),
            (QStringList{"戻り", "空白", "一昨日", "昨日", "本日", "明日", "明後日", "任意入力"}));
  EXPECT_EQ(ChoiceLists(16),
            (QStringList{"戻り", "空白", "0%", "25%", "50%", "75%", "90%", "100%"}));
  EXPECT_EQ(ChoiceLists(17), (QStringList{"戻り", "空白", "未", "保留", "中止", "完了"}));
}

TEST_F(EntryGridEditingTest, MouseDownElsewhereClosesTheListOrLeavesIt) {
  HideUpperRows();
  ChoiceList& list = *form->List1;
  ClickGrid(CellPoint(16, 2));
  ASSERT_TRUE(list.isVisible());
  // Below the last row the mouse is over no cell: the list keeps its state.
  ClickGrid(QPoint(CellPoint(20, 2).x(), grid().height() - 4));
  EXPECT_TRUE(list.isVisible());
  EXPECT_EQ(list.ChoiceRow, 16);
  ClickGrid(CellPoint(18, 2));
  EXPECT_FALSE(list.isVisible());
  // A row without choices still becomes ChoiceRow, although the list is closed.
  EXPECT_EQ(list.ChoiceRow, 18);
}

// A double click on 進捗度, current before or not, opens its list once, and the choice is the
// value.
TEST_F(EntryGridEditingTest, ADoubleClickOnProgressOpensItsList) {
  form->activateWindow();
  QApplication::processEvents();
  HideUpperRows();
  ChoiceList& list = *form->List1;
  // Run once with another row current and once with the progress row current already, because a
  // click on the current cell may start an edit where a click on another one just moves there.
  for (bool current : {false, true}) {
    SCOPED_TRACE(current ? "current" : "not current");
    list.hide();
    grid().SetRowCol(current ? item::k進捗度 : item::k会社用備考, 2);
    grid().setFocus();
    QApplication::processEvents();
    ShowHideLog log(&list);
    const QPoint p = CellPoint(item::k進捗度, 2);
    QWidget* target = grid().childAt(p);
    ASSERT_NE(target, nullptr);
    const QPoint local = target->mapFrom(&grid(), p);
    // The order in which Qt delivers a double click: the second press arrives as a DblClick event
    // in place of a press.
    SendMouse(target, QEvent::MouseButtonPress, local, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, local, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonDblClick, local, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, local, Qt::LeftButton);
    QApplication::processEvents();
    // A single show and no hide: the second half of the double click must neither close the list
    // nor open it again.
    EXPECT_EQ(log.events, std::vector<QString>{"show"});
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.ChoiceRow, item::k進捗度);
    list.setFocus();  // as the click on the list gives it
    Choose("75%");
    QApplication::processEvents();
    EXPECT_EQ(Value(item::k進捗度), "75%");
    // A double click could also start a cell editor; an editor left open over the cell could
    // overwrite the choice when it closes.
    EXPECT_EQ(OpenEditor(), nullptr);
  }
}

TEST_F(EntryGridEditingTest, AChoiceWritesItsValueIntoTheRowOfTheList) {
  struct Case {
    int row;
    const char* choice;
    const char* before;
    const char* after;
    QDate today;
  };
  const QDate may20(2026, 5, 20);
  // Day choices count from the program's clock and cross year and month ends: two days after
  // 2026/12/30 is 2027/01/01, and two days before 2024/03/01 is 2024/02/28, as 2024 has a 29
  // February.
  const Case cases[] = {
      {15, "空白", "2026/06/01", "", may20},
      {16, "空白", "50%", "", may20},
      {17, "空白", "完了", "", may20},
      {15, "一昨日", "", "2026/05/18", may20},
      {15, "昨日", "", "2026/05/19", may20},
      {15, "本日", "x", "2026/05/20", may20},
      {15, "明日", "", "2026/05/21", may20},
      {15, "明後日", "", "2026/05/22", may20},
      {15, "明後日", "", "2027/01/01", QDate(2026, 12, 30)},
      {15, "一昨日", "", "2024/02/28", QDate(2024, 3, 1)},
      {16, "0%", "", "0%", may20},
      {16, "100%", "25%", "100%", may20},
      {17, "保留", "", "保留", may20},
      {17, "中止", "未", "中止", may20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << " " << c.choice);
    program.Clock().Set(QDateTime(c.today, QTime(10, 0)));
    grid().SetTextMatrix(c.row, 2, c.before);
    const std::size_t waitsBefore = Waits().size();
    // Opens the list directly, without a click on the grid; the second argument is the pointer
    // height in twips and does not affect the value chosen.
    form->List1->OpenForRow(c.row, 6500);
    Choose(c.choice);
    EXPECT_EQ(Value(c.row), c.after);
    EXPECT_FALSE(form->List1->isVisible());
    // One pause of 0.2 for each choice, recorded when the choice is made. Back, tested next, makes
    // none.
    ASSERT_EQ(Waits().size(), waitsBefore + 1);
    EXPECT_EQ(Waits().back(), 0.2);
  }
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(EntryGridEditingTest, BackClosesTheListAtOnceAndKeepsTheCell) {
  for (int row : {15, 16, 17}) {
    grid().SetTextMatrix(row, 2, "そのまま");
    form->List1->OpenForRow(row, 6500);
    Choose("戻り");
    EXPECT_EQ(Value(row), "そのまま");
    EXPECT_FALSE(form->List1->isVisible());
  }
  EXPECT_TRUE(Waits().empty()) << "no pause after 戻り";
}

TEST_F(EntryGridEditingTest, TheListIsPaleCyanAndAChoiceGivesTheFocusBackToTheGrid) {
  form->activateWindow();
  QApplication::processEvents();
  // Qt gives the keyboard focus only to a widget in the active window, so the focus checks below
  // mean nothing without this.
  ASSERT_TRUE(form->isActiveWindow());
  ChoiceList& list = *form->List1;
  // One choice that writes a value and one that does not: both ways of closing the list must hand
  // the focus back.
  for (const char* choice : {"50%", "戻り"}) {
    SCOPED_TRACE(choice);
    list.OpenForRow(16, 6500);
    QApplication::processEvents();
    // Right of the items' texts, the list's own field shows.
    const QImage picture = list.viewport()->grab().toImage();
    const QRect first = list.visualItemRect(list.item(0));
    EXPECT_EQ(picture.pixelColor(first.right() - 2, first.center().y()), kPaleCyan);
    list.setFocus();  // as the click on the list gives it
    Choose(QString::fromUtf8(choice));
    ASSERT_FALSE(list.isVisible());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(grid().isAncestorOf(focus)) << focus->metaObject()->className();
    // The next arrow key moves in the entry grid and leaves the day clock where it stands.
    const int clockTop = clock().TopRow();
    grid().SetRowCol(16, 2);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // Sent to whatever widget has the focus. Had the focus gone to the day clock, its top row
    // would move and the entry grid would stay on row 16.
    QApplication::sendEvent(focus, &down);
    QApplication::processEvents();
    EXPECT_EQ(grid().Row(), 17);
    EXPECT_EQ(clock().TopRow(), clockTop);
  }
}

TEST_F(EntryGridEditingTest, ADateTypedIntoTheInputBoxBecomesTheDueDate) {
  struct Case {
    const char* answer;
    const char* due;
  };
  const Case cases[] = {
      {"2026/6/1", "2026/06/01"},
      {"２０２６／０７／０４", "2026/07/04"},
      {"２０２７・０１・２０", "2027/01/20"},  // the slash key with the input method writing kana
      {"2020/01/02", "2020/01/02"},
      {"2036/01/01", "2036/01/01"},
      {"2026/5/1 10:00", "2026/05/01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    program.Messages().ClearBoxes();
    program.Messages().AnswerInput(QString(c.answer));
    const std::size_t waitsBefore = Waits().size();
    form->List1->OpenForRow(15, 6500);
    Choose("任意入力");
    EXPECT_EQ(Value(15), c.due);
    const RecordedBox& box = program.Messages().Last();
    EXPECT_EQ(box.title, "提出納期の入力");
    EXPECT_EQ(box.text, "提出納期をyyyy/mm/dd\r  \rの形式で入力してください。\r  \r");
    EXPECT_EQ(std::vector<double>(Waits().begin() + long(waitsBefore), Waits().end()),
              std::vector<double>{0.2});
    EXPECT_FALSE(form->Text6->isVisible());
  }
}

TEST_F(EntryGridEditingTest, AnInputBoxAnswerThatIsNoDueDateIsRefusedWithTheBanner) {
  struct Case {
    std::optional<QString> answer;
    const char* shown;
  };
  const Case cases[] = {
      {QString("来週"), "来週"},
      {QString("12:30"), "12:30"},            // a time alone is no day
      {QString("2020/01/01"), "2020/01/01"},  // the day that stands for "none"
      {QString("2036/01/02"), "2036/01/02"},
      {QString("2019/12/31"), "2019/12/31"},
      {QString("2023/02/29"), "2023/02/29"},
      {QString(""), ""},
      {std::nullopt, ""},  // cancelled
  };
  ShowHideLog banner(form->Text6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    banner.events.clear();
    // A former due date, to show that a refused answer clears the cell and does not restore the
    // old value.
    grid().SetTextMatrix(15, 2, "2026/01/05");
    program.Messages().AnswerInput(c.answer);
    const std::size_t waitsBefore = Waits().size();
    form->List1->OpenForRow(15, 6500);
    Choose("任意入力");
    EXPECT_EQ(Value(15), "");
    EXPECT_EQ(form->Text6->text(), QString(c.shown) + kSuffix);
    // The banner is already hidden when Choose() returns, so the log is the witness that it
    // appeared. Its text stays in the widget and can still be read above.
    EXPECT_EQ(banner.events, (std::vector<QString>{"show", "hide"}));
    // Two pauses in this order: 0.5 for the banner, then 0.2 before the list closes. A cancelled
    // box takes the same path as an empty answer.
    EXPECT_EQ(std::vector<double>(Waits().begin() + long(waitsBefore), Waits().end()),
              (std::vector<double>{0.5, 0.2}));
    EXPECT_FALSE(form->List1->isVisible());
  }
}

TEST_F(EntryGridEditingTest, StartUpMakesTheItemsAFifthHigher) {
  ChoiceList& list = *form->List1;
  list.OpenForRow(15, 6500);
  QApplication::processEvents();
  // Measured and not fixed, since the height depends on the font of the machine. An item of 20
  // pixels would become 24, one of 17 would become 20 (20.4 rounded).
  const int standard = list.visualItemRect(list.item(0)).height();
  ASSERT_GT(standard, 0);
  EXPECT_EQ(list.ItemHeight(), standard);
  list.SetStartupItemHeight();
  QApplication::processEvents();
  EXPECT_EQ(list.visualItemRect(list.item(0)).height(), int(std::lround(standard * 1.2)));
  // QRect::bottom() is the last pixel row inside the item, so plus one means that the items touch
  // without a gap.
  EXPECT_EQ(list.visualItemRect(list.item(1)).top(),
            list.visualItemRect(list.item(0)).bottom() + 1);
  // The list opened again keeps the height.
  list.OpenForRow(16, 6500);
  QApplication::processEvents();
  EXPECT_EQ(list.visualItemRect(list.item(3)).height(), int(std::lround(standard * 1.2)));
}

// ---------------------------------------------------------------------------------------------
// Typing

TEST_F(EntryGridEditingTest, OnlyRowsFifteenToNineteenTakeTyping) {
  // Right after the set-up the current cell is in row 1, whose value the save takes from the
  // keyword panel: no typing there.
  ASSERT_EQ(grid().Row(), 1);
  // Column 2 of row 1 is where the grid stands at start, so a stray key would land here first.
  EXPECT_FALSE(grid().CellEditable(1, 2));
  for (int row = 1; row <= 20; ++row) {
    for (int col : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "row " << row << " col " << col);
      grid().SetRowCol(row, col);
      const bool own = row >= 15 && row <= 19;
      EXPECT_EQ(grid().CellEditable(row, col), own);
      // EditCell opens an editor in an editable cell, so its result must agree with CellEditable.
      EXPECT_EQ(grid().EditCell(), own);
      grid().view()->setFocus();
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      // Escape drops the editor just opened. Left open, it would still stand there when the next
      // cell is tried.
      if (QLineEdit* editor = OpenEditor()) {
        QApplication::sendEvent(editor, &escape);
      }
      QApplication::processEvents();
    }
  }
}

TEST_F(EntryGridEditingTest, TypedTextReachesTheOwnRowsAndNeverTheOthers) {
  grid().SetTextMatrix(9, 2, "2026/05/20");
  EXPECT_FALSE(Type(9, 2, "2026/05/21"));
  EXPECT_EQ(Value(9), "2026/05/20");
  EXPECT_FALSE(Type(7, 2, "PJ-X"));
  EXPECT_FALSE(Type(20, 2, "99"));
  EXPECT_TRUE(Type(18, 2, "会社向けメモ"));
  EXPECT_EQ(Value(18), "会社向けメモ");
  // 60% is not among the choices of the list. The list is a shortcut, and typed text in this row
  // is not limited to it.
  EXPECT_TRUE(Type(16, 2, "60%"));
  EXPECT_EQ(Value(16), "60%");
  EXPECT_TRUE(Type(19, 1, "自分用"));  // the item-name cell of the own rows takes typing too
  EXPECT_EQ(grid().TextMatrix(19, 1), "自分用");
  EXPECT_TRUE(program.Messages().Boxes().empty());
  EXPECT_TRUE(Waits().empty());
}

// A remark typed right after a click on its cell is the remark, also when the cell was current
// already and a double click could still follow the click.
TEST_F(EntryGridEditingTest, ARemarkTypedRightAfterAClickOnItsCellLandsThere) {
  form->activateWindow();
  QApplication::processEvents();
  ASSERT_TRUE(form->isActiveWindow());
  grid().SetTextMatrix(item::k会社用備考, 2, "サンプルデータ");
  grid().setFocus();  // as a click of the window system gives it
  ClickGrid(CellPoint(item::k会社用備考, 2));
  TypeAtOnce("xyz");
  QApplication::processEvents();  // the editor's commit
  QApplication::processEvents();  // what its closing left to do
  EXPECT_EQ(Value(item::k会社用備考), "xyz");
  // The same cell is clicked again, now as the current one. The keys must not wait for a possible
  // double click or be lost to it.
  ClickGrid(CellPoint(item::k会社用備考, 2));  // the current cell now
  TypeAtOnce("abc");
  QApplication::processEvents();
  EXPECT_EQ(Value(item::k会社用備考), "abc");
  EXPECT_EQ(OpenEditor(), nullptr);
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

// Typing through an input method, as a Japanese user does: the first syllable after a move from a
// read-only cell goes to the input method too, a composition cut short by a click on another cell
// lands in its cell, and a remark half typed survives the window losing activation.
class EntryGridInputMethodTest : public EntryGridEditingTest {
 protected:
  EntryGridInputMethodTest() {
    form->activateWindow();
    QApplication::processEvents();
    grid().setFocus();  // as a click of the window system gives it
  }
  static void KeyToFocus(int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
  }
};

TEST_F(EntryGridInputMethodTest, JapaneseTypedAfterAMoveFromAReadOnlyCellLandsWhole) {
  struct Case {
    const char* what;
    int from;
    std::function<void()> move;
    int to;
  };
  const std::vector<Case> cases = {
      {"a click from 勤務日 to 会社用備考", item::k勤務日,
       [this] { ClickGrid(CellPoint(item::k会社用備考, 2)); }, item::k会社用備考},
      {"an arrow key from row 20 to 個人用備考", 20, [] { KeyToFocus(Qt::Key_Up, {}); },
       item::k個人用備考},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClickGrid(CellPoint(c.from, 2));
    ASSERT_FALSE(FocusTakesInputMethodText()) << "a read-only cell";
    c.move();
    ASSERT_EQ(grid().Row(), c.to);
    EXPECT_TRUE(FocusTakesInputMethodText());
    Compose("うちあわせ");
    CommitComposition("打ち合わせ");
    TypeAtOnce("");
    QApplication::processEvents();
    EXPECT_EQ(Value(c.to), "打ち合わせ");
    EXPECT_EQ(OpenEditor(), nullptr);
  }
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(EntryGridInputMethodTest, ACompositionCutShortByAClickOnAnotherCellLandsInItsCell) {
  ClickGrid(CellPoint(item::k個人用備考, 2));
  ClickGrid(CellPoint(item::k会社用備考, 2));
  Compose("かいぎ");
  ASSERT_NE(OpenEditor(), nullptr);
  ClickGrid(CellPoint(item::k個人用備考, 2));
  EXPECT_EQ(Value(item::k会社用備考), "かいぎ");
  EXPECT_EQ(grid().Row(), item::k個人用備考);
  EXPECT_EQ(OpenEditor(), nullptr);
}

TEST_F(EntryGridInputMethodTest, ARemarkHalfTypedGoesOnAfterTheWindowLostActivation) {
  grid().SetTextMatrix(item::k会社用備考, 2, "サンプルデータ");
  ClickGrid(CellPoint(item::k会社用備考, 2));
  KeyToFocus(Qt::Key_A, "a");
  KeyToFocus(Qt::Key_B, "b");
  ASSERT_NE(OpenEditor(), nullptr);
  QApplication::setActiveWindow(nullptr);  // minimised, or another program in front
  QApplication::processEvents();
  ASSERT_FALSE(form->isActiveWindow());
  EXPECT_EQ(Value(item::k会社用備考), "サンプルデータ") << "nothing entered yet";
  QApplication::setActiveWindow(form.get());
  QApplication::processEvents();
  KeyToFocus(Qt::Key_C, "c");
  KeyToFocus(Qt::Key_D, "d");
  // 修正保存 takes no focus: its press ends the edit, before its click saves what the grid holds.
  QPushButton* save = form->Command10[2];
  SendMouse(save, QEvent::MouseButtonPress, save->rect().center(), Qt::LeftButton);
  EXPECT_EQ(Value(item::k会社用備考), "abcd");
  EXPECT_EQ(OpenEditor(), nullptr);
}

// The range is that of the input box, but the result differs in form: a date that is kept stays as
// typed, 2026/6/3 without zeros, and an empty text is accepted as no due date.
TEST_F(EntryGridEditingTest, ATypedDueDateTheRecordCannotHoldIsRefusedWhereItIsTyped) {
  struct Case {
    const char* typed;
    bool kept;
  };
  const Case cases[] = {
      {"2026/06/30", true}, {"2020/01/02", true},  {"2036/01/01", true},  {"2026/6/3", true},
      {"", true},           {"2020/01/01", false}, {"2019/12/31", false}, {"2036/01/02", false},
      {"9:30", false},      {"明日", false},       {"2023/02/29", false},
  };
  ShowHideLog banner(form->Text6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    banner.events.clear();
    // The banner keeps its last text after it is hidden; emptied here, the text found below must
    // come from this case.
    form->Text6->clear();
    const std::size_t waitsBefore = Waits().size();
    ASSERT_TRUE(Type(15, 2, c.typed));
    if (c.kept) {
      EXPECT_EQ(Value(15), c.typed);
      EXPECT_TRUE(banner.events.empty());
      EXPECT_EQ(Waits().size(), waitsBefore);
    } else {
      // Refusal empties the cell, while a refused remark, tested further down, leaves the old text
      // standing.
      EXPECT_EQ(Value(15), "");
      EXPECT_EQ(form->Text6->text(), QString(c.typed) + kSuffix);
      EXPECT_EQ(banner.events, (std::vector<QString>{"show", "hide"}));
      // One pause of 0.5 for the banner. The 0.2 belongs to choices from the list, which is not
      // involved here.
      EXPECT_EQ(std::vector<double>(Waits().begin() + long(waitsBefore), Waits().end()),
                std::vector<double>{0.5});
    }
  }
  // Other cells of the own rows are not dates.
  EXPECT_TRUE(Type(15, 1, "9:30"));
  EXPECT_EQ(grid().TextMatrix(15, 1), "9:30");
  EXPECT_TRUE(Type(16, 2, "9:30"));
  EXPECT_EQ(Value(16), "9:30");
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

// With the input method writing kana, digits come full-width and the slash key gives a middle dot:
// the cell keeps the half-width text, and the correction stores what it says.
TEST_F(EntryGridEditingTest, ANumberAndADateTypedWithTheInputMethodOnAreStoredHalfWidth) {
  WriteEntries({Entry(Day(2026, 5, 20), 9 * 60, 10 * 60)});
  Show(1);
  ShowHideLog banner(form->Text6);
  ASSERT_TRUE(Type(item::k進捗度, 2, "７５"));
  EXPECT_EQ(Value(item::k進捗度), "75");
  ASSERT_TRUE(Type(item::k提出納期, 2, "２０２７・０１・２０"));
  EXPECT_EQ(Value(item::k提出納期), "2027/01/20");
  EXPECT_TRUE(banner.events.empty());

  program.Messages().Answer(MsgResult::Yes);
  form->Command10[2]->click();
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(program.Messages().Last().lines.value(0),
            "現在表示されているデータを上書きで修正保存します。");
  Open_MainData(state());
  const Hdata stored = ReadHdata(state(), 1);
  state().files.Close(filenum::kMain);
  EXPECT_EQ(stored.progress, 75);
  EXPECT_EQ(stored.dueDay, Day(2027, 1, 20));
}

// A remark the record would cut, or one holding a character code page 932 cannot hold, is
// refused where it is typed, naming the item and the limit; the cell keeps its former text.
TEST_F(EntryGridEditingTest, ATypedRemarkTheRecordCannotHoldWholeIsRefusedWhereItIsTyped) {
  // A kana takes two bytes in code page 932, so 40 of them make 80 bytes, 18 more than the 62 of
  // the field; 31 fill it exactly.
  const QString kana40(40, QChar(u'あ'));
  // Half of a surrogate pair is no character and has no bytes in the code page. The message has to
  // name it all the same.
  const QString lone(QChar(0xD841));
  struct Case {
    const char* name;
    int row;
    QString typed;
    QStringList refusal;  // empty: kept
  };
  // The message names the first character that no longer fits. After 61 letters one byte is left,
  // and a two-byte kana would be split over the end, so the whole kana is refused.
  const Case cases[] = {
      {"31 kana fill the field", 18, QString(31, QChar(u'あ')), {}},
      {"62 letters fill the field", 19, QString(62, u'x'), {}},
      {"40 kana",
       18,
       kana40,
       {"会社用備考 は62バイト(全角31文字)までです。", "「あ」から後が入りません。"}},
      {"63 letters",
       19,
       QString(62, u'x') + "y",
       {"個人用備考 は62バイト(全角31文字)までです。", "「y」から後が入りません。"}},
      {"a kana straddling the end",
       18,
       QString(61, u'x') + "あ",
       {"会社用備考 は62バイト(全角31文字)までです。", "「あ」から後が入りません。"}},
      {"a lone surrogate",
       19,
       "メモ" + lone + "B",
       {"個人用備考 の「" + lone + "」は保存出来ない文字です。",
        "この文字を使わずに入力してください。"}},
      {"a character the code page lacks",
       18,
       "会議🙂",
       {"会社用備考 の「🙂」は保存出来ない文字です。",
        "この文字を使わずに入力してください。"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program.Messages().ClearBoxes();
    grid().SetTextMatrix(c.row, 2, "前のメモ");
    // An answer is queued for refusals alone; a text that is kept must not bring up a box.
    if (!c.refusal.isEmpty()) program.Messages().Answer(MsgResult::Ok);
    ASSERT_TRUE(Type(c.row, 2, c.typed));
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(Value(c.row), c.typed);
      EXPECT_TRUE(program.Messages().Boxes().empty());
      continue;
    }
    EXPECT_EQ(Value(c.row), "前のメモ");
    ASSERT_EQ(program.Messages().Boxes().size(), 1u);
    EXPECT_EQ(program.Messages().Last().lines, c.refusal);
    EXPECT_EQ(program.Messages().Last().icon, MsgIcon::Stop);
    EXPECT_EQ(program.Messages().Last().buttons, MsgButtons::Ok);
  }
  // The item-name cell is no remark: nothing of it is stored.
  program.Messages().ClearBoxes();
  // The same 40 kana that row 18 refuses in column 2 are accepted in column 1.
  EXPECT_TRUE(Type(18, 1, kana40));
  EXPECT_EQ(grid().TextMatrix(18, 1), kana40);
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(EntryGridEditingTest, TheBannerShowsALongWarningWhole) {
  form->resize(1400, 900);  // a screen that holds the banner
  QApplication::processEvents();
  const QString longAnswer =
      QStringLiteral("納期は未定、先方の検収が済み次第または先方と相談の上で決定");
  // A word without a place to break, so that wrapping at blanks is not enough to show it whole.
  const QString longWord = QString(60, u'x');
  struct Case {
    const char* what;
    std::function<void()> show;
    QString text;
  };
  // The order matters: the short warning comes last, to show that the banner shrinks again after
  // the tall ones.
  const Case cases[] = {
      {"a long typed due date", [&] { Type(15, 2, longAnswer); }, longAnswer + kSuffix},
      {"one word wider than the banner", [&] { Type(15, 2, longWord); }, longWord + kSuffix},
      {"a long warning", [&] { form->FlashEntryWarning(longAnswer, 9); }, longAnswer},
      {"a short warning after them", [&] { form->FlashEntryWarning("短い警告", 9); }, "短い警告"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.show();
    ASSERT_EQ(form->Text6->text(), c.text);
    EXPECT_EQ(TextCutByItsControl(*form->Text6), "");
  }
  // Positions in twips pass through whole pixels, so the height may be off by up to one pixel's
  // worth.
  EXPECT_NEAR(twips::GeometryOf(form->Text6).height(), 495, twips::PerPixel())
      << "a short warning has the banner at its own height";
}

TEST(ReadDueDate, GivesTheDayOfTheTextOnlyWhereARecordCanHoldIt) {
  // The range runs from 2020/01/02 to 2036/01/01. A time alone gives no due date, not even 00:00,
  // and nullopt stands for each refusal, the empty text included.
  EXPECT_EQ(ReadDueDate("2026/7/4"), QString("2026/07/04"));
  EXPECT_EQ(ReadDueDate(" 2026年7月4日 "), QString("2026/07/04"));
  EXPECT_EQ(ReadDueDate(kFirstDueDate), kFirstDueDate);
  EXPECT_EQ(ReadDueDate(kLastDueDate), kLastDueDate);
  EXPECT_EQ(ReadDueDate("2020/01/01"), std::nullopt);
  EXPECT_EQ(ReadDueDate("2036/01/02"), std::nullopt);
  EXPECT_EQ(ReadDueDate("23:59"), std::nullopt);
  EXPECT_EQ(ReadDueDate("00:00"), std::nullopt);
  EXPECT_EQ(ReadDueDate(""), std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// Field selection

TEST_F(EntryGridEditingTest, AClickOnAKeywordRowSwitchesTheKindAndClosesThePanels) {
  struct Case {
    int row;   // 0: the header row
    int kind;  // 0: unchanged
  };
  const Case cases[] = {
      {4, 1}, {5, 1}, {6, 1},  {7, 2},  {8, 3},  {12, 4}, {0, 0},  {1, 0},  {2, 0},
      {3, 0}, {9, 0}, {10, 0}, {11, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}, {17, 0},
  };
  const QColor lightCyan = PaletteColor(kPaletteLightCyan);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Preset to 3, so a row without a kind must leave 3 behind; the buttons are coloured to match
    // before the click.
    state().KeywordKind = 3;
    ColourKeywordKindButtons(state(), *form);
    form->Frame5->show();
    form->Frame6->show();
    // Scrolls the row into view with up to three rows above it. The header is row 0 and does not
    // scroll, so top row 1 serves for it.
    grid().SetTopRow(c.row == 0 ? 1 : std::max(1, c.row - 3));
    QApplication::processEvents();
    ClickGrid(CellPoint(c.row, 2));
    EXPECT_FALSE(form->Frame5->isVisible());
    EXPECT_FALSE(form->Frame6->isVisible());
    const int kind = c.kind == 0 ? 3 : c.kind;
    EXPECT_EQ(state().KeywordKind, kind);
    for (int i = 1; i <= 4; ++i) {
      // The button of the selected kind is highlighted and the other three have the ordinary
      // colour, so a highlight left on the former kind would fail here.
      EXPECT_EQ(BackColorOf(form->Frame1->Command1[std::size_t(i)]),
                i == kind ? lightCyan : state().ColorLightCyan)
          << i;
    }
  }
}

TEST_F(EntryGridEditingTest, AClickOnAKeywordRowLoadsItsListAndKeepsThePanelsMode) {
  struct Case {
    int row;
    // Kinds 1 to 3 show their name in column 1 of the panel's header, and kind 4 in column 2.
    int headerCol;
    QString header;
  };
  const Case cases[] = {
      {5, 1, "大分類"}, {7, 1, "プロジェクト"}, {8, 1, "提出先"}, {12, 2, "勤務形態"}};
  KeywordPanel& panel = *form->Frame1;
  // Puts the panel into registration mode, number 2, in which its grid is editable. Clicks on
  // keyword rows load another list but must not fall back to a different mode or width.
  panel.Command5_Click(2);  // キーワード登録
  const int frameWidth = panel.width();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    grid().SetTopRow(std::max(1, c.row - 3));
    QApplication::processEvents();
    ClickGrid(CellPoint(c.row, 2));
    EXPECT_EQ(panel.VSFlexGrid1->TextMatrix(0, c.headerCol), c.header);
    EXPECT_EQ(state().KeywordPanelMode, 2);
    EXPECT_TRUE(panel.VSFlexGrid1->Editable());
    EXPECT_EQ(panel.width(), frameWidth);
  }
  EXPECT_EQ(state().KeywordKind, 4);
}

TEST_F(EntryGridEditingTest, AClickOverNoCellLeavesThePanelsOpen) {
  // With the upper rows hidden, the rows end above the lower edge of the grid, which leaves a
  // strip without cells for the click.
  HideUpperRows();
  form->Frame5->show();
  ClickGrid(QPoint(CellPoint(20, 2).x(), grid().height() - 4));
  EXPECT_TRUE(form->Frame5->isVisible());
}

TEST(KeywordKindOfItem, NamesOfTheKeywordItemsSelectTheirKind) {
  // Three item names share kind 1, as rows 4 to 6 do in the click test above.
  EXPECT_EQ(KeywordKindOfItem("大分類"), 1);
  EXPECT_EQ(KeywordKindOfItem("中分類"), 1);
  EXPECT_EQ(KeywordKindOfItem("ノクタ"), 1);
  EXPECT_EQ(KeywordKindOfItem("プロジェクト"), 2);
  EXPECT_EQ(KeywordKindOfItem("提出先"), 3);
  EXPECT_EQ(KeywordKindOfItem("勤務形態"), 4);
  // Zero means that the name belongs to no kind; a click on such a row then leaves the current
  // kind alone.
  EXPECT_EQ(KeywordKindOfItem("勤務日"), 0);
  EXPECT_EQ(KeywordKindOfItem("項目"), 0);
  EXPECT_EQ(KeywordKindOfItem(""), 0);
}

}  // namespace
