// Typing through an input method into the grid: the view takes input-method text exactly while the
// current cell takes an edit, what the input method is composing when an edit ends lands in the
// cell, and an open editor outlives its window's loss of activation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/grid.h"
#include "platform/grid_view.h"
#include "support/grid_clicks.h"
#include "support/grid_typing.h"
#include "support/input_method.h"
#include "support/qstring_print.h"

namespace {

void ProcessEvents() {
  QCoreApplication::processEvents();
}

void Key(int key, QWidget* to = nullptr) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(to ? to : QApplication::focusWidget(), &press);
}

// An editable grid of 5 x 3 cells ("r,c") on screen and active, the focus in its view.
class GridInputMethodTest : public ::testing::Test {
 protected:
  GridInputMethodTest() {
    grid.SetRows(5);
    grid.SetCols(3);
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 3; ++c) grid.SetTextMatrix(r, c, QString("%1,%2").arg(r).arg(c));
    }
    grid.SetEditable(true);
    grid.resize(300, 200);
    grid.show();
    grid.activateWindow();
    grid.view()->setFocus();
    ProcessEvents();
    QObject::connect(&grid, &FlexGrid::AfterEdit, [this](int row, int col) {
      edits.push_back(QString("%1,%2 %3").arg(row).arg(col).arg(grid.TextMatrix(row, col)));
    });
  }
  // The open cell editor; editors of finished edits linger hidden until they are deleted.
  QLineEdit* OpenEditor() const {
    for (QLineEdit* e : grid.view()->viewport()->findChildren<QLineEdit*>()) {
      if (e->isVisible()) return e;
    }
    return nullptr;
  }

  FlexGrid grid;
  std::vector<QString> edits;
};

// As the screens do it: a change handler lets only row 3 take typing. Whichever way the current
// cell comes to row 3 or leaves it, the view answers the input method at once as the new cell
// takes an edit or not: a composition then opens the editor and lands whole, or opens none.
TEST_F(GridInputMethodTest, TheViewTakesInputMethodTextExactlyWhereTheChangeHandlerAllowsTyping) {
  QObject::connect(&grid, &FlexGrid::RowColChange, [this] { grid.SetEditable(grid.Row() == 3); });
  struct Case {
    const char* what;
    int fromRow;
    std::function<void()> move;
    bool takes;
  };
  const std::vector<Case> cases = {
      {"set from code", 2, [this] { grid.SetRowCol(3, 1); }, true},
      {"an arrow key", 2, [] { Key(Qt::Key_Down); }, true},
      {"a click", 2, [this] { clicks::PressCell(grid, 3, 1); }, true},
      {"an arrow key away", 3, [] { Key(Qt::Key_Down); }, false},
      {"a click away", 3, [this] { clicks::PressCell(grid, 1, 1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid.SetRowCol(c.fromRow, 1);
    ProcessEvents();
    ASSERT_EQ(FocusTakesInputMethodText(), c.fromRow == 3);
    edits.clear();
    c.move();
    ProcessEvents();
    const int row = grid.Row();
    EXPECT_EQ(FocusTakesInputMethodText(), c.takes);
    Compose("うちあわせ");
    EXPECT_EQ(OpenEditor() != nullptr, c.takes);
    CommitComposition("打ち合わせ");
    TypeAtOnce("");
    ProcessEvents();
    EXPECT_EQ(OpenEditor(), nullptr);
    if (c.takes) {
      EXPECT_EQ(edits, std::vector<QString>{"3,1 打ち合わせ"});
      grid.SetTextMatrix(3, 1, "3,1");
    } else {
      EXPECT_TRUE(edits.empty());
      EXPECT_EQ(grid.TextMatrix(row, 1), QString("%1,1").arg(row));
    }
  }
}

// The current cell made editable or read-only while it stays current: the view follows at once.
TEST_F(GridInputMethodTest, TheViewFollowsTheCurrentCellMadeEditableOrReadOnly) {
  struct Case {
    const char* what;
    std::function<void(bool)> make;
  };
  const std::vector<Case> cases = {
      {"the grid", [this](bool on) { grid.SetEditable(on); }},
      {"the row", [this](bool on) { grid.SetRowEditable(2, on); }},
      {"the column", [this](bool on) { grid.SetColEditable(1, on); }},
  };
  grid.SetRowCol(2, 1);
  ProcessEvents();
  ASSERT_TRUE(FocusTakesInputMethodText());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(false);
    EXPECT_FALSE(FocusTakesInputMethodText());
    c.make(true);
    EXPECT_TRUE(FocusTakesInputMethodText());
  }
}

// Whatever ends an edit, a composition not yet committed lands in the edited cell, once: taken by
// the grid when the input method does not hand it over, and not again when it does.
TEST_F(GridInputMethodTest, ACompositionCutShortByTheEndOfAnEditLandsInTheCell) {
  QLineEdit elsewhere(&grid);  // a widget outside the view that can take the focus
  elsewhere.setGeometry(0, 0, 4, 4);
  elsewhere.show();
  QWidget window;  // a button of the program that takes no focus
  QPushButton button(&window);
  button.setFocusPolicy(Qt::TabFocus);
  window.show();
  ProcessEvents();
  QApplication::setActiveWindow(&grid);
  ProcessEvents();
  ASSERT_TRUE(grid.isActiveWindow());
  struct End {
    const char* what;
    std::function<void()> end;
  };
  const std::vector<End> ends = {
      {"a click on another cell", [this] { clicks::PressCell(grid, 1, 2); }},
      {"a move from code", [this] { grid.SetRowCol(1, 2); }},
      {"the open edit taken by a button", [this] { grid.TakeOpenEdit(); }},
      {"Enter", [this] { Key(Qt::Key_Return, OpenEditor()); }},
      {"the focus elsewhere", [&] { elsewhere.setFocus(); }},
      {"a press on a button that takes no focus",
       [&] {
         clicks::SendMouse(window, QEvent::MouseButtonPress, button.geometry().center(),
                           Qt::LeftButton, Qt::LeftButton);
       }},
  };
  struct Start {
    const char* what;
    std::function<void()> start;
    const char* before;  // what the editor holds before the composition
  };
  const std::vector<Start> starts = {
      {"the composition opens the editor", [] {}, ""},
      {"an open editor, the caret after its text",
       [this] {
         ASSERT_TRUE(grid.EditCell());
         Key(Qt::Key_End);
       },
       "3,1"},
  };
  // How the input method hands over what it holds: not at all (a platform without one), before
  // the edit ends (as when its widget loses the focus), or when the grid asks for it (ibus sends
  // the commit to the focus object then, which may be the view while a first composition runs,
  // and once more, later, after the reset that follows).
  enum class HandOver { kNever, kFirst, kWhenAsked };
  auto* delegate = qobject_cast<grid_detail::GridDelegate*>(grid.view()->itemDelegate());
  ASSERT_NE(delegate, nullptr);
  for (const HandOver handOver : {HandOver::kNever, HandOver::kFirst, HandOver::kWhenAsked}) {
    bool asked = false;
    delegate->SetInputMethodCommit([&] {
      if (handOver == HandOver::kWhenAsked && !asked) {
        CommitComposition("かいぎ");
        // ibus-mozc hands the text over once more after the reset that follows.
        QTimer::singleShot(0, [] { CommitComposition("かいぎ"); });
      }
      asked = true;
    });
    for (const Start& s : starts) {
      for (const End& e : ends) {
        SCOPED_TRACE(testing::Message()
                     << s.what << ", " << e.what << ", hand-over " << static_cast<int>(handOver));
        grid.view()->setFocus();
        grid.SetRowCol(3, 1);
        ProcessEvents();
        edits.clear();
        asked = false;
        s.start();
        Compose("かいぎ");
        ASSERT_NE(OpenEditor(), nullptr);
        if (handOver == HandOver::kFirst) CommitComposition("かいぎ");
        e.end();
        ProcessEvents();
        // Nothing of the composition opens an editor on the cell the edit moved to.
        EXPECT_EQ(OpenEditor(), nullptr);
        const QString expected = QString::fromUtf8(s.before) + "かいぎ";
        EXPECT_EQ(grid.TextMatrix(3, 1), expected);
        EXPECT_EQ(grid.TextMatrix(1, 2), "1,2");
        EXPECT_EQ(edits, std::vector<QString>{"3,1 " + expected});
        grid.SetTextMatrix(3, 1, "3,1");
      }
    }
  }
  delegate->SetInputMethodCommit(nullptr);
}

// The window loses activation and gets it back while an editor holds typed text: the editor is
// still open with its text and caret, and keys typed then carry on the edit.
TEST_F(GridInputMethodTest, AnOpenEditorOutlivesTheWindowLosingActivation) {
  QWidget other;  // another program's window, as far as the grid can tell
  other.resize(50, 50);
  struct Case {
    const char* what;
    std::function<void()> away;
  };
  const std::vector<Case> cases = {
      {"no window active", [] { QApplication::setActiveWindow(nullptr); }},
      {"another window active",
       [&] {
         other.show();
         QApplication::setActiveWindow(&other);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid.view()->setFocus();
    grid.SetRowCol(3, 1);
    ProcessEvents();
    edits.clear();
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(grid.view(), &a);
    QLineEdit* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->insert("b");
    c.away();
    ProcessEvents();
    EXPECT_FALSE(grid.isActiveWindow());
    EXPECT_EQ(OpenEditor(), editor);
    EXPECT_TRUE(edits.empty());
    QApplication::setActiveWindow(&grid);
    ProcessEvents();
    ASSERT_TRUE(grid.isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    TypeAtOnce("cd");
    ProcessEvents();
    EXPECT_EQ(grid.TextMatrix(3, 1), "abcd");
    EXPECT_EQ(edits, std::vector<QString>{"3,1 abcd"});
    EXPECT_EQ(OpenEditor(), nullptr);
    other.hide();
    grid.SetTextMatrix(3, 1, "3,1");
  }
}

}  // namespace
