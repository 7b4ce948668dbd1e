#include "calendar/company_holiday_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include "calendar/holiday_file.h"
#include "calendar/holiday_list.h"
#include "core/csv_file.h"
#include "core/help_texts.h"
#include "core/holiday_table.h"
#include "core/shared_state.h"
#include "platform/cp932.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "support/grid_clicks.h"
#include "support/grid_typing.h"
#include "support/input_method.h"
#include "support/mouse_hover.h"
#include "support/test_program.h"

namespace {

using namespace holidaylist;

// A file that cannot be opened gives the same empty array as an empty file, so a test that cares
// whether the file exists asks QFileInfo instead.
QByteArray Slurp(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Members are destroyed in reverse order, so screen, and the panel made on it, go before program,
// whose state the panel was given.
class CompanyHolidayPanelTest : public ::testing::Test {
 protected:
  CompanyHolidayPanelTest() {
    // Today is Wednesday 2026/12/16.
    program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    screen.resize(twips::ToPixels(15000), twips::ToPixels(9000));
    // The counter goes up before the hook runs, so a hook that calls the panel again already sees
    // its own call counted.
    panel = new CompanyHolidayPanel(state(), &screen, [this] {
      ++hides;
      if (duringHide) duringHide();
    });
    state().ops.ShowCalendarYearMonth = [this] {
      ++redraws;
      if (duringRedraw) duringRedraw();
    };
    state().mouseHelp.helpLine = &helpLine;
    screen.show();
    // No file exists yet, so this load shows its notice box and writes the 9131 default lines. The
    // notice is then cleared, which lets the tests count boxes from zero.
    LoadHolidayFile(state());  // the holiday file of a first start
    messages().ClearBoxes();
  }

  SharedState& state() { return program.State(); }
  FlexGrid& grid() { return *panel->VSFlexGrid1; }
  MessageDouble& messages() { return program.Messages(); }
  QString FilePath() { return HolidayFilePath(state()); }

  // The row of a date in the list as it stands.
  int RowOf(int y, int m, int d) {
    // Row 0 holds the headers, so the search starts at 1. The cells hold numbers without leading
    // zeros: 5 March 2026 is found as "2026", "3", "5".
    for (int r = 1; r < grid().Rows(); ++r) {
      if (grid().TextMatrix(r, kYear) == QString::number(y) &&
          grid().TextMatrix(r, kMonth) == QString::number(m) &&
          grid().TextMatrix(r, kDay) == QString::number(d)) {
        return r;
      }
    }
    // 0 stands for "not found". Mark and Company then read the header texts 設定 and 会社の休日, which no
    // expectation names, so a missing date fails its check.
    return 0;
  }
  QString Mark(int y, int m, int d) { return grid().TextMatrix(RowOf(y, m, d), kMark); }
  QString Company(int y, int m, int d) { return grid().TextMatrix(RowOf(y, m, d), kCompany); }
  // The key acts on the current cell and only in the mark column, so the cell has to be selected
  // first.
  void Toggle(int row) {
    grid().SetRowCol(row, kMark);
    panel->ToggleHolidayKey(Qt::Key_Space);
  }
  void TypeInto(int row, int col, const QString& text) {
    // Puts the row at the top of the view first, since the list is far longer than the panel and
    // the cell must be on screen to be typed into.
    grid().SetTopRow(row);
    TypeIntoCell(grid(), row, col, text);
  }
  // The answers are used in the order of the boxes: Yes for the question whether to save, Ok for
  // the notice that it is done. A save that is refused or declined needs other answers and does
  // not go through this helper.
  void Save() {
    messages().Answer(MsgResult::Yes);
    messages().Answer(MsgResult::Ok);
    panel->Command8_Click();
  }

  TestProgram program;
  QWidget screen;
  CompanyHolidayPanel* panel = nullptr;
  QLabel helpLine;
  int hides = 0;
  int redraws = 0;
  std::function<void()> duringHide;
  std::function<void()> duringRedraw;
};

TEST_F(CompanyHolidayPanelTest, StartsHiddenWithTheDesignDefaults) {
  EXPECT_FALSE(panel->isVisibleTo(&screen));
  EXPECT_TRUE(panel->Check2[1]->isChecked());
  // The boxes are indexed from 1 to 7, so element 0 is not touched here.
  for (int i = 2; i <= 7; ++i) EXPECT_FALSE(panel->Check2[std::size_t(i)]->isChecked()) << i;
  EXPECT_TRUE(panel->Check1->isChecked());
  EXPECT_EQ(panel->Check2[7]->text(), "土曜日を休みにする");
  EXPECT_EQ(panel->Command7->text(), "この条件で設定");
  EXPECT_EQ(panel->Command8->text(), "現在の表示で保存");
  EXPECT_EQ(panel->Command10->text(), "戻る");
  EXPECT_EQ(panel->SortDirection(), 0);
}

TEST_F(CompanyHolidayPanelTest, OpeningListsEveryDateWithTodayOnTop) {
  panel->会社休日設定();
  EXPECT_EQ(hides, 1);
  EXPECT_TRUE(panel->isVisibleTo(&screen));
  EXPECT_EQ(panel->geometry().topLeft(), twips::ToPixels(QPoint(2400, 240)));
  EXPECT_TRUE(grid().isVisibleTo(panel));
  EXPECT_TRUE(messages().Boxes().empty());
  // 25 years from 2011 to 2035 give 25 * 365 = 9125 days, and the six leap days from 2012 to 2032
  // make 9131. The grid has one row more for the headers.
  EXPECT_EQ(state().HolidayLineCount, 9131);

  ASSERT_EQ(grid().Rows(), 9132);
  ASSERT_EQ(grid().Cols(), 8);
  // The list starts at column 1, hence first[c - 1]; column 0 is the hidden one that carries the
  // sort mark.
  const QStringList first = {"2011", "1", "1", "土", "◇元日", "休日", "◇元日"};
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(grid().TextMatrix(1, c), first[c - 1]) << c;
  const QStringList headers = {"年", "月", "日", "曜日", "日本の休日", "設定", "会社の休日"};
  for (int c = 1; c <= 7; ++c) {
    EXPECT_EQ(grid().TextMatrix(0, c), headers[c - 1]);
    EXPECT_EQ(grid().CellAlignment(0, c), Qt::AlignHCenter);
  }
  EXPECT_TRUE(grid().ColHidden(kSortMark));
  EXPECT_EQ(grid().ColWidth(kNational), 2000);
  EXPECT_GE(grid().ColWidth(kCompany), 500);
  // Today comes from the clock set in the fixture. 2026/12/16 is 5479 days of earlier years plus
  // day 350, which puts it in row 5829, far from the top that an unscrolled grid would show.
  EXPECT_EQ(grid().TopRow(), RowOf(2026, 12, 16));
  // Only the company column takes an edit.
  for (int c = 1; c <= 7; ++c) {
    // Selecting a cell also updates two labels: Label2[2] follows the column and Label2[1] the
    // row, which stays 5 through the loop.
    grid().SetRowCol(5, c);
    EXPECT_EQ(grid().CellEditable(5, c), c == kCompany) << c;
    EXPECT_EQ(panel->Label2[2]->text(), QString::number(c));
  }
  EXPECT_EQ(panel->Label2[1]->text(), "5");
}

// The list has one row a date, whatever the number of lines the file holds.
TEST_F(CompanyHolidayPanelTest, TheListIsSizedFromTheDatesNotFromTheFile) {
  const QByteArray whole = Slurp(FilePath());
  // Splitting at the line feed leaves the carriage return on each piece, so joining with a line
  // feed gives back the original CR LF line ends.
  const QList<QByteArray> lines = whole.split('\n');
  struct Case {
    const char* what;
    QByteArray bytes;
    // The count follows the lines read, not the dates: 9131 lines plus 60 repeated ones give 9191,
    // while the grid keeps its 9132 rows.
    int lineCount;
  } cases[] = {
      {"short file", lines.mid(0, 100).join('\n') + '\n', 100},
      {"lines repeated", whole + lines.mid(0, 60).join('\n') + '\n', 9191},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile f(FilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.bytes);
    f.close();
    panel->会社休日設定();
    EXPECT_EQ(state().HolidayLineCount, c.lineCount);
    ASSERT_EQ(grid().Rows(), 9132);
    EXPECT_EQ(grid().TextMatrix(9131, kYear), "2035");
    EXPECT_EQ(grid().TextMatrix(9131, kDay), "31");
  }
  // Dates the short file did not name are listed as working days.
  EXPECT_EQ(Mark(2011, 1, 2), "休日");
  EXPECT_EQ(Mark(2030, 1, 1), "休日") << "the repeated file names every date";
}

TEST_F(CompanyHolidayPanelTest, AMissingFileListsTheBuiltInHolidaysAndWritesNothing) {
  QFile::remove(FilePath());
  // This text is in memory only. The opening has to drop it, or a day that neither a file nor the
  // built-in list names would show as a company holiday.
  state().holidays.Set(2026, 12, 18, HolidayTable::kCompany, "◇stale");
  panel->会社休日設定();
  EXPECT_FALSE(QFileInfo::exists(FilePath()));
  // Unlike LoadHolidayFile on a first start, opening the panel without a file shows no notice and
  // creates nothing.
  EXPECT_TRUE(messages().Boxes().empty());
  EXPECT_EQ(Company(2026, 12, 18), "");
  EXPECT_EQ(Company(2011, 1, 1), "◇元日");
  EXPECT_EQ(state().holidays.Get(2011, 1, 1, HolidayTable::kNational), "◇元日");
  EXPECT_EQ(Mark(2026, 12, 20), "休日");
}

TEST_F(CompanyHolidayPanelTest, ConditionsApplyToTheWholeList) {
  panel->会社休日設定();
  // The toggle leaves the mark "*休日", whose star tells a day set by hand from one set by the
  // conditions. Friday is not a checked weekday, so only the hand mark can keep it a day off.
  Toggle(RowOf(2026, 12, 18));  // a Friday, set by hand
  panel->Check2[7]->setChecked(true);
  panel->Check1->setChecked(false);
  // Painted by the test so that the white expected below proves that applying the conditions
  // resets the colours.
  grid().SetCellBackColor(RowOf(2011, 1, 1), kCompany, PaletteColor(kPaletteYellow));
  panel->Command7_Click();
  EXPECT_EQ(Mark(2026, 12, 19), "休日") << "Saturday";
  EXPECT_EQ(Company(2026, 12, 19), "◇");
  EXPECT_EQ(Mark(2026, 12, 18), "*休日");
  EXPECT_EQ(Company(2026, 12, 18), "◇");
  EXPECT_EQ(Mark(2026, 11, 3), "") << "文化の日, a Tuesday, with named days unchecked";
  EXPECT_EQ(Company(2026, 11, 3), "文化の日");
  EXPECT_EQ(grid().CellBackColor(RowOf(2011, 1, 1), kCompany), QColor(255, 255, 255));
  EXPECT_EQ(Slurp(FilePath()).count('\n'), 9131) << "nothing is stored";
  // The table keeps the marked text while the list shows the bare name: the conditions change the
  // grid only, and the table waits for the save.
  EXPECT_EQ(state().holidays.Get(2026, 11, 3, HolidayTable::kCompany), "◇文化の日");
}

TEST_F(CompanyHolidayPanelTest, SpaceAndF1ToggleOnlyInTheMarkColumn) {
  panel->会社休日設定();
  const int row = RowOf(2026, 12, 18);
  grid().SetRowCol(row, kCompany);
  panel->ToggleHolidayKey(Qt::Key_Space);
  EXPECT_EQ(Mark(2026, 12, 18), "");
  grid().SetRowCol(row, kMark);
  panel->ToggleHolidayKey(Qt::Key_A);
  EXPECT_EQ(Mark(2026, 12, 18), "");
  // The accepted toggle pauses once to show its colour, so an empty list of waits proves that both
  // ignored keys ended before that step.
  EXPECT_TRUE(program.Waits().Waits().empty());

  const QColor before = grid().CellBackColor(row, kMark);
  QColor during;
  // The highlight exists only during the pause, so its colour is caught from inside the wait;
  // afterwards the cell has its old colour again.
  program.Waits().OnWait([&](int) { during = grid().CellBackColor(row, kMark); });
  panel->ToggleHolidayKey(Qt::Key_F1);
  EXPECT_EQ(Mark(2026, 12, 18), "*休日");
  EXPECT_EQ(Company(2026, 12, 18), "◇");
  EXPECT_EQ(during, PaletteColor(kPaletteLightCyan));
  EXPECT_EQ(grid().CellBackColor(row, kMark), before);
  EXPECT_EQ(program.Waits().Waits(), std::vector<double>{0.2});

  // The real key through the list.
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
  // Sent to the grid's inner view, where key presses arrive, to check that the view is wired to
  // the toggle. The day is marked at this point, so the second toggle takes mark and text away.
  QApplication::sendEvent(grid().view(), &space);
  EXPECT_EQ(Mark(2026, 12, 18), "");
  EXPECT_EQ(Company(2026, 12, 18), "");
}

TEST_F(CompanyHolidayPanelTest, ACommentWithADoubleQuoteIsRefused) {
  panel->会社休日設定();
  const int row = RowOf(2026, 12, 18);
  messages().Answer(MsgResult::Ok);
  // The refused text is not kept: the cell still holds what it had before, here nothing.
  TypeInto(row, kCompany, "創立\"記念\"日");
  EXPECT_EQ(messages().Last().text, kCsvTextRefusal);
  EXPECT_EQ(Company(2026, 12, 18), "");
  TypeInto(row, kCompany, "創立記念日");
  EXPECT_EQ(Company(2026, 12, 18), "創立記念日");

  // A quote that reaches the list anyway is refused by the save, which then writes nothing.
  const QByteArray before = Slurp(FilePath());
  // Setting the cell directly goes past the check made on typing, which leaves the save's own
  // check to find the quote.
  grid().SetTextMatrix(row, kCompany, "◇\"x\"");
  messages().Answer(MsgResult::Yes);
  messages().Answer(MsgResult::Ok);
  panel->Command8_Click();
  EXPECT_EQ(messages().Last().text, "2026/12/18　" + kCsvTextRefusal + "　処理を中止します。");
  // File, table and redraw count are all unchanged, so the texts are checked before the first of
  // them is touched.
  EXPECT_EQ(Slurp(FilePath()), before);
  EXPECT_EQ(state().holidays.Get(2026, 12, 18, HolidayTable::kCompany), "");
  EXPECT_EQ(redraws, 0);

  // The refusal names the day as every date is shown, month and day with two digits.
  grid().SetTextMatrix(row, kCompany, "");
  grid().SetTextMatrix(RowOf(2026, 3, 5), kCompany, "◇\"x\"");
  messages().Answer(MsgResult::Yes);
  messages().Answer(MsgResult::Ok);
  panel->Command8_Click();
  EXPECT_EQ(messages().Last().text, "2026/03/05　" + kCsvTextRefusal + "　処理を中止します。");
  EXPECT_EQ(Slurp(FilePath()), before);
}

TEST_F(CompanyHolidayPanelTest, SavingWritesEveryRowAndTheTableAndRedrawsTheCalendar) {
  panel->会社休日設定();
  Toggle(RowOf(2026, 12, 18));
  // The blanks around the typed text are to be gone in the file and the table, which both expect
  // "◇創立記念日".
  TypeInto(RowOf(2026, 12, 18), kCompany, " ◇創立記念日 ");
  Toggle(RowOf(2026, 12, 20));  // a Sunday becomes a working day
  Save();

  ASSERT_EQ(messages().Boxes().size(), 2u);
  EXPECT_EQ(messages().Boxes()[0].lines,
            QStringList({"現在表示されているデータを保存します。", "実行しますか?"}));
  EXPECT_EQ(messages().Boxes()[0].icon, MsgIcon::Question);
  EXPECT_EQ(messages().Last().text, "休日の設定を完了しました。");
  EXPECT_EQ(messages().Last().icon, MsgIcon::None);
  EXPECT_EQ(redraws, 1);

  const QString text = cp932::Decode(Slurp(FilePath()));
  const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 9131);
  // The save quotes all five fields, while the default file of a first start has bare numbers; the
  // loader reads both forms.
  EXPECT_EQ(lines[0], "\"2011\",\"1\",\"1\",\"◇元日\",\"◇元日\"");
  EXPECT_TRUE(lines.contains("\"2026\",\"12\",\"18\",\"\",\"◇創立記念日\""));
  // The national text keeps its mark while the company text is empty: a toggle changes the
  // company's day only.
  EXPECT_TRUE(lines.contains("\"2026\",\"12\",\"20\",\"◇\",\"\""));
  EXPECT_EQ(state().holidays.Get(2026, 12, 18, HolidayTable::kCompany), "◇創立記念日");
  EXPECT_EQ(state().holidays.Get(2026, 12, 20, HolidayTable::kCompany), "");
  EXPECT_EQ(grid().CellBackColor(RowOf(2026, 12, 18), kCompany), PaletteColor(kPaletteYellow));
  EXPECT_EQ(grid().CellBackColor(RowOf(2026, 12, 20), kCompany), QColor(255, 255, 255));
  EXPECT_FALSE(state().files.IsOpen(1));
  // The data folder holds nothing but the holiday file, so a save leaves no temporary file behind.
  EXPECT_EQ(QDir(state().DataCabinet()).entryList(QDir::Files), QStringList({"休日.csv"}));

  // Read back: the file gives the same table, and the hand mark shows as a day off.
  HolidayTable saved = state().holidays;
  state().HolidayLineCount = 0;
  LoadHolidayFile(state());
  EXPECT_EQ(state().holidays, saved);
  panel->会社休日設定();
  EXPECT_EQ(state().holidays, saved);
  // The star of a hand mark is not stored. The file keeps only the ◇ in the company text, and the
  // opening turns that into a plain "休日".
  EXPECT_EQ(Mark(2026, 12, 18), "休日");
  EXPECT_EQ(Company(2026, 12, 18), "◇創立記念日");
  // Saving again without changes rewrites the same bytes.
  const QByteArray once = Slurp(FilePath());
  messages().ClearBoxes();
  Save();
  EXPECT_EQ(Slurp(FilePath()), once);
}

TEST_F(CompanyHolidayPanelTest, DecliningTheSaveWritesNothing) {
  panel->会社休日設定();
  Toggle(RowOf(2026, 12, 18));
  const QByteArray before = Slurp(FilePath());
  // One answer is enough, because a declined save ends without a second box.
  messages().Answer(MsgResult::No);
  panel->Command8_Click();
  EXPECT_EQ(Slurp(FilePath()), before);
  EXPECT_EQ(state().holidays.Get(2026, 12, 18, HolidayTable::kCompany), "");
  EXPECT_EQ(redraws, 0);
}

TEST_F(CompanyHolidayPanelTest, HeaderClicksSortAndTheSaveKeepsTheListOrder) {
  panel->会社休日設定();
  clicks::PressCell(grid(), 0, kYear);
  EXPECT_EQ(panel->SortDirection(), 1);
  EXPECT_EQ(grid().TextMatrix(0, 0), "▲");
  EXPECT_EQ(grid().TextMatrix(1, kYear), "2011");
  clicks::PressCell(grid(), 0, kYear);
  EXPECT_EQ(panel->SortDirection(), -1);
  EXPECT_EQ(grid().TextMatrix(0, 0), "▼");
  EXPECT_EQ(grid().TextMatrix(1, kYear), "2035");
  EXPECT_EQ(grid().TopRow(), 1);
  EXPECT_EQ(grid().Col(), kYear);
  EXPECT_TRUE(grid().isVisibleTo(panel));

  Save();
  const QStringList lines = cp932::Decode(Slurp(FilePath())).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 9131);
  EXPECT_TRUE(lines[0].startsWith("\"2035\",")) << lines[0].toStdString();
  HolidayTable saved = state().holidays;
  LoadHolidayFile(state());
  EXPECT_EQ(state().holidays, saved) << "the order of the lines carries no meaning";
}

// The opening and the save pause; a second save or opening meanwhile does not start.
TEST_F(CompanyHolidayPanelTest, NoSecondSaveOrOpeningStartsWhileOneRuns) {
  // -1 means that the hook never ran. Only a hook that ran and saw no new box leaves 0.
  int nestedBoxes = -1;
  duringHide = [&] {
    const std::size_t boxes = messages().Boxes().size();
    panel->Command8_Click();
    nestedBoxes = int(messages().Boxes().size() - boxes);
  };
  panel->会社休日設定();
  EXPECT_EQ(nestedBoxes, 0);
  EXPECT_EQ(hides, 1);

  duringHide = nullptr;
  // Runs inside the save, at the redraw. The nested save must show no question, and the nested
  // opening must not call the hide callback, so hides stays at 1.
  duringRedraw = [&] {
    const std::size_t boxes = messages().Boxes().size();
    panel->Command8_Click();
    panel->会社休日設定();
    nestedBoxes = int(messages().Boxes().size() - boxes);
  };
  nestedBoxes = -1;
  Save();
  EXPECT_EQ(nestedBoxes, 0);
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(redraws, 1);
}

TEST_F(CompanyHolidayPanelTest, BackHidesThePanelAndMouseMovesHandTheirHelpTexts) {
  panel->会社休日設定();
  panel->Command10_Click();
  EXPECT_FALSE(panel->isVisibleTo(&screen));
  EXPECT_EQ(grid().Rows(), 9132) << "hiding keeps the list";

  const QString unchanged = "前の表示";
  struct Help {
    QWidget* target;
    int sound;  // help::kNone clears the line; -1 leaves it
  } helps[] = {
      {panel->Command10, help::kReturnToPreviousScreen},
      {panel->Command7, help::kPrepareSaveWithHolidays},
      {panel->Command8, help::kSaveAsShown},
      {panel, help::kNone},
      {panel->Frame1, help::kNone},
      {panel->Check1, -1},
  };
  for (const Help& h : helps) {
    SCOPED_TRACE(h.sound);
    // Put back before each hover, so that a line left alone (-1) can be told from one that was
    // cleared (help::kNone).
    helpLine.setText(unchanged);
    HoverOver(h.target);
    EXPECT_EQ(helpLine.text(), HelpLineAfterHover(h.sound, unchanged));
  }
}

}  // namespace

namespace {

// A comment still being typed when 現在の表示で保存 is clicked is saved with the rest.
TEST_F(CompanyHolidayPanelTest, ACommentStillBeingTypedIsSaved) {
  panel->会社休日設定();
  screen.activateWindow();
  const int row = RowOf(2026, 12, 18);
  grid().SetTopRow(row);
  grid().SetRowCol(row, kCompany);
  ASSERT_TRUE(grid().EditCell());
  QLineEdit* editor = nullptr;
  // The view may hold line editors that are not in use, so only a visible one counts as the open
  // editor.
  for (QLineEdit* e : grid().view()->viewport()->findChildren<QLineEdit*>()) {
    if (e->isVisible()) editor = e;
  }
  ASSERT_NE(editor, nullptr);
  editor->setFocus();
  // Only the editor has this text so far. The save has to take it over into the cell before it
  // reads the rows, or the comment would be lost.
  editor->setText("創立記念日");
  Save();
  EXPECT_EQ(state().holidays.Get(2026, 12, 18, HolidayTable::kCompany), "創立記念日");
}

// A comment typed right after a click on the current 会社の休日 cell is the comment saved.
TEST_F(CompanyHolidayPanelTest, ACommentTypedRightAfterAClickOnTheCurrentCellLandsThere) {
  panel->会社休日設定();
  screen.activateWindow();
  const int row = RowOf(2026, 12, 18);
  grid().SetTopRow(row);
  grid().SetRowCol(row, kCompany);
  QApplication::processEvents();
  grid().setFocus();  // as a click of the window system gives it
  clicks::PressCell(grid(), row, kCompany);
  TypeAtOnce("QQ");
  QApplication::processEvents();
  EXPECT_EQ(Company(2026, 12, 18), "QQ");
  Save();
  EXPECT_EQ(state().holidays.Get(2026, 12, 18, HolidayTable::kCompany), "QQ");
}

// A comment typed through an input method right after a click from the 日本の休日 cell, which
// takes no typing, to the 会社の休日 cell lands whole, its first syllable too, and is saved.
TEST_F(CompanyHolidayPanelTest, JapaneseTypedAfterAClickFromAReadOnlyCellLandsWhole) {
  panel->会社休日設定();
  screen.activateWindow();
  const int row = RowOf(2026, 12, 18);
  grid().SetTopRow(row);
  QApplication::processEvents();
  grid().setFocus();  // as a click of the window system gives it
  clicks::PressCell(grid(), row, kNational);
  ASSERT_FALSE(FocusTakesInputMethodText());
  clicks::PressCell(grid(), row, kCompany);
  EXPECT_TRUE(FocusTakesInputMethodText());
  Compose("そうべつかい");
  CommitComposition("送別会");
  TypeAtOnce("");
  QApplication::processEvents();
  EXPECT_EQ(Company(2026, 12, 18), "送別会");
  Save();
  EXPECT_EQ(state().holidays.Get(2026, 12, 18, HolidayTable::kCompany), "送別会");
}

}  // namespace
