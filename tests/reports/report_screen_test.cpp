#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/grid_model.h"
#include "platform/units.h"
#include "report_fixture.h"
#include "reports/report_period.h"

namespace {

using namespace Qt::StringLiterals;
using reporttest::EntryTexts;
using reporttest::ReportFixture;

class ReportScreenTest : public ReportFixture {};

// Calls the selection directly on the grid's store, without loading the form. Of the six entries
// two match: the period includes both its first and its last day, and a row hidden in the entry
// list still counts.
TEST_F(ReportScreenTest, SelectionTakesTheUsersRowsOfThePeriodWithHiddenRowsAndBothEnds) {
  Add({"E01", "2024/03/01", "09:00", "08:15"});
  Add({"E02", "2024/03/05"});                         // another employee
  Add({"E01", "2024/02/29"});                         // before the period
  Add({"E01", "2024/03/31", "9:30", "01:30", true});  // last day, hidden by a search
  Add({"E01", ""});                                   // no work day
  Add({"E01", "2024/04/01"});                         // after the period
  const std::vector<ReportRow> rows =
      SelectReportRows(entries.Store(), QStringLiteral("E01"), QStringLiteral("2024/03/01"),
                       QStringLiteral("2024/03/31"));
  // The result starts with a header row whose number cell is empty, so two matches make three
  // rows.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][item::k勤務日], QStringLiteral("勤務日"));
  EXPECT_EQ(rows[0][0], QString());
  EXPECT_EQ(rows[1][item::k勤務日], QStringLiteral("2024/03/01"));
  // 08:15 is 8 * 60 + 15 = 495 minutes.
  EXPECT_EQ(rows[1][item::k予備], QStringLiteral("495"));
  // The fixture stores the name with a trailing space and the remark with spaces on both sides.
  // The selection trims them.
  EXPECT_EQ(rows[1][item::k氏名], QStringLiteral("山田"));
  EXPECT_EQ(rows[1][item::k会社用備考], QStringLiteral("備考"));
  EXPECT_EQ(rows[2][item::k勤務日], QStringLiteral("2024/03/31"));
  // The entry says 9:30. The padded form lets times sort correctly as text: unpadded, 9:30 would
  // come after 10:00.
  EXPECT_EQ(rows[2][item::k開始時刻], QStringLiteral("09:30"));
  EXPECT_EQ(rows[2][item::k予備], QStringLiteral("90"));
  // The numbers count the selected rows, not the rows of the entry grid: this entry is the fourth
  // there and gets 2 here.
  EXPECT_EQ(rows[2][0], QStringLiteral("2"));
}

TEST_F(ReportScreenTest, PeriodOrdersByDayThenStartAndNumbersTheRows) {
  AddDay("2024/03/06", "13:00");
  AddDay("2024/03/05", "10:00");
  AddDay("2024/03/06", "08:00");
  SetPeriod("2024/03/01", "2024/03/31");
  form->ShowReportPeriod();
  ASSERT_EQ(List().Rows(), 4);
  // The two entries of 6 March were added with 13:00 before 08:00, so the start time has to decide
  // their order.
  EXPECT_EQ(Days(), QStringList({"2024/03/05", "2024/03/06", "2024/03/06"}));
  EXPECT_EQ(List().TextMatrix(2, item::k開始時刻), QStringLiteral("08:00"));
  // The numbers run from 1 in sorted order, whatever the order of entry was.
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(List().TextMatrix(r, 0), QString::number(r));
  EXPECT_EQ(form->Label1->text(), QStringLiteral("山田"));
  // Number and department belong to the employee record whose name matches the current user, which
  // is the second record of the fixture.
  EXPECT_EQ(form->ReportEmployeeNo, QStringLiteral("E01"));
  EXPECT_EQ(form->ReportDepartment, QStringLiteral("総務"));
  EXPECT_TRUE(List().ColHidden(item::k予備));
}

TEST_F(ReportScreenTest, AReversedPeriodIsSwappedAndReformatted) {
  AddDay("2024/03/05");
  SetPeriod("2024/3/31", "2024/3/1");
  form->ShowReportPeriod();
  // The first box held the later date, so it shows both effects: the dates changed places and were
  // padded. Without the swap no day could lie in the period and the list would stay empty.
  EXPECT_EQ(Box(1), QStringLiteral("2024/03/01"));
  EXPECT_EQ(Box(2), QStringLiteral("2024/03/31"));
  EXPECT_EQ(Days(), QStringList({"2024/03/05"}));
}

TEST_F(ReportScreenTest, ABoxThatIsNoDateIsRefusedAndNothingLoads) {
  const struct {
    const char* start;
    const char* end;
    const char* message;
  } cases[] = {
      {"abc", "2024/03/31", "abc は不適切な日付データです。処理を中止します。"},
      {"2024/03/01", "", " は不適切な日付データです。処理を中止します。"},
      {"2023/02/29", "2024/03/31", "2023/02/29 は不適切な日付データです。処理を中止します。"},
  };
  AddDay("2024/03/05");
  // The message begins with the refused text itself, so an empty box leaves only the space in
  // front of は. 2023/02/29 is refused because 2023 is no leap year.
  for (const auto& c : cases) {
    program.Messages().ClearBoxes();
    program.Messages().Answer(MsgResult::Ok);
    SetPeriod(QString::fromUtf8(c.start), QString::fromUtf8(c.end));
    form->ShowReportPeriod();
    ASSERT_EQ(program.Messages().Boxes().size(), 1u) << c.start;
    EXPECT_EQ(program.Messages().Last().text, QString::fromUtf8(c.message));
    // An unloaded list has two rows, while a load that finds nothing leaves just the header row.
    // The count therefore tells a refusal from an empty result.
    EXPECT_EQ(List().Rows(), 2) << "the empty list stays unloaded";
    EXPECT_EQ(Box(1), QString::fromUtf8(c.start));
  }
}

TEST_F(ReportScreenTest, WholeRangeSetsTheClosingPeriodOfTheEntries) {
  const struct {
    const char* first;
    const char* last;
    const char* closing;
    const char* start;
    const char* end;
  } cases[] = {
      {"2024/03/05", "2024/06/25", "20", "2024/03/21", "2024/06/20"},
      {"2024/03/05", "2024/03/15", "20", "2024/02/21", "2024/03/20"},
      {"2023/03/10", "2024/03/05", "20", "2023/03/21", "2024/03/20"},
      {"2023/01/10", "2023/02/05", "31", "2023/02/01", "2023/02/28"},
      {"2023/01/10", "2023/02/05", "28", "2023/01/29", "2023/02/28"},
      // An entry on a closing day closes the month before: it is listed, but the boxes' period
      // starts the day after it.
      {"2026/06/20", "2026/12/16", "20", "2026/06/21", "2026/12/20"},
  };
  for (const auto& c : cases) {
    // Back to the header alone, so each case has exactly its own two entries. The later one is
    // added first, which makes the list order depend on sorting.
    entries.SetRows(1);
    AddDay(c.last);
    AddDay(c.first);
    closingDay = QString::fromUtf8(c.closing);
    form->全データ処理();
    EXPECT_EQ(Box(1), QString::fromUtf8(c.start)) << c.first << " " << c.closing;
    EXPECT_EQ(Box(2), QString::fromUtf8(c.end)) << c.last << " " << c.closing;
    // The list is not cut to the period in the boxes: in the first case 2024/03/05 is listed
    // although the period starts on 2024/03/21.
    EXPECT_EQ(Days(), QStringList({c.first, c.last}));
    EXPECT_TRUE(form->Command7->isEnabled());
    EXPECT_TRUE(form->Command4->isEnabled());
    EXPECT_TRUE(form->Command3->isEnabled()) << "the whole range enables the charts";
  }
  EXPECT_EQ(comparisonHides, int(std::size(cases))) << "each run hides the month comparison";
  EXPECT_EQ(chartHides, int(std::size(cases))) << "and the chart screen";
}

TEST_F(ReportScreenTest, TheComparisonButtonOpensTheComparisonFromTheStart) {
  EXPECT_TRUE(form->Command4->isEnabled());
  form->Command4->click();
  EXPECT_EQ(comparisonOpens, 1);
}

TEST_F(ReportScreenTest, WholeRangeWithoutEntriesSaysSoAndDisablesTheButtons) {
  // An entry of another employee is present, so the message depends on the user's own entries and
  // not on an empty grid.
  Add({"E02", "2024/03/05"});
  program.Messages().Answer(MsgResult::Ok);
  form->全データ処理();
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(program.Messages().Last().text, QStringLiteral("解析するデータが登録されていません。"));
  // Without entries there is nothing to derive a period from, so the boxes get a fixed wide range
  // that a later load can still read.
  EXPECT_EQ(Box(1), QStringLiteral("2000/01/01"));
  EXPECT_EQ(Box(2), QStringLiteral("2035/12/31"));
  for (QPushButton* b : {form->Command2, form->Command3, form->Command4, form->Command7})
    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  EXPECT_FALSE(List().isVisibleTo(form.get()));
}

TEST_F(ReportScreenTest, MonthButtonsMoveBothDatesAcrossYearEndsAndShortMonths) {
  const struct {
    int button;
    const char* start;
    const char* end;
    const char* newStart;
    const char* newEnd;
  } cases[] = {
      {1, "2024/01/31", "2024/02/29", "2024/02/29", "2024/03/29"},
      {2, "2024/03/31", "2024/04/30", "2024/02/29", "2024/03/30"},
      {1, "2024/12/21", "2025/01/20", "2025/01/21", "2025/02/20"},
      {2, "2025/01/21", "2025/02/20", "2024/12/21", "2025/01/20"},
  };
  AddDay("2024/12/25");
  // Button 1 moves one month forward and button 2 one month back, and the padded dates are written
  // into both boxes.
  for (const auto& c : cases) {
    SetPeriod(QString::fromUtf8(c.start), QString::fromUtf8(c.end));
    form->Command5[c.button]->click();
    EXPECT_EQ(Box(1), QString::fromUtf8(c.newStart)) << c.start;
    EXPECT_EQ(Box(2), QString::fromUtf8(c.newEnd)) << c.start;
  }
  // Only the last case moves to a period that holds the entry of 25 December. The other three find
  // nothing, and that must not raise a message.
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(ReportScreenTest, AMonthMoveWithABoxThatIsNoDateChangesNeitherBox) {
  program.Messages().Answer(MsgResult::Ok);
  // The first box is valid and could move to 2024/02/29 by itself. It has to stay, or the two
  // boxes would no longer belong together.
  SetPeriod("2024/01/31", "abc");
  form->Command5[1]->click();
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_TRUE(program.Messages().Last().text.contains(QStringLiteral("月切替 :  7089")));
  EXPECT_EQ(Box(1), QStringLiteral("2024/01/31"));
  EXPECT_EQ(Box(2), QStringLiteral("abc"));
}

TEST_F(ReportScreenTest, CurrentMonthTakesTheClosingPeriodOfToday) {
  const struct {
    QDate today;
    const char* closing;
    const char* start;
    const char* end;
  } cases[] = {
      {{2026, 12, 25}, "20", "2026/12/21", "2027/01/20"},
      {{2026, 1, 10}, "20", "2025/12/21", "2026/01/20"},
      {{2024, 2, 29}, "31", "2024/02/01", "2024/02/29"},
      {{2023, 3, 1}, "30", "2023/03/01", "2023/03/30"},
  };
  // A day after the closing day already belongs to the next period: with 20, 25 December gives
  // 12/21 to 01/20, while 10 January still falls into the one that began on 12/21. A closing day
  // the month lacks becomes its last day, as 31 does in February 2024.
  for (const auto& c : cases) {
    program.Clock().Set(QDateTime(c.today, QTime(9, 0)));
    closingDay = QString::fromUtf8(c.closing);
    form->Command5[3]->click();
    EXPECT_EQ(Box(1), QString::fromUtf8(c.start)) << c.today.toString().toStdString();
    EXPECT_EQ(Box(2), QString::fromUtf8(c.end)) << c.today.toString().toStdString();
  }
}

TEST_F(ReportScreenTest, HeaderClicksSortBothWaysAndKeepTheNumbers) {
  AddDay("2024/03/05");
  AddDay("2024/03/06");
  AddDay("2024/03/07");
  SetPeriod("2024/03/01", "2024/03/31");
  form->resize(1400, 900);
  form->show();
  form->ShowReportPeriod();
  clicks::PressCell(List(), 0, item::k勤務日);
  EXPECT_EQ(List().TextMatrix(0, 0), QStringLiteral("▲"));
  EXPECT_EQ(Days(), QStringList({"2024/03/05", "2024/03/06", "2024/03/07"}));
  clicks::PressCell(List(), 0, 0);
  EXPECT_EQ(List().TextMatrix(0, 0), QStringLiteral("▼"));
  EXPECT_EQ(Days(), QStringList({"2024/03/07", "2024/03/06", "2024/03/05"}));
  // The numbers move with their rows.
  EXPECT_EQ(List().TextMatrix(1, 0), QStringLiteral("3"));
  clicks::PressCell(List(), 2, item::k勤務日);
  EXPECT_EQ(List().TextMatrix(0, 0), QStringLiteral("▼")) << "a data row does not sort";
  // The analysis grid does not sort.
  form->VSFlexGrid1_MouseDown(2, Qt::LeftButton);
  EXPECT_EQ(form->SortDirection, -1);
  // A double click is one header click: one sort, one flip.
  clicks::DoubleClickCell(List(), 0, item::k勤務日);
  EXPECT_EQ(form->SortDirection, 1);
  EXPECT_EQ(List().TextMatrix(0, 0), QStringLiteral("▲"));
  EXPECT_EQ(Days(), QStringList({"2024/03/05", "2024/03/06", "2024/03/07"}));
}

TEST_F(ReportScreenTest, EnterReformatsADateAndEscEmptiesTheBox) {
  form->Text1[1]->setText(QStringLiteral("2024/3/5"));
  EXPECT_TRUE(form->Text1_KeyPress(1, Qt::Key_Return));
  EXPECT_EQ(Box(1), QStringLiteral("2024/03/05"));
  form->Text1[2]->setText(QStringLiteral("abc"));
  // Enter is handled even when the text is no date, but the text stays for the user to correct.
  // Esc empties the box whatever it holds.
  EXPECT_TRUE(form->Text1_KeyPress(2, Qt::Key_Return));
  EXPECT_EQ(Box(2), QStringLiteral("abc"));
  EXPECT_TRUE(form->Text1_KeyPress(2, Qt::Key_Escape));
  EXPECT_EQ(Box(2), QString());
}

// The keys come from the box itself, as the user types them.
TEST_F(ReportScreenTest, KeysTypedIntoAPeriodBoxReachTheScreen) {
  form->Text1[1]->setText(QStringLiteral("2024/3/5"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // sendEvent delivers the key before it returns, so the box can be read on the next line.
  QApplication::sendEvent(form->Text1[1], &enter);
  EXPECT_EQ(Box(1), QStringLiteral("2024/03/05"));
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(form->Text1[1], &esc);
  EXPECT_EQ(Box(1), QString());
}

// An input method writing kana gives full-width digits and a middle dot for the slash key.
TEST_F(ReportScreenTest, APeriodTypedWithTheInputMethodOnIsReadAndShownHalfWidth) {
  AddDay("2026/11/30");
  AddDay("2026/12/05");
  SetPeriod(u"２０２６・１２・０１"_s, u"２０２６・１２・３１"_s);
  form->ShowReportPeriod();
  EXPECT_TRUE(program.Messages().Boxes().empty());
  EXPECT_EQ(Days(), QStringList({"2026/12/05"}));

  form->Text1[1]->setText(u"２０２６・１１・３０"_s);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(form->Text1[1], &enter);
  EXPECT_EQ(Box(1), u"2026/11/30"_s);

  // Typed through the input method and left with a click elsewhere: the box shows the folded text.
  form->show();
  form->activateWindow();
  QApplication::processEvents();
  ASSERT_TRUE(form->isActiveWindow());
  form->Text1[2]->clear();
  form->Text1[2]->setFocus();
  QInputMethodEvent commit;
  commit.setCommitString(u"２０２６・１２・２０"_s);
  QApplication::sendEvent(form->Text1[2], &commit);
  EXPECT_EQ(Box(2), u"２０２６・１２・２０"_s);
  form->Text1[1]->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Box(2), u"2026/12/20"_s);
  form->ShowReportPeriod();
  EXPECT_EQ(Days(), QStringList({"2026/11/30", "2026/12/05"}));
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(ReportScreenTest, FirstVisitFillsTheWholeRangeAndLaterVisitsKeepTheList) {
  AddDay("2024/03/05");
  AddDay("2024/01/05");
  SetPeriod("2024/03/01", "2024/03/31");
  // The March period in the boxes is ignored: it would leave out 2024/01/05, which has to appear.
  form->FillWhenEmpty();
  EXPECT_EQ(Days(), QStringList({"2024/01/05", "2024/03/05"}));
  SetPeriod("2024/03/01", "2024/03/31");
  AddDay("2024/02/05");
  form->FillWhenEmpty();
  EXPECT_EQ(Days(), QStringList({"2024/01/05", "2024/03/05"}));
  // Another whole-range load would have put 2024/01/21 here, the day after the closing day in the
  // first entry's month.
  EXPECT_EQ(Box(1), QStringLiteral("2024/03/01"));
}

}  // namespace

namespace {

using reporttest::ReportFixture;

class ReportLayoutTest : public ReportFixture {};

TEST_F(ReportLayoutTest, BothGridsStretchToTheScreenOnTheSameSpot) {
  const double perPixel = twips::PerPixel();
  auto resizeTo = [&](int widthTwips, int heightTwips) {
    // Sizes are given in twips while resize takes pixels. The cast drops fractions, which is why
    // the checks below allow a small difference.
    form->resize(int(widthTwips / perPixel), int(heightTwips / perPixel));
    // Called by hand, because Qt holds back the resize event of a widget that is not shown.
    form->Form_Resize();
    EXPECT_EQ(twips::GeometryOf(form->VSFlexGrid1[2]), twips::GeometryOf(form->VSFlexGrid1[1]));
    return twips::GeometryOf(form->VSFlexGrid1[1]);
  };
  const QRect wide = resizeTo(18000, 12000);
  // The grid keeps its left margin on both sides and gives up another 700 twips. With a left edge
  // of 100, for example, that leaves 18000 - 200 - 700 = 17100.
  EXPECT_NEAR(wide.width(), 18000 - 2 * wide.left() - 700, 2 * perPixel);
  EXPECT_NEAR(wide.height(), 12000 - wide.top() - 700, perPixel);
  // 300 twips is less than the margins, so the width would turn negative. The grid keeps its
  // previous width, while the height still follows the form.
  const QRect narrow = resizeTo(300, 6000);
  EXPECT_EQ(narrow.width(), wide.width());
  EXPECT_NEAR(narrow.height(), 6000 - wide.top() - 700, perPixel);
}

TEST_F(ReportLayoutTest, ControlsExplainThemselvesWithTheirSoundFiles) {
  const std::pair<QObject*, const char*> controls[] = {
      {form->Text1[1], "W29"},    {form->Text1[2], "W29"},    {form->Command5[1], "W30"},
      {form->Command5[2], "W30"}, {form->Command5[3], "W31"}, {form->Command6, "W34"},
      {form->Command3, "W35"},    {form->Command4, "W36"},    {form->Xls出力1, "W37"},
      {form->Command2, "W81"},    {form->Command7, "W82"},
  };
  for (const auto& [control, sound] : controls) {
    // Only the end is compared, so the folder in front is free. The slash makes sure that the
    // whole file name matches.
    EXPECT_TRUE(form->MouseHelpText(control).endsWith(QStringLiteral("/%1.wav").arg(sound)))
        << sound;
  }
}

}  // namespace
