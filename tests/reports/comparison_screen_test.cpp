#include "reports/comparison_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include "core/date_time.h"
#include "core/entry_items.h"
#include "core/main_window.h"
#include "core/shared_state.h"
#include "platform/grid.h"
#include "platform/units.h"
#include "reports/month_comparison.h"
#include "reports/report_export.h"
#include "reports/report_screen.h"
#include "sheet_reader.h"
#include "support/test_program.h"

namespace {

// The report screen and the comparison in a main window of their own, over an entry list that
// the test fills, with a closing day the test sets.
class ComparisonScreenTest : public ::testing::Test {
 protected:
  // Registers the entry list and settings first, then builds the window and the two screens,
  // installs the operations and shows the report.
  ComparisonScreenTest() {
    state().CurrentUserName = QStringLiteral("山田");
    // The lambda reads closingDay at the time of the call, so a test can change the closing day
    // while the screen is open.
    state().ops.SettingValue = [this](int row) { return row == 14 ? closingDay : QString(); };
    // Items are numbered from 1 and column 0 holds the row number, hence one column more than
    // there are items. Row 0 carries the item names.
    entries.SetCols(kEntryItemCount + 1);
    entries.SetRows(1);
    for (int c = 1; c <= kEntryItemCount; ++c) entries.SetTextMatrix(0, c, EntryItemNames()[c]);
    state().controls.EntryList = &entries;
    main = std::make_unique<MDIForm1>(state());
    report = new Form3(state());
    main->SetScreen(kReportScreen, report);
    form = new Form5(state());
    main->AddOtherWindow(form);
    InstallComparisonOperations(state(), *form);
    // The screen moves as the program installs them.
    state().ops.ShowReportScreen = [this] { main->ShowMaximised(report); };
    state().ops.HideReportScreen = [this] { main->HideWindow(report); };
    state().ops.ShowMonthComparison = [this] { main->ShowMaximised(form); };
    state().ops.HideMonthComparison = [this] { main->HideWindow(form); };
    // The window is really shown, since Shown() and the label checks use isVisible(), which is
    // false under a hidden parent.
    main->show();
    main->ShowScreen(kReportScreen);
  }
  ~ComparisonScreenTest() override {
    // The windows go first, while the entry list is still registered. The pointer is then cleared
    // because entries is destroyed before program, whose state holds it.
    main.reset();
    state().controls.EntryList = nullptr;
  }

  SharedState& state() { return program.State(); }

  void Add(const char* day, int minutes, const char* 大分類 = "開発",
           const char* プロジェクト = "PJ1") {
    // The next free row equals the current row count, as row 0 is the header: the first entry goes
    // into row 1 and is numbered 1.
    const int r = entries.Rows();
    entries.SetRows(r + 1);
    entries.SetTextMatrix(r, 0, QString::number(r));
    entries.SetTextMatrix(r, item::k大分類, QString::fromUtf8(大分類));
    entries.SetTextMatrix(r, item::k中分類, QStringLiteral("中"));
    entries.SetTextMatrix(r, item::kノクタ, QStringLiteral("ノ"));
    entries.SetTextMatrix(r, item::kプロジェクト, QString::fromUtf8(プロジェクト));
    entries.SetTextMatrix(r, item::k勤務日, QString::fromUtf8(day));
    entries.SetTextMatrix(r, item::k勤務時間, WorkingTimeText(minutes));
  }
  // Entries from 2020/01/15 to 2020/04/03 (lists 2020/01..2020/03), plus 2020/05/03 when asked
  // (2020/01..2020/04).
  void AddMonths(bool fourth) {
    // With closing day 20 the 60 minutes belong to 2020/01, the 200 to 2020/03, and the 300 and 30
    // to 2020/04. No entry falls in 2020/02, which the tests use as a month of zeros.
    Add("2020/01/15", 60);
    Add("2020/02/25", 200);
    Add("2020/03/25", 300);
    Add("2020/04/03", 30, "会議", "PJ2");
    if (fourth) Add("2020/05/03", 45);
  }

  bool Shown(QWidget* screen) const {
    QMdiSubWindow* sub = main->SubWindowOf(screen);
    // Both the subwindow and the screen inside it must be visible; a screen without a subwindow
    // counts as not shown.
    return sub && sub->isVisible() && screen->isVisible();
  }
  QString Range(int list) const {
    const auto& labels = list == 1 ? form->Label1 : form->Label2;
    return labels[1]->text() + "～" + labels[2]->text();
  }
  QString Cell(int row, int col) const { return form->VSFlexGrid1->TextMatrix(row, col); }
  // Types `text` into a list's box and, when asked, presses Enter there.
  void Type(int list, const QString& text, bool enter) {
    QComboBox* combo = list == 1 ? form->Combo1 : form->Combo2;
    // Changes the text alone and chooses no item, which is the state of a month typed but not yet
    // confirmed.
    combo->setEditText(text);
    if (!enter) return;
    // As a key typed into the list arrives: at the list, which hands it to its box.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(combo, &press);
  }
  // Chooses the list's item `month` as a click in its drop-down does.
  void Pick(int list, const QString& month) {
    QComboBox* combo = list == 1 ? form->Combo1 : form->Combo2;
    const int index = combo->findText(month);
    ASSERT_GE(index, 0) << month.toStdString();
    combo->setCurrentIndex(index);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand.
    emit combo->activated(index);
  }
  QString LastBox() { return program.Messages().Boxes().back().text; }

  TestProgram program;
  FlexGrid entries;
  QString closingDay = QStringLiteral("20");
  std::unique_ptr<MDIForm1> main;
  Form3* report = nullptr;
  Form5* form = nullptr;
};

TEST_F(ComparisonScreenTest, FourMonthsOpenWithTheLastTwoComparedAndThePromptShown) {
  AddMonths(true);
  report->Command4->click();
  EXPECT_FALSE(Shown(report));
  EXPECT_TRUE(Shown(form));
  EXPECT_TRUE(form->Text1->isVisible());
  ASSERT_EQ(form->Combo1->count(), 4);
  EXPECT_EQ(form->Combo1->itemText(0), "2020/01");
  EXPECT_EQ(form->Combo2->itemText(3), "2020/04");
  EXPECT_EQ(form->Combo1->currentText(), "2020/03");
  EXPECT_EQ(form->Combo2->currentText(), "2020/04");
  EXPECT_EQ(Range(1), "2020/02/21～2020/03/20");
  EXPECT_EQ(Range(2), "2020/03/21～2020/04/20");
  EXPECT_TRUE(form->Label1[1]->isVisible());
  EXPECT_TRUE(form->Label2[2]->isVisible());
  EXPECT_FALSE(form->Label3[1]->isVisible()) << "the ～ appears once a month is chosen";
  EXPECT_EQ(Cell(1, 2), "2020年03月度");
  EXPECT_EQ(Cell(1, 3), "2020年04月度");
  EXPECT_EQ(Cell(2, 1), "開発");
  // The 200 minutes of 02/25 lie in month 03 and the 300 of 03/25 in month 04, so the ratio is 300
  // / 200 = 150%.
  EXPECT_EQ(Cell(2, 2), "200");
  EXPECT_EQ(Cell(2, 3), "300");
  EXPECT_EQ(Cell(2, 5), "150%");
  EXPECT_EQ(Cell(3, 1), "会議");
  // This item has 30 minutes in the later month and none in the base month, so there is no ratio
  // to show.
  EXPECT_EQ(Cell(3, 5), "");
  // The entry list is left sorted newest first.
  EXPECT_EQ(entries.TextMatrix(1, item::k勤務日), "2020/05/03");
  EXPECT_EQ(entries.TextMatrix(5, item::k勤務日), "2020/01/15");

  // A later press compares the last two months again and shows the prompt again.
  Pick(1, "2020/01");
  form->Command1->click();
  EXPECT_FALSE(form->Text1->isVisible());
  EXPECT_EQ(Cell(1, 2), "2020年01月度");
  form->Command2->click();
  EXPECT_TRUE(Shown(report));
  EXPECT_FALSE(Shown(form));
  report->Command4->click();
  EXPECT_EQ(form->Combo1->currentText(), "2020/03");
  EXPECT_EQ(Cell(1, 2), "2020年03月度");
  EXPECT_TRUE(form->Text1->isVisible());
  EXPECT_EQ(form->Combo1->count(), 4) << "the lists are built once";
}

TEST_F(ComparisonScreenTest, ThreeMonthsWaitForAChoiceInBothLists) {
  AddMonths(false);
  report->Command4->click();
  ASSERT_EQ(form->Combo1->count(), 3);
  EXPECT_EQ(form->Combo1->currentText(), "比較年月を選択");
  EXPECT_FALSE(form->Label1[1]->isVisible());
  // Just the header row: with three months nothing is compared on opening, unlike with four.
  EXPECT_EQ(form->VSFlexGrid1->Rows(), 1);

  program.Messages().Answer(MsgResult::Ok);
  form->Command1->click();
  EXPECT_EQ(LastBox(), "比較される月を選択してください。");
  Pick(1, "2020/02");
  EXPECT_EQ(Range(1), "2020/01/21～2020/02/20");
  EXPECT_TRUE(form->Label3[1]->isVisible());
  EXPECT_FALSE(form->Label3[2]->isVisible());
  EXPECT_EQ(form->VSFlexGrid1->Rows(), 1) << "a choice alone compares nothing";
  program.Messages().Answer(MsgResult::Ok);
  form->Command1->click();
  EXPECT_EQ(LastBox(), "  比較する月を選択してください。");
  EXPECT_EQ(form->VSFlexGrid1->Rows(), 1);

  // Enter also brings the text into the list's form: 2020/3 becomes 2020/03.
  Type(2, "2020/3", true);  // typed and confirmed with Enter
  EXPECT_EQ(form->Combo2->currentText(), "2020/03");
  EXPECT_EQ(Range(2), "2020/02/21～2020/03/20");
  form->Command1->click();
  // Still the two earlier refusals, so this comparison went through without a message.
  EXPECT_EQ(program.Messages().Boxes().size(), 2u);
  EXPECT_EQ(Cell(1, 2), "2020年02月度");
  EXPECT_EQ(Cell(1, 3), "2020年03月度");
  EXPECT_EQ(Cell(2, 1), "開発");
  EXPECT_EQ(Cell(2, 2), "0");  // 2020/01/21 to 2020/02/20 holds no entry
  EXPECT_EQ(Cell(2, 3), "200");
}

TEST_F(ComparisonScreenTest, AMonthThatIsNotListedIsRefusedAndTheCaptionsNameTheComparedMonths) {
  AddMonths(true);
  report->Command4->click();
  const int rows = form->VSFlexGrid1->Rows();

  // Enter on a month outside the list: refused, the list shows the month compared before.
  program.Messages().Answer(MsgResult::Ok);
  Type(2, "2020/07", true);
  EXPECT_EQ(LastBox(), "2020/07 は一覧にない年月です。比較する年月は一覧から選択してください。");
  EXPECT_EQ(form->Combo2->currentText(), "2020/04");
  EXPECT_EQ(Range(2), "2020/03/21～2020/04/20");
  EXPECT_EQ(form->Combo2->count(), 4) << "nothing typed is added to the list";

  // Typed without Enter and compared: refused before anything is compared.
  program.Messages().Answer(MsgResult::Ok);
  Type(1, "2019/12", false);
  form->Command1->click();
  EXPECT_EQ(LastBox(), "2019/12 は一覧にない年月です。比較する年月は一覧から選択してください。");
  EXPECT_EQ(Cell(1, 2), "2020年03月度");
  EXPECT_EQ(form->VSFlexGrid1->Rows(), rows);

  // A listed month typed without Enter is the one compared, and the caption says so.
  Type(1, "2020/02", false);
  form->Command1->click();
  EXPECT_EQ(Range(1), "2020/01/21～2020/02/20");
  EXPECT_EQ(Cell(1, 2), "2020年02月度");
  EXPECT_EQ(Cell(3, 1), "開発");
  EXPECT_EQ(Cell(3, 2), "0");
  EXPECT_EQ(Cell(3, 3), "300");

  // Typed with the input method on: full-width digits and a middle dot for the slash key.
  Type(1, QStringLiteral("２０２０・０３"), false);
  form->Command1->click();
  EXPECT_EQ(form->Combo1->currentText(), "2020/03");
  EXPECT_EQ(Range(1), "2020/02/21～2020/03/20");
  EXPECT_EQ(Cell(1, 2), "2020年03月度");
  Type(1, "2020/02", false);
  form->Command1->click();

  // A text that is no month after a choice: refused with the list's own message.
  program.Messages().Answer(MsgResult::Ok);
  Type(2, "abc", false);
  form->Command1->click();
  EXPECT_EQ(LastBox(), "  比較する月を選択してください。");
  EXPECT_EQ(Cell(1, 3), "2020年04月度");
  EXPECT_EQ(program.Messages().Boxes().size(), 3u);
}

TEST_F(ComparisonScreenTest, AClosingDayTheMonthLacksIsRefusedWhenCompared) {
  AddMonths(false);
  report->Command4->click();
  // Changed after opening: the setting is read again when a month is chosen, so the picks below
  // use 28.
  closingDay = "28";
  Pick(1, "2020/01");
  Pick(2, "2020/03");  // from 2020/02/29: a leap year, a date
  form->Command1->click();
  EXPECT_EQ(Cell(1, 3), "2020年03月度");
  closingDay = "29";
  // The same month is picked again so that its range is worked out with the new closing day. The
  // caption shows the impossible start; the refusal comes only with the button.
  Pick(2, "2020/03");  // from 2020/02/30: no date
  EXPECT_EQ(Range(2), "2020/02/30～2020/03/29");
  program.Messages().Answer(MsgResult::Ok);
  form->Command1->click();
  EXPECT_EQ(LastBox(), "  比較する月を選択してください。");
}

TEST_F(ComparisonScreenTest, OneCalendarMonthLeavesTheListsEmptyAndTheNextPressBuildsThem) {
  // The second entry lies after the closing day, but the lists go by calendar month: both days are
  // in January, which leaves no month to list.
  Add("2020/01/02", 60);
  Add("2020/01/30", 60);
  report->Command4->click();
  EXPECT_TRUE(Shown(form));
  EXPECT_EQ(form->Combo1->count(), 0);
  program.Messages().Answer(MsgResult::Ok);
  form->Command1->click();
  EXPECT_EQ(LastBox(), "比較される月を選択してください。");
  // An entry in February makes January the one month listed. The lists are built on this press
  // because they were still empty; once filled they are kept, as the four-month test shows.
  Add("2020/02/10", 60);
  form->Command2->click();
  report->Command4->click();
  EXPECT_EQ(form->Combo1->count(), 1);
  EXPECT_EQ(form->Combo1->itemText(0), "2020/01");
}

TEST_F(ComparisonScreenTest, AnEntryListWithoutDatesIsReportedAndNeitherScreenShows) {
  // The entry has no day, so no first or last month can be found. The report is already hidden
  // when the error is reported, which is why neither screen shows afterwards.
  Add("", 60);
  program.Messages().Answer(MsgResult::Ok);
  report->Command4->click();
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_TRUE(LastBox().contains("比較モード :  9004"));
  EXPECT_FALSE(Shown(report));
  EXPECT_FALSE(Shown(form));
  EXPECT_EQ(form->Combo1->count(), 0);
}

TEST_F(ComparisonScreenTest, TheTableLayoutAndAShorterTableLeavesNothingBehind) {
  AddMonths(true);
  // A third item in the later month. The first block now takes rows 1 to 6: heading, three items,
  // total and an empty row, so the 中分類 heading lands in row 7.
  Add("2020/04/10", 15, "設計", "PJ3");
  report->Command4->click();
  FlexGrid& grid = *form->VSFlexGrid1;
  EXPECT_EQ(grid.Cols(), 7);
  EXPECT_EQ(grid.ColWidth(0), 700);
  EXPECT_EQ(grid.ColWidth(1), 2500);
  for (int c = 2; c <= 5; ++c) EXPECT_EQ(grid.ColWidth(c), 1500);
  EXPECT_EQ(grid.ColWidth(6), 70);
  EXPECT_EQ(grid.RowHeight(0), 350);
  EXPECT_EQ(grid.RowHeight(grid.Rows() - 1), 400);
  EXPECT_EQ(Cell(0, 1), "業務内容");
  EXPECT_EQ(grid.CellAlignment(0, 3), Qt::AlignHCenter);
  EXPECT_EQ(grid.CellAlignment(1, 2), Qt::AlignHCenter);
  EXPECT_EQ(grid.CellAlignment(2, 0), Qt::AlignRight);
  EXPECT_EQ(Cell(1, 1), "大分類");
  EXPECT_EQ(grid.CellFontSize(1, 1), 12);
  EXPECT_EQ(grid.CellForeColor(1, 1), kComparisonLevelFore);
  const int rows = grid.Rows();
  EXPECT_EQ(Cell(3, 1), "設計");  // keys in order of first appearance, base month first
  EXPECT_EQ(Cell(7, 1), "中分類");

  // These two months hold a single item per key, so a block shrinks to four rows. Row 7, a heading
  // before, becomes the total of the second block and must lose the heading's font size.
  Pick(1, "2020/01");
  Pick(2, "2020/02");
  form->Command1->click();
  EXPECT_LT(grid.Rows(), rows);
  // The table ends with an empty row, so the last total is the row before it.
  EXPECT_EQ(Cell(grid.Rows() - 2, 1), "合計");
  for (int r = 0; r < grid.Rows(); ++r) EXPECT_NE(Cell(r, 1), "設計");
  EXPECT_EQ(Cell(7, 1), "合計");
  EXPECT_NE(grid.CellFontSize(7, 1), 12) << "no format of the earlier table is left";
}

TEST_F(ComparisonScreenTest, TheGridStretchesDownOnly) {
  AddMonths(true);
  report->Command4->click();
  main->resize(1400, 900);
  // The resize reaches the form through queued events, so they are processed before the geometry
  // is read, here and after the second resize.
  QApplication::processEvents();
  const QRect before = twips::GeometryOf(form->VSFlexGrid1);
  main->resize(1400, 700);
  QApplication::processEvents();
  const QRect after = twips::GeometryOf(form->VSFlexGrid1);
  EXPECT_EQ(after.topLeft(), before.topLeft());
  EXPECT_EQ(after.width(), before.width());
  EXPECT_LT(after.height(), before.height());
  QMdiSubWindow* sub = main->SubWindowOf(form);
  // The grid ends 700 twips above the subwindow's height. The tolerance of 30 twips absorbs the
  // rounding between pixels and twips.
  EXPECT_NEAR(after.height(), twips::FromPixels(sub->height()) - after.top() - 700, 30);
}

TEST_F(ComparisonScreenTest, TheReportsWholeRangeHidesTheComparison) {
  AddMonths(true);
  report->Command4->click();
  ASSERT_TRUE(Shown(form));
  program.Messages().SetTolerant(true);
  // Called while the comparison covers the report, so the run itself has to hide it.
  report->全データ処理();
  EXPECT_FALSE(Shown(form));
}

TEST_F(ComparisonScreenTest, TheExportWritesTheTableCellByCellAndReportsAFailedOpen) {
  AddMonths(true);
  report->Command4->click();
  form->Xls出力1->click();
  const QString path = ComparisonWorkbookPath(state());
  EXPECT_EQ(path, program.Folder() + "比較表示出力.xls");
  EXPECT_EQ(program.Shell().Opened(), QStringList({path}));
  const std::vector<QStringList> sheet = reporttest::ReadSheet(path);
  const FlexGrid& grid = *form->VSFlexGrid1;
  // The size is asserted before the cells are read, since the loop indexes the sheet by the grid's
  // rows; the same holds for the columns below.
  ASSERT_EQ(int(sheet.size()), grid.Rows());
  for (int r = 0; r < grid.Rows(); ++r) {
    ASSERT_EQ(sheet[std::size_t(r)].size(), grid.Cols());
    for (int c = 0; c < grid.Cols(); ++c)
      EXPECT_EQ(sheet[std::size_t(r)][c], Cell(r, c)) << r << "," << c;
  }
  EXPECT_EQ(sheet[1][2], "2020年03月度");
  EXPECT_EQ(sheet[2][5], "150%");

  // The workbook is saved again, but the shell answers 31, and that code is passed on in the
  // message as Res=31.
  program.Shell().SetCode(31);
  program.Messages().Answer(MsgResult::Ok);
  form->Xls出力1->click();
  EXPECT_EQ(LastBox(), path + " にアクセスができませんでした。Res=31");

  // A save that fails opens nothing and is reported with the button's location.
  program.Shell().SetCode(42);
  ASSERT_TRUE(QFile::remove(path));
  // A folder now stands where the workbook should go, so the file cannot be written.
  ASSERT_TRUE(QDir().mkpath(path));
  program.Messages().Answer(MsgResult::Ok);
  form->Xls出力1->click();
  EXPECT_TRUE(LastBox().contains("Xls出力 :  4318   "));
  // The first export and the refused open make two calls; the failed save adds none.
  EXPECT_EQ(program.Shell().Opened().size(), 2);
}

}  // namespace
