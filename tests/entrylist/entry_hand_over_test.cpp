// Handing an entry from the list to the registration screen, in the assembled program.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/program.h"
#include "core/main_window.h"
#include "entrylist/entry_list_fixture.h"
#include "keywords/keyword_panel.h"
#include "registration/registration_screen.h"
#include "registration/time_picker_panel.h"

namespace {

using namespace listtest;

// Runs the real program with its real screens and replaces only the operations around the
// whole-day and day-copy windows. Tests call Start() first, then work on the list through its
// controls and read the result from the registration screen, the shared state or the entry file.
class HandOverTest : public ::testing::Test {
 protected:
  HandOverTest() {
    // The sample data cover the 180 days before today.
    program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(9, 7)));
    // The clock is already set at this point, so the program never sees the real date. The
    // operations are assigned after it is built, so that the ones below are in place when a test
    // begins.
    app = std::make_unique<Program>(state());
    // The whole-day window is not under test here: its refill is recorded.
    state().ops.RefreshWholeDay = [this] { refreshedFor << EntryGridValue(9); };
    state().ops.ShowWholeDay = [this] { ++wholeDayShown; };
    state().ops.SetDayCopySource = [](const QString&) {};
    state().ops.OpenDayCopy = [](const QString&, const QString&) {};
  }

  void Start() {
    ASSERT_TRUE(app->StartupInit());
    // The first start's own notices (the holiday file, the sample data) are not under test.
    program.Messages().ClearBoxes();
    // The toolbar's search button: the list in front, reloaded.
    app->Main().Picture3_Click(kEntryListScreen);
    QApplication::processEvents();
  }
  // Appends entries to the sample user's file and its day slots, as a save does, and brings the
  // reloaded list to the front.
  std::vector<int> Append(const std::vector<Hdata>& entries) {
    std::vector<int> records;
    Open_MainData(state());
    for (const Hdata& h : entries) {
      // Record numbers start at 1 and follow the count. Nothing here raises MainCount directly;
      // the file is reopened after each write so that the next entry gets a number of its own.
      const int record = state().MainCount + 1;
      WriteHdata(state(), record, h);
      EnterDaySlots(state(), h, record);
      Open_MainData(state());
      records.push_back(record);
    }
    // The file number is released before the click below makes the list load the same file.
    state().files.Close(filenum::kMain);
    app->Main().Picture3_Click(kEntryListScreen);
    QApplication::processEvents();
    return records;
  }

  SharedState& state() { return program.State(); }
  Form1& form1() { return app->RegistrationScreen(); }
  Form2& form2() { return app->EntryListScreen(); }
  FlexGrid& list() { return *form2().VSFlexGrid1; }
  // The registration screen's grid holds the entry upright: the row has the number of the list's
  // column for the same value, for example 9 for the date and 20 for the record number.
  QString EntryGridValue(int row) { return form1().VSFlexGrid2->TextMatrix(row, 2); }
  // Finds a row by its record number, since sorting and reloading move rows. Row 0 is the heading,
  // and -1 means that the record is not listed.
  int RowOf(int record) {
    for (int r = 1; r < list().Rows(); ++r) {
      if (list().TextMatrix(r, 20) == QString::number(record)) return r;
    }
    return -1;
  }
  void HandOver() {
    form2().Command2->click();
    QApplication::processEvents();
  }
  // The order is start hour, start minute, end hour, end minute.
  QStringList PickerBoxes() {
    TimePickerPanel& p = *form1().Frame6;
    return {p.Text4[1]->text(), p.Text4[2]->text(), p.Text5[1]->text(), p.Text5[2]->text()};
  }

  // Declared before app so that it is destroyed after it: the Program works on the state that
  // lives in here.
  TestProgram program;
  std::unique_ptr<Program> app;
  // Each refresh adds the date that the entry grid holds at that moment, so a right value also
  // proves that the grid was filled before the refresh.
  QStringList refreshedFor;
  int wholeDayShown = 0;
};

TEST_F(HandOverTest, SearchNarrowSortPickAndHandOverThroughTheControls) {
  Start();
  ASSERT_GT(list().Rows(), 20);
  // Keywords from the newest entry: its 大分類, then its project.
  const QString first = list().TextMatrix(1, 4);
  const QString second = list().TextMatrix(1, 7);

  form2().検索箱->clear();
  TypeInto(form2().検索箱, first);
  form2().全検索->click();
  form2().検索箱->clear();
  TypeInto(form2().検索箱, second);
  form2().絞込検索->click();
  QApplication::processEvents();
  std::vector<int> shown;
  for (int r = 1; r < list().Rows(); ++r) {
    if (list().RowHidden(r)) continue;
    shown.push_back(r);
    EXPECT_EQ(list().TextMatrix(r, 4), first) << r;
    EXPECT_EQ(list().TextMatrix(r, 7), second) << r;
  }
  ASSERT_GE(shown.size(), 2u) << "the sample data hold too few entries of one kind";

  clicks::PressCell(list(), 0, 10);  // 開始時刻, ascending
  EXPECT_EQ(list().TextMatrix(0, 0), "▲");
  int pick = -1;
  for (int r = 1, seen = 0; r < list().Rows(); ++r) {
    if (!list().RowHidden(r) && ++seen == 2) pick = r;
  }
  ASSERT_GT(pick, 0);
  clicks::PressCell(list(), pick, 6);
  const QString record = list().TextMatrix(pick, 20);
  const QString day = list().TextMatrix(pick, 9);
  const QString start = list().TextMatrix(pick, 10);
  EXPECT_EQ(form2().Label5->text(), QString::number(pick));

  HandOver();
  EXPECT_TRUE(form1().isVisible());
  EXPECT_EQ(state().CurrentScreen, kRegistrationScreen);
  EXPECT_EQ(state().ToolbarSelected, kRegistrationScreen);
  EXPECT_EQ(app->Main().PictureOf(kRegistrationScreen), ButtonPicture::Selected);
  EXPECT_EQ(app->Main().PictureOf(kEntryListScreen), ButtonPicture::Normal);
  EXPECT_EQ(state().CurrentEntryNo, record.toInt());
  EXPECT_EQ(EntryGridValue(20), record);
  EXPECT_EQ(EntryGridValue(9), day);
  EXPECT_EQ(EntryGridValue(4), first);
  EXPECT_EQ(EntryGridValue(7), second);
  EXPECT_EQ(form1().Label8[1]->text(), day);
  EXPECT_EQ(form1().Label8[2]->text(), start);
  EXPECT_EQ(form1().Label7->text(), record + "/" + QString::number(state().MainCount));
  EXPECT_TRUE(form1().Command10[1]->isEnabled());
  EXPECT_TRUE(form1().Command10[2]->isEnabled());
  EXPECT_EQ(refreshedFor, QStringList{day});
  EXPECT_EQ(wholeDayShown, 0);
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(HandOverTest, TheTimeBoxesAndTheClockFollowTheHandedOverEntry) {
  Start();
  const int day = Day(2026, 12, 20);
  const std::vector<int> records =
      Append({Entry(day, 555, 1065), Entry(day, 60, 120), Entry(day, 1320, 1440)});
  struct Case {
    int record;
    QStringList boxes;
    int clockTop;  // 0: the clock cannot scroll that far
  };
  const Case cases[] = {
      {records[0], {"09時", "15分", "17時", "45分"}, 36},
      {records[1], {"01時", "00分", "02時", "00分"}, 3},
      // An entry that ends at midnight shows 24:00 as its end, and so do the pickers.
      {records[2], {"22時", "00分", "24時", "00分"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    app->Main().Picture3_Click(kEntryListScreen);
    QApplication::processEvents();
    const int row = RowOf(c.record);
    ASSERT_GT(row, 0);
    clicks::PressCell(list(), row, 5);
    HandOver();
    EXPECT_EQ(EntryGridValue(20), QString::number(c.record));
    EXPECT_EQ(PickerBoxes(), c.boxes);
    EXPECT_EQ(form1().Label11->text(), kEndHourMode);
    if (c.clockTop > 0) {
      EXPECT_EQ(form1().VSFlexGrid3->TopRow(), c.clockTop);
      EXPECT_EQ(form1().VSFlexGrid3->TextMatrix(c.clockTop + 1, 0), "←");
      EXPECT_NE(form1().VSFlexGrid3->TextMatrix(c.clockTop, 0), "←");
    }
  }
  EXPECT_EQ(refreshedFor, (QStringList{"2026/12/20", "2026/12/20", "2026/12/20"}));
}

// The pickers, open while the entry list hands an entry over, take its end at midnight as 24時: a
// new start picked next keeps that end, and the correction is saved.
TEST_F(HandOverTest, AnEndAtMidnightStaysOnThePickersThroughANewStart) {
  Start();
  const int record = Append({Entry(Day(2026, 12, 20), 22 * 60, 24 * 60)}).front();
  app->Main().Picture3_Click(kRegistrationScreen);
  form1().Command12[3]->click();
  TimePickerPanel& pickers = *form1().Frame6;
  ASSERT_FALSE(pickers.isHidden());
  app->Main().Picture3_Click(kEntryListScreen);
  QApplication::processEvents();
  clicks::PressCell(list(), RowOf(record), 5);
  HandOver();
  ASSERT_EQ(EntryGridValue(20), QString::number(record));
  ASSERT_FALSE(pickers.isHidden());
  EXPECT_EQ(PickerBoxes(), (QStringList{"22時", "00分", "24時", "00分"}));

  // A new start minute: 22:30.
  FlexGrid& startList = *pickers.VSFlexGrid6[1];
  int minuteRow = -1;
  for (int r = 1; r < startList.Rows(); ++r) {
    if (startList.TextMatrix(r, 1) == "30分") minuteRow = r;
  }
  ASSERT_GT(minuteRow, 0);
  clicks::PressCell(startList, minuteRow, 1);
  QApplication::processEvents();
  EXPECT_EQ(PickerBoxes(), (QStringList{"22時", "30分", "24時", "00分"}));
  EXPECT_EQ(form1().Label8[2]->text(), "22:30");
  EXPECT_EQ(form1().Label8[3]->text(), "24:00");

  // The end's minute, picked again.
  FlexGrid& endList = *pickers.VSFlexGrid6[2];
  ASSERT_EQ(endList.TextMatrix(2, 2), "00分");
  clicks::PressCell(endList, 2, 2);
  QApplication::processEvents();
  EXPECT_EQ(form1().Label8[3]->text(), "24:00");
  EXPECT_EQ(form1().Label8[4]->text(), "01:30");

  program.Messages().ClearBoxes();
  program.Messages().Answer(MsgResult::Yes);
  form1().Command10[2]->click();
  QApplication::processEvents();
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(program.Messages().Boxes()[0].icon, MsgIcon::Question);
  Open_MainData(state());
  const Hdata saved = ReadHdata(state(), record);
  state().files.Close(filenum::kMain);
  EXPECT_EQ(saved.startMin, 22 * 60 + 30);
  EXPECT_EQ(saved.endMin, 24 * 60);
  EXPECT_EQ(saved.workMinutes, 90);
}

// A record that cannot be shown leaves the header as it was; the hand-over then sets each pair
// of time boxes whose own label reads as a time, whichever of the two does not.
TEST_F(HandOverTest, EachPairOfTimeBoxesFollowsItsOwnLabel) {
  Start();
  const struct {
    QString start, end;
    QStringList boxes;
  } cases[] = {
      {"09:15", "", {"09時", "15分", "c", "d"}},
      {"", "17:45", {"a", "b", "17時", "45分"}},
  };
  TimePickerPanel& pickers = *form1().Frame6;
  for (const auto& c : cases) {
    SCOPED_TRACE((c.start + " - " + c.end).toStdString());
    form1().Label8[2]->setText(c.start);
    form1().Label8[3]->setText(c.end);
    pickers.Text4[1]->setText("a");
    pickers.Text4[2]->setText("b");
    pickers.Text5[1]->setText("c");
    pickers.Text5[2]->setText("d");
    state().ops.ShowEntryFromList(state().MainCount + 1);
    EXPECT_EQ(form1().Label8[2]->text(), c.start);
    EXPECT_EQ(PickerBoxes(), c.boxes);
  }
}

TEST_F(HandOverTest, TheKeywordGridKeepsOnlyTheKeywordColumnOfItsKind) {
  Start();
  FlexGrid& keywords = *form1().Frame1->VSFlexGrid1;
  ASSERT_GE(keywords.Cols(), 4);
  struct Case {
    int kind;
    std::vector<int> shown;
  };
  for (const Case& c : {Case{1, {0, 3}}, Case{2, {0, 1}}, Case{3, {0, 1}}, Case{4, {0, 1, 2}}}) {
    SCOPED_TRACE(c.kind);
    state().KeywordKind = int16_t(c.kind);
    // All columns are shown again first, so that a column hidden in the round before cannot pass
    // for one hidden in this round.
    for (int col = 0; col < keywords.Cols(); ++col) keywords.SetColHidden(col, false);
    // From the second round on the list is no longer in front; click() on the button works all the
    // same.
    HandOver();
    for (int col = 0; col < keywords.Cols(); ++col) {
      const bool shown = std::find(c.shown.begin(), c.shown.end(), col) != c.shown.end();
      EXPECT_EQ(keywords.ColHidden(col), !shown) << col;
    }
  }
}

// No row is pressed here: the list must start with its first data row, the newest entry, as the
// current one.
TEST_F(HandOverTest, RightAfterStartUpTheNewestEntryIsHandedOver) {
  Start();
  const QString newest = list().TextMatrix(1, 20);
  HandOver();
  EXPECT_EQ(EntryGridValue(20), newest);
  EXPECT_EQ(state().CurrentEntryNo, newest.toInt());
}

}  // namespace
