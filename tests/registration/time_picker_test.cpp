#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <optional>

#include "registration/time_picker_panel.h"
#include "registration_fixture.h"
#include "support/grid_clicks.h"

namespace {

using namespace regtest;

// Helpers to set and read the header labels and the four boxes. The order is the same throughout:
// start hour, start minute, end hour, end minute.
class TimePickerTest : public RegistrationTest {
 protected:
  // Both panels are set up before the form is shown. Processing events at the end lets the layout
  // settle, so that later mouse presses land on the intended cells.
  TimePickerTest() {
    SetupCalendarPanel(state(), *form);
    InitTimePickers(state(), *form);
    form->show();
    pickers().show();
    QCoreApplication::processEvents();
  }

  TimePickerPanel& pickers() { return *form->Frame6; }
  FlexGrid& startList() { return *pickers().VSFlexGrid6[1]; }
  FlexGrid& endList() { return *pickers().VSFlexGrid6[2]; }
  // Labels 2, 3 and 4 hold start, end and working time. Leaving out the last argument empties the
  // working time, so no value remains from an earlier case.
  void SetHeader(const QString& start, const QString& end, const QString& work = {}) {
    form->Label8[2]->setText(start);
    form->Label8[3]->setText(end);
    form->Label8[4]->setText(work);
  }
  void SetBoxes(const QString& h1, const QString& m1, const QString& h2, const QString& m2) {
    pickers().Text4[1]->setText(h1);
    pickers().Text4[2]->setText(m1);
    pickers().Text5[1]->setText(h2);
    pickers().Text5[2]->setText(m2);
  }
  std::vector<QString> Boxes() {
    return {pickers().Text4[1]->text(), pickers().Text4[2]->text(), pickers().Text5[1]->text(),
            pickers().Text5[2]->text()};
  }
  std::vector<QString> Header() {
    return {form->Label8[2]->text(), form->Label8[3]->text(), form->Label8[4]->text()};
  }
  // Column `col` of rows 1 to the last.
  static std::vector<QString> Column(const FlexGrid& list, int col) {
    std::vector<QString> texts;
    for (int r = 1; r < list.Rows(); ++r) texts.push_back(list.TextMatrix(r, col));
    return texts;
  }
  // Builds two-digit texts for both limits and all numbers between them, such as 09時 to 24時 for
  // the end list of a start at 9.
  static std::vector<QString> Texts(const char* unit, int from, int to) {
    std::vector<QString> texts;
    for (int n = from; n <= to; ++n) {
      texts.push_back(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) +
                      QString::fromUtf8(unit));
    }
    return texts;
  }
  static std::vector<QString> Minutes(int rows, int firstMinuteRow) {
    std::vector<QString> texts(static_cast<std::size_t>(rows));
    const char* const minutes[] = {"00分", "15分", "30分", "45分"};
    // The vector begins at list row 1, hence the subtraction of 1. Minutes(23, 11) fills elements
    // 10 to 13 and leaves the others empty. Minutes that would fall below the last row are
    // dropped.
    for (int k = 0; k < 4; ++k) {
      if (firstMinuteRow + k <= rows)
        texts[std::size_t(firstMinuteRow + k - 1)] = QString::fromUtf8(minutes[k]);
    }
    return texts;
  }
};

// ---------------------------------------------------------------------------------------------
// Building and scrolling

TEST_F(TimePickerTest, StartUpBuildsBothListsWithTheStartAtTheCurrentHour) {
  // The fixture's clock stands at 10:00.
  EXPECT_EQ(startList().Rows(), 24);
  // With no fixed columns, the hour column can be pressed like any other cell.
  EXPECT_EQ(startList().FixedCols(), 0);
  EXPECT_EQ(startList().TextMatrix(0, 0), "開始時刻 時分");
  EXPECT_EQ(startList().TextMatrix(0, 1), "開始時刻 時分");
  EXPECT_EQ(Column(startList(), 0), Texts("時", 1, 23));
  // Row numbers equal hours in the start list, so hour 10 puts row 10 at the top. The minutes
  // begin one row below the top, in rows 11 to 14.
  EXPECT_EQ(startList().TopRow(), 10);
  EXPECT_EQ(Column(startList(), 1), Minutes(23, 11));
  EXPECT_EQ(startList().CellBackColor(11, 1), state().ColorLightYellow);

  EXPECT_EQ(endList().Rows(), 24);
  EXPECT_EQ(endList().TextMatrix(0, 0), "経過時");
  EXPECT_EQ(endList().TextMatrix(0, 2), "終了時刻 時分");
  // The end list starts at hour 0, so its row number is one more than the hour. This first version
  // has 23 hour rows; a rebuilt list runs on to hour 24.
  EXPECT_EQ(Column(endList(), 0), Texts("時間後", 0, 22));
  EXPECT_EQ(Column(endList(), 1), Texts("時", 0, 22));
  EXPECT_EQ(Column(endList(), 2), Minutes(23, 2));
  EXPECT_EQ(endList().CellBackColor(2, 2), PaletteColor(kPaletteLightCyan));
  EXPECT_EQ(endList().CellAlignment(7, 1), Qt::AlignHCenter);
  EXPECT_EQ(Boxes(), std::vector<QString>(4));
}

TEST_F(TimePickerTest, InTheHourAfterMidnightTheStartListIsNotScrolled) {
  // A known top row is set first, because the constructor has already scrolled to 10 and would
  // hide a missing scroll.
  startList().SetTopRow(1);
  program.Clock().Set(QDateTime(QDate(2026, 5, 20), QTime(0, 40)));
  pickers().InitTimePickers();
  EXPECT_EQ(startList().TopRow(), 1);
  // Hour 0 has no row in the start list. Without a scroll the rebuilt list keeps its minute column
  // empty until the top row is set.
  EXPECT_EQ(Column(startList(), 1), std::vector<QString>(23)) << "no minutes before a scroll";
}

TEST_F(TimePickerTest, TheMinutesFollowTheTopRowAlsoWhenCodeSetsAnUnchangedOne) {
  // Start-up in hour 1 sets the top row the list already has: no scroll, still the minutes.
  startList().SetTopRow(1);
  // Hour 1 asks for the top row that is already set. A grid that reported only real changes would
  // leave the minutes out here.
  program.Clock().Set(QDateTime(QDate(2026, 5, 20), QTime(1, 10)));
  pickers().InitTimePickers();
  EXPECT_EQ(Column(startList(), 1), Minutes(23, 2));

  startList().SetTopRow(5);
  EXPECT_EQ(Column(startList(), 1), Minutes(23, 6));
  // Row 2 held 00分 before the scroll. Its colour must go back to white when the minutes move to
  // rows 6 to 9, or old cells would still look selectable.
  EXPECT_EQ(startList().CellBackColor(2, 1), QColor(Qt::white));
  endList().SetTopRow(3);
  EXPECT_EQ(Column(endList(), 2), Minutes(23, 4));
  EXPECT_EQ(endList().CellBackColor(4, 2), state().ColorLightCyan);
}

TEST_F(TimePickerTest, SetTimeListScrollsToTheStartAndRebuildsTheEndListOnlyWithAnEnd) {
  struct Case {
    const char* name;
    QString start, end, startBox;
    int top;      // the start list's top row afterwards
    int endRows;  // the end list's rows afterwards, header included
  };
  // The end list runs from the start hour to 24 plus a header row. Hour 9 gives 16 hours and 17
  // rows, and hour 0 gives 25 hours and 26 rows. Without an end the list keeps the 24 rows it had
  // from start-up.
  const Case cases[] = {
      {"start and end", "09:15", "11:00", "09時", 9, 17},
      {"no end: the end list stays", "14:00", "", "14時", 14, 24},
      {"hour 0 does not scroll", "00:45", "01:00", "00時", 3, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores the 24-row end list, so the case without an end is not measured against the list of
    // the case before.
    pickers().InitTimePickers();
    // Top row 3 is used by none of the scrolling cases, so finding it afterwards proves that hour
    // 0 did not scroll.
    startList().SetTopRow(3);
    SetHeader(c.start, c.end);
    pickers().Text4[1]->setText(c.startBox);
    pickers().SetTimeList();
    EXPECT_EQ(startList().TopRow(), c.top);
    EXPECT_EQ(endList().Rows(), c.endRows);
    EXPECT_EQ(startList().CellBackColor(20, 0), state().ColorLightYellow);
    EXPECT_EQ(endList().CellBackColor(1, 0), state().ColorLightGreen);
    EXPECT_EQ(endList().CellBackColor(1, 1), state().ColorLightCyan);
  }
  // The last case leaves a list built from hour 0, which now includes hour 24, unlike the list
  // made at start-up.
  EXPECT_EQ(Column(endList(), 1), Texts("時", 0, 24));
}

TEST_F(TimePickerTest, AStartLabelThatIsNoTimeIsReported) {
  // An answer is queued because the failure opens a message box, and the test needs that box to be
  // answered.
  program.Messages().Answer(MsgResult::Ok);
  SetHeader("abc", "");
  pickers().SetTimeList();
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_TRUE(program.Messages().Last().text.contains(kSetTimeListLocation));
}

// ---------------------------------------------------------------------------------------------
// Picking

struct Press {
  // List 1 holds the start times and list 2 the end times. Row 0 is the header.
  int list, row, col;
};

struct PickCase {
  const char* name;
  std::vector<QString> header;  // start, end, working time before
  std::vector<QString> boxes;   // the four boxes before
  // With 0 the end hour box counts hours after the start; with 1 it is an hour of the day. The
  // same minute press therefore leads to different ends.
  QString mode;                 // Label11 before
  int endListHour;              // the end list as built for this start hour
  std::vector<Press> presses;
  std::vector<QString> expectedHeader;
  std::vector<QString> expectedBoxes;
  bool closes;  // the panel is hidden after 0.5 s
  // A value of -1 means that the case does not check the number of rows.
  int endRows = -1;
};

TEST_F(TimePickerTest, PressesInTheListsSetTheBoxesAndTheHeader) {
  const PickCase cases[] = {
      {"start hour with an empty minute",
       {"", "", ""},
       {"", "", "", ""},
       "0",
       0,
       {{1, 9, 0}},
       {"09:00", "", ""},
       {"09時", "00分", "", ""},
       false,
       17},
      {"an empty start minute cell gives 00分",
       {"", "", ""},
       {"10時", "", "", ""},
       "0",
       0,
       {{1, 9, 1}},
       {"10:00", "", ""},
       {"10時", "00分", "", ""},
       false,
       16},
      {"a start minute",
       {"", "", ""},
       {"09時", "00分", "", ""},
       "0",
       0,
       {{1, 12, 1}},
       {"09:30", "", ""},
       {"09時", "30分", "", ""},
       false},
      {"a start after the end hour empties the end boxes",
       {"09:00", "10:30", "01:30"},
       {"09時", "00分", "10時", "30分"},
       "1",
       9,
       {{1, 11, 0}},
       {"11:00", "10:30", "01:30"},
       {"11時", "00分", "", ""},
       false,
       15},
      {"hours after the start give the end at once",
       {"09:15", "", ""},
       {"09時", "15分", "", "30分"},
       "1",
       9,
       {{2, 3, 0}},
       {"09:15", "11:45", "02:30"},
       {"09時", "15分", "02時間後", "30分"},
       false},
      {"an end hour waits for its minute",
       {"09:30", "", ""},
       {"09時", "30分", "", ""},
       "0",
       9,
       {{2, 1, 1}, {2, 2, 2}},
       {"09:30", "09:00", ""},
       {"09時", "30分", "09時", "00分"},
       true},
      {"past midnight",
       {"22:30", "", ""},
       {"22時", "30分", "", ""},
       "0",
       22,
       {{2, 2, 0}, {2, 5, 2}},
       {"22:30", "24:15", "01:45"},
       {"22時", "30分", "01時間後", "45分"},
       true},
      {"the end of the day",
       {"22:15", "", ""},
       {"22時", "15分", "", ""},
       "0",
       22,
       {{2, 2, 0}, {2, 5, 2}},
       {"22:15", "24:00", "01:45"},
       {"22時", "15分", "01時間後", "45分"},
       true},
      {"an empty hours-after cell counts no hours",
       {"22:00", "", ""},
       {"", "", "", ""},
       "1",
       22,
       {{2, 4, 0}},
       {"22:00", "22:00", "00:00"},
       {"22時", "00分", "", "00分"},
       false},
      {"an empty end-hour cell gives an end before the start",
       {"22:00", "", ""},
       {"22時", "00分", "", ""},
       "0",
       22,
       {{2, 4, 1}, {2, 2, 2}},
       {"22:00", "00:00", ""},
       {"22時", "00分", "", "00分"},
       true},
      {"header presses change nothing",
       {"09:00", "10:00", "01:00"},
       {"09時", "00分", "", ""},
       "0",
       9,
       {{1, 0, 0}, {2, 0, 2}},
       {"09:00", "10:00", "01:00"},
       {"09時", "00分", "", ""},
       false},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    pickers().show();
    startList().SetTopRow(9);
    SetHeader(c.header[0], c.header[1], c.header[2]);
    SetBoxes(c.boxes[0], c.boxes[1], c.boxes[2], c.boxes[3]);
    form->Label11->setText(c.mode);
    pickers().RebuildEndList(c.endListHour);
    QCoreApplication::processEvents();
    const std::size_t waits = program.Waits().Waits().size();

    for (const Press& p : c.presses)
      clicks::PressCell(*pickers().VSFlexGrid6[std::size_t(p.list)], p.row, p.col);

    EXPECT_EQ(Header(), c.expectedHeader);
    EXPECT_EQ(Boxes(), c.expectedBoxes);
    EXPECT_EQ(pickers().isHidden(), c.closes);
    EXPECT_EQ(program.Waits().Waits().size(), waits + (c.closes ? 1 : 0));
    if (c.closes) {
      EXPECT_EQ(program.Waits().Waits().back(), 0.5);
    }
    if (c.endRows > 0) {
      EXPECT_EQ(endList().Rows(), c.endRows);
    }
  }
}

TEST_F(TimePickerTest, AStartRebuildsTheEndListFromThatHour) {
  startList().SetTopRow(9);
  clicks::PressCell(startList(), 9, 0);
  ASSERT_EQ(endList().Rows(), 17);
  std::vector<QString> elapsed = Texts("時間後", 0, 15);
  std::vector<QString> hours = Texts("時", 9, 24);
  EXPECT_EQ(Column(endList(), 0), elapsed);
  EXPECT_EQ(Column(endList(), 1), hours);
  EXPECT_EQ(Column(endList(), 2), Minutes(16, 2));
  EXPECT_EQ(endList().ColWidth(0), 1000);
  EXPECT_EQ(endList().ColWidth(2), 700);
  EXPECT_EQ(endList().CellBackColor(16, 0), state().ColorLightGreen);
  EXPECT_EQ(endList().CellBackColor(3, 2), state().ColorLightCyan);

  // A start at 22: six rows, the last two without hours.
  pickers().RebuildEndList(22);
  EXPECT_EQ(Column(endList(), 0),
            (std::vector<QString>{"00時間後", "01時間後", "02時間後", "", ""}));
  EXPECT_EQ(Column(endList(), 1), (std::vector<QString>{"22時", "23時", "24時", "", ""}));
  EXPECT_EQ(Column(endList(), 2), Minutes(5, 2));
  // A typed hour beyond the day builds the list of the day's last hour.
  pickers().RebuildEndList(30);
  EXPECT_EQ(Column(endList(), 1), (std::vector<QString>{"23時", "24時", "", "", ""}));
}

// Every start can end at 24:00: the end list's last hour row reaches the hour 24, and once an
// hour of that row is pressed the minutes offer only 00分, the day having no later quarter hour.
TEST_F(TimePickerTest, EveryStartCanEndAtMidnight) {
  struct Case {
    const char* name;
    QString start;  // the start label and boxes
    int hourCol;    // 0 hours after the start, 1 end hour
    QString work;
  };
  const Case cases[] = {
      {"23:00, hours after", "23:00", 0, "01:00"}, {"23:00, end hour", "23:00", 1, "01:00"},
      {"22:00, hours after", "22:00", 0, "02:00"}, {"00:00, end hour", "00:00", 1, "24:00"},
      {"09:30, end hour", "09:30", 1, "14:30"},    {"23:45, end hour", "23:45", 1, "00:15"},
  };
  const auto minuteTexts = [&] {
    std::vector<QString> texts;
    for (const QString& t : Column(endList(), 2)) {
      if (!t.isEmpty()) texts.push_back(t);
    }
    return texts;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pickers().show();
    const int hour = c.start.left(2).toInt();
    SetHeader(c.start, "", "");
    SetBoxes(HourBoxText(hour), MinuteBoxText(c.start.mid(3, 2).toInt()), "", "30分");
    form->Label11->setText("0");
    pickers().RebuildEndList(hour);
    const int last = 25 - hour;  // the row of the hour 24
    ASSERT_EQ(endList().TextMatrix(last, 1), "24時");
    ASSERT_EQ(endList().TextMatrix(last, 0), ElapsedBoxText(24 - hour));
    endList().SetTopRow(std::max(1, last - 1));
    QCoreApplication::processEvents();

    clicks::PressCell(endList(), last, c.hourCol);
    EXPECT_EQ(minuteTexts(), std::vector<QString>{"00分"});
    EXPECT_EQ(pickers().Text5[2]->text(), "00分");
    int minuteRow = 0;
    for (int r = 1; r < endList().Rows(); ++r) {
      if (endList().TextMatrix(r, 2) == "00分") minuteRow = r;
    }
    clicks::PressCell(endList(), minuteRow, 2);

    EXPECT_EQ(Header(), (std::vector<QString>{c.start, "24:00", c.work}));
    EXPECT_TRUE(pickers().isHidden());
  }

  // Another hour brings the four minutes back.
  pickers().show();
  SetHeader("09:00", "", "");
  SetBoxes("09時", "00分", "", "");
  pickers().RebuildEndList(9);
  QCoreApplication::processEvents();
  clicks::PressCell(endList(), 1, 1);
  EXPECT_EQ(minuteTexts(), (std::vector<QString>{"00分", "15分", "30分", "45分"}));
}

// Types into a picker box as a user does, key by key over its whole text.
void TypeIntoBox(QLineEdit& box, const QString& text) {
  // Selecting everything lets one Backspace clear the box. Keys are sent instead of calling
  // setText because setText resets the modified mark, which tells typed text from text written by
  // code.
  box.selectAll();
  QKeyEvent erase(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QApplication::sendEvent(&box, &erase);
  for (QChar c : text) {
    // The key code is 0 and only the text is filled in; the line edit inserts that text, so
    // Japanese characters can be typed as well.
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&box, &key);
  }
}

// A typed box is taken only as an hour of the day or a quarter-hour minute; anything else is
// refused with a message and the box gets its text back before the press reads it.
TEST_F(TimePickerTest, TypedBoxesAreCheckedBeforeThePressReadsThem) {
  const QString hourLine = "開始時刻の時は 00 から 23 までで入力してください。";
  const QString minuteLine = "分は 00、15、30、45 のいずれかで入力してください。";
  const QString endHourLine = "終了時刻の時は 00 から 24 までで入力してください。";
  struct Case {
    const char* name;
    int box;  // 1, 2 start hour and minute; 3, 4 end hour and minute
    QString typed;
    Press press;
    std::vector<QString> boxes;   // afterwards
    std::vector<QString> header;  // afterwards
    QString mode;
    QString refusalLine;  // empty: taken
  };
  const Press elapsed1{2, 2, 0};  // 01時間後
  const Press minute15{2, 3, 2};  // 15分
  const Case cases[] = {
      {"an hour beyond the day",
       1,
       "25",
       elapsed1,
       {"09時", "00分", "01時間後", "30分"},
       {"09:00", "10:30", "01:30"},
       "0",
       hourLine},
      {"nine digits",
       1,
       "999999999",
       elapsed1,
       {"09時", "00分", "01時間後", "30分"},
       {"09:00", "10:30", "01:30"},
       "0",
       hourLine},
      {"an hour with a minute's unit",
       1,
       "10分",
       elapsed1,
       {"09時", "00分", "01時間後", "30分"},
       {"09:00", "10:30", "01:30"},
       "0",
       hourLine},
      {"a minute off the quarter hours",
       2,
       "20",
       elapsed1,
       {"09時", "00分", "01時間後", "30分"},
       {"09:00", "10:30", "01:30"},
       "0",
       minuteLine},
      {"an end minute off the quarter hours",
       4,
       "7分",
       elapsed1,
       {"09時", "00分", "01時間後", "30分"},
       {"09:00", "10:30", "01:30"},
       "0",
       minuteLine},
      {"an end hour beyond the day",
       3,
       "25",
       minute15,
       {"09時", "00分", "", "15分"},
       {"09:00", "09:15", "00:15"},
       "0",
       endHourLine},
      {"a start hour",
       1,
       "7",
       elapsed1,
       {"07時", "00分", "01時間後", "30分"},
       {"07:00", "08:30", "01:30"},
       "0",
       ""},
      {"a full-width start hour",
       1,
       "１０時",
       elapsed1,
       {"10時", "00分", "01時間後", "30分"},
       {"10:00", "11:30", "01:30"},
       "0",
       ""},
      {"a start minute",
       2,
       "45",
       elapsed1,
       {"09時", "45分", "01時間後", "30分"},
       {"09:45", "11:15", "01:30"},
       "0",
       ""},
      {"hours after the start",
       3,
       "3時間後",
       minute15,
       {"09時", "00分", "03時間後", "15分"},
       {"09:00", "12:15", "03:15"},
       "0",
       ""},
      {"an end hour",
       3,
       "11時",
       minute15,
       {"09時", "00分", "11時", "15分"},
       {"09:00", "11:15", "02:15"},
       "1",
       ""},
      {"the hour 24",
       3,
       "24時",
       minute15,
       {"09時", "00分", "24時", "00分"},
       {"09:00", "24:00", "15:00"},
       "1",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pickers().show();
    SetHeader("09:00", "", "");
    SetBoxes("09時", "00分", "", "30分");
    form->Label11->setText("0");
    pickers().RebuildEndList(9);
    QCoreApplication::processEvents();
    program.Messages().ClearBoxes();
    if (!c.refusalLine.isEmpty()) program.Messages().Answer(MsgResult::Ok);
    QLineEdit* box =
        c.box <= 2 ? pickers().Text4[std::size_t(c.box)] : pickers().Text5[std::size_t(c.box - 2)];
    TypeIntoBox(*box, c.typed);
    ASSERT_TRUE(box->isModified());

    clicks::PressCell(*pickers().VSFlexGrid6[std::size_t(c.press.list)], c.press.row, c.press.col);

    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(Header(), c.header);
    EXPECT_EQ(form->Label11->text(), c.mode);
    if (c.refusalLine.isEmpty()) {
      EXPECT_TRUE(program.Messages().Boxes().empty());
    } else {
      ASSERT_EQ(program.Messages().Boxes().size(), 1u);
      EXPECT_EQ(program.Messages().Last().lines,
                (QStringList{c.typed + " は不適切な入力値です。", c.refusalLine}));
      EXPECT_EQ(program.Messages().Last().icon, MsgIcon::Exclamation);
    }
  }

  // Enter in the box checks it at once.
  SetBoxes("09時", "00分", "", "");
  program.Messages().ClearBoxes();
  program.Messages().Answer(MsgResult::Ok);
  TypeIntoBox(*pickers().Text4[1], "24");
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(pickers().Text4[1], &enter);
  EXPECT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_EQ(pickers().Text4[1]->text(), "09時");
}

// ---------------------------------------------------------------------------------------------
// Opening and closing the panels

TEST_F(TimePickerTest, HeaderLabelsAndSquareButtonsToggleOnePanelAtATime) {
  pickers().hide();
  struct Step {
    const char* how;
    std::function<void()> act;
    bool calendar, picker;
  };
  QLabel* dayLabel = form->Label8[1];
  const auto clickLabel = [](QLabel* label) {
    clicks::SendMouse(*label, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton,
                      Qt::LeftButton);
    clicks::SendMouse(*label, QEvent::MouseButtonRelease, QPoint(3, 3), Qt::LeftButton,
                      Qt::NoButton);
  };
  const Step steps[] = {
      {"□ 1 opens the calendar", [&] { form->Command12[1]->click(); }, true, false},
      {"□ 2 swaps it for the picker", [&] { form->Command12[2]->click(); }, false, true},
      {"□ 3 closes the picker", [&] { form->Command12[3]->click(); }, false, false},
      {"勤務日 label opens the calendar", [&] { clickLabel(dayLabel); }, true, false},
      {"勤務時間 label changes nothing", [&] { clickLabel(form->Label8[4]); }, true, false},
      {"開始時刻 label opens the picker", [&] { clickLabel(form->Label8[2]); }, false, true},
      {"□ 1 closes the picker, opens the calendar", [&] { form->TogglePickerPanel(1); }, true,
       false},
      {"□ 1 again closes the calendar", [&] { form->TogglePickerPanel(1); }, false, false},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(!form->Frame5->isHidden(), s.calendar) << s.how;
    EXPECT_EQ(!pickers().isHidden(), s.picker) << s.how;
  }
}

TEST_F(TimePickerTest, OpeningPresetsTheBoxesOnlyWhenStartAndEndAreTimes) {
  struct Case {
    const char* name;
    QString start, end;
    std::vector<QString> boxes;
    QString mode;
    int endRows;
  };
  // Both times must be readable before anything is preset. 24:15 lies past the end of the day, so
  // the boxes keep their letters, the mode stays 0 and the end list keeps its 24 rows.
  const Case cases[] = {
      {"start and end", "09:00", "10:00", {"09時", "00分", "10時", "00分"}, "1", 17},
      {"no end yet", "09:00", "", {"a", "b", "c", "d"}, "0", 24},
      {"an end past the day", "22:30", "24:15", {"a", "b", "c", "d"}, "0", 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the end list back to 24 rows, because the first case rebuilds it to 17.
    pickers().InitTimePickers();
    pickers().hide();
    SetHeader(c.start, c.end);
    SetBoxes("a", "b", "c", "d");
    form->Label11->setText("0");
    // Goes through the same function as the third square button. The panel is hidden beforehand,
    // so this call opens it.
    form->TogglePickerPanel(3);
    EXPECT_FALSE(pickers().isHidden());
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(form->Label11->text(), c.mode);
    EXPECT_EQ(endList().Rows(), c.endRows);
  }
}

TEST_F(TimePickerTest, AMinuteAfterOpeningKeepsTheShownEndHour) {
  SetHeader("09:00", "10:00", "01:00");
  form->TogglePickerPanel(3);
  QCoreApplication::processEvents();
  clicks::PressCell(endList(), 4, 2);  // 30分
  EXPECT_EQ(Header(), (std::vector<QString>{"09:00", "10:30", "01:30"}));
}

TEST_F(TimePickerTest, PickedTimesAreWrittenAsTheHeaderShowsThem) {
  // The input is minutes from midnight of the start day and may pass 1440. 555 is 9 hours and 15
  // minutes, and 1455 shows as 24:15 instead of starting again at 00:15.
  const std::pair<int, QString> cases[] = {{0, "00:00"},    {555, "09:15"},  {1439, "23:59"},
                                           {1440, "24:00"}, {1455, "24:15"}, {1500, "25:0"}};
  for (const auto& [minutes, text] : cases) EXPECT_EQ(PickedTimeText(minutes), text) << minutes;
}

}  // namespace
