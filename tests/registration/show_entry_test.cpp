#include "registration/show_entry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/units.h"
#include "registration/entry_check.h"
#include "registration_fixture.h"

namespace {

using namespace regtest;

// The counter label has the first colour only while an arrow waits at the end of the entries, and
// the second before and after.
const QColor kRed = PaletteColor(kPaletteLightRed);
const QColor kBlack = PaletteColor(kPaletteBlack);

// Base of the fixtures below. It reads the counter's colour and the four header labels, which hold
// work day, start, end and working time in that order.
class ShowEntryTest : public RegistrationTest {
 protected:
  QColor CounterColour() { return form->Label7->palette().color(QPalette::WindowText); }
  QStringList HeaderLabels() {
    QStringList labels;
    for (int i = 1; i <= 4; ++i) labels << form->Label8[std::size_t(i)]->text();
    return labels;
  }
};

// ---------------------------------------------------------------------------------------------
// Showing one entry

struct FieldCase {
  const char* name;
  // Alters the base entry before it is written to the file. An empty function means that the base
  // entry already holds the expected value.
  std::function<void(Hdata&)> change;
  int row;
  QString expected;
};

TEST_F(ShowEntryTest, EachRowShowsItsField) {
  const int day = Day(2026, 5, 20);
  // Times are minutes from midnight: 545 is 9 × 60 + 5 and shows as 09:05, while 1440 shows as
  // 24:00 and not 00:00. Reference 0 shows 未選択 for project and work form but an empty cell for
  // class and destination. Completion has texts for 2 to 6 only.
  const FieldCase cases[] = {
      {"employee", [](Hdata& h) { h.employeeNo = "E77"; }, 1, "E77"},
      {"name", [](Hdata&) {}, 2, "山田花子"},
      {"department", [](Hdata&) {}, 3, "経理部"},
      {"class", [](Hdata& h) { h.classRec = 2; }, 4, "設計"},
      {"class level 2", [](Hdata& h) { h.classRec = 2; }, 5, "詳細"},
      {"class level 3", [](Hdata& h) { h.classRec = 2; }, 6, "レビュー"},
      {"class 0", [](Hdata& h) { h.classRec = 0; }, 4, ""},
      {"class 0 level 3", [](Hdata& h) { h.classRec = 0; }, 6, ""},
      {"project", [](Hdata& h) { h.projectRec = 2; }, 7, "PJ-B"},
      {"project 0", [](Hdata& h) { h.projectRec = 0; }, 7, "未選択"},
      {"destination", [](Hdata& h) { h.destinationRec = 1; }, 8, "本社"},
      {"destination 0", [](Hdata& h) { h.destinationRec = 0; }, 8, ""},
      {"work day", [](Hdata&) {}, 9, "2026/05/20"},
      {"start", [](Hdata& h) { h.startMin = 545; }, 10, "09:05"},
      {"end", [](Hdata& h) { h.endMin = 1065; }, 11, "17:45"},
      {"end of day", [](Hdata& h) { h.endMin = 1440; }, 11, "24:00"},
      {"work form", [](Hdata& h) { h.workFormRec = 15; }, 12, "形態15"},
      {"work form 0", [](Hdata& h) { h.workFormRec = 0; }, 12, "未選択"},
      {"working time", [](Hdata& h) { h.workMinutes = 480; }, 14, "08:00"},
      {"working time 24h", [](Hdata& h) { h.workMinutes = 1440; }, 14, "24:00"},
      {"working time minutes", [](Hdata& h) { h.workMinutes = 75; }, 14, "01:15"},
      {"due date", [](Hdata& h) { h.dueDay = Day(2026, 6, 1); }, 15, "2026/06/01"},
      {"no due date", [](Hdata& h) { h.dueDay = Hdata::kNoDueDate; }, 15, ""},
      {"due date 0", [](Hdata& h) { h.dueDay = 0; }, 15, ""},
      {"due date beyond", [](Hdata& h) { h.dueDay = 5845; }, 15, ""},
      {"progress", [](Hdata& h) { h.progress = 75; }, 16, "75"},
      {"progress 0", [](Hdata& h) { h.progress = 0; }, 16, "0"},
      {"completion 2", [](Hdata& h) { h.completion = 2; }, 17, "空白"},
      {"completion 3", [](Hdata& h) { h.completion = 3; }, 17, "未"},
      {"completion 4", [](Hdata& h) { h.completion = 4; }, 17, "保留"},
      {"completion 5", [](Hdata& h) { h.completion = 5; }, 17, "中止"},
      {"completion 6", [](Hdata& h) { h.completion = 6; }, 17, "完了"},
      {"completion 0", [](Hdata& h) { h.completion = 0; }, 17, ""},
      {"completion 7", [](Hdata& h) { h.completion = 7; }, 17, ""},
      {"company remark", [](Hdata& h) { h.companyRemark = "A社向け"; }, 18, "A社向け"},
      {"personal remark", [](Hdata& h) { h.personalRemark = "メモ"; }, 19, "メモ"},
      // Remarks are shown as typed: a correction saved from the grid keeps their indent.
      {"company remark indented", [](Hdata& h) { h.companyRemark = "  A社向け"; }, 18, "  A社向け"},
      {"personal remark indented", [](Hdata& h) { h.personalRemark = " メモ"; }, 19, " メモ"},
      {"record number", [](Hdata&) {}, 20, "1"},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh base entry and replaces the stored entries, so a change made
    // for one row cannot leak into the next case.
    Hdata h = Entry(day, 540, 600);
    c.change(h);
    WriteEntries({h});
    // Old text is put in the cell first. Without it, the cases that expect an empty value would
    // also pass if the row were not written at all.
    grid().SetTextMatrix(c.row, 2, "前の値");
    Show(1);
    EXPECT_EQ(Value(c.row), c.expected);
  }
}

// An end of 1440 minutes shows as 24:00, which is not a time of day that a clock type can hold.
// The check of a correction must accept that text and leave it unchanged, or an untouched entry
// could not be saved again.
TEST_F(ShowEntryTest, AnEntryEndingAtMidnightPassesTheCheckOfItsCorrection) {
  Hdata h = Entry(Day(2026, 5, 20), 23 * 60, 24 * 60);
  h.workMinutes = 60;
  WriteEntries({h});
  Show(1);
  EXPECT_EQ(form->Label8[3]->text(), "24:00");
  EXPECT_EQ(ValidateEntryTimes(state(), form->SaveControls()), EntryCheckResult::kAccepted);
  EXPECT_EQ(form->Label8[3]->text(), "24:00");
  EXPECT_TRUE(program.Messages().Boxes().empty());

  // Its quarter hour on the day clock shows it again and presets the pickers without an error.
  form->VSFlexGrid3_Click(23 * 4);
  EXPECT_TRUE(program.Messages().Boxes().empty());
  EXPECT_EQ(form->Frame6->Text5[1]->text(), "24時");
  EXPECT_EQ(form->Frame6->Text5[2]->text(), "00分");
}

TEST_F(ShowEntryTest, HeaderLabelsTakeTheDayAndTimes) {
  // Start 555 is 09:15 and end 1020 is 17:00. The difference of 465 minutes is stored as the
  // working time and shows as 07:45.
  Hdata h = Entry(Day(2026, 5, 20), 555, 1020);
  h.workMinutes = 465;
  WriteEntries({h});
  Show(1);
  EXPECT_EQ(HeaderLabels(), (QStringList{"2026/05/20", "09:15", "17:00", "07:45"}));
  EXPECT_EQ(state().MainCount, 1);
  // Showing an entry opens the data file, so it must also close it again; otherwise the file
  // number would still be in use at the next access.
  EXPECT_FALSE(state().files.IsOpen(filenum::kMain));
}

// Browsing presets the boxes only when the header's start and end are both times of day (24:00
// stands for the end of the day); the hand-over presets each pair whose own label is one. A
// date, also one with a time, is no time of day.
TEST_F(ShowEntryTest, PickerBoxesArePresetOnlyFromTimesOfDay) {
  const struct {
    QString start, end;
    bool preset;
    QStringList boxes;     // browsing: all four or none
    QStringList eachPair;  // the hand-over
  } cases[] = {
      {"09:15", "10:30", true, {"09時", "15分", "10時", "30分"}, {"09時", "15分", "10時", "30分"}},
      {"23:00", "24:00", true, {"23時", "00分", "24時", "00分"}, {"23時", "00分", "24時", "00分"}},
      {"1899/12/30 09:15", "10:30", false, {"a", "b", "c", "d"}, {"a", "b", "10時", "30分"}},
      {"09:15", "1899/12/30 10:30", false, {"a", "b", "c", "d"}, {"09時", "15分", "c", "d"}},
      {"2026/05/20", "10:30", false, {"a", "b", "c", "d"}, {"a", "b", "10時", "30分"}},
      {"09:15", "", false, {"a", "b", "c", "d"}, {"09時", "15分", "c", "d"}},
      {"", "24:00", false, {"a", "b", "c", "d"}, {"a", "b", "24時", "00分"}},
      {"", "", false, {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
  };
  TimePickerPanel& pickers = *form->Frame6;
  const auto boxes = [&] {
    return QStringList{pickers.Text4[1]->text(), pickers.Text4[2]->text(), pickers.Text5[1]->text(),
                       pickers.Text5[2]->text()};
  };
  const auto reset = [&] {
    pickers.Text4[1]->setText("a");
    pickers.Text4[2]->setText("b");
    pickers.Text5[1]->setText("c");
    pickers.Text5[2]->setText("d");
    form->Label11->setText("x");
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.start + " - " + c.end).toStdString());
    form->Label8[2]->setText(c.start);
    form->Label8[3]->setText(c.end);
    reset();
    EXPECT_EQ(PresetPickerBoxes(*form), c.preset);
    EXPECT_EQ(boxes(), c.boxes);
    reset();
    PresetPickerPairs(*form);
    EXPECT_EQ(boxes(), c.eachPair);
    // The end box holds the end's hour once the end pair is set.
    EXPECT_EQ(form->Label11->text(), c.eachPair[3] == "d" ? QString("x") : kEndHourMode);
  }
}

// Three records share one day: the first has valid keywords, the others have references just
// beyond the tables or far outside them. The invalid ones must clear the cells and not keep what
// the first record wrote there.
TEST_F(ShowEntryTest, AnEntryWithUnknownKeywordsLeavesNoTextOfThePreviousEntry) {
  const int day = Day(2026, 5, 20);
  Hdata known = Entry(day, 540, 600, 2);
  known.classRec = 1;
  known.projectRec = 2;
  known.destinationRec = 1;
  Hdata unknown = Entry(day, 600, 660, 16);  // work form 16 has no entry
  unknown.classRec = 3;                      // a table row beyond the count
  unknown.projectRec = 3;                    // likewise
  unknown.destinationRec = -1;
  Hdata garbage = Entry(day, 660, 720, -5);
  garbage.classRec = 30000;
  garbage.projectRec = -7;
  garbage.destinationRec = 32000;
  WriteEntries({known, unknown, garbage});

  for (int record : {2, 3}) {
    SCOPED_TRACE(record);
    // The valid entry is shown before each invalid one. The assertions after it make sure that
    // there is text and a colour to remove, so the later empty cells prove something.
    Show(1);
    ASSERT_EQ(Value(4), "経理");
    ASSERT_EQ(Value(7), "PJ-B");
    ASSERT_EQ(Value(8), "本社");
    ASSERT_EQ(Value(12), "形態2");
    ASSERT_EQ(grid().CellBackColor(12, 2), WorkFormColourTable()[2]);
    Show(record);
    for (int row : {4, 5, 6, 7, 8, 12}) EXPECT_EQ(Value(row), "") << row;
    // The work form also colours its cell. An unknown form must restore the normal row colour, or
    // the cell would still look like form 2.
    EXPECT_EQ(grid().CellBackColor(12, 2), kEntryRowColour);
    EXPECT_EQ(Value(20), QString::number(record));
  }
}

TEST_F(ShowEntryTest, NumbersOutsideTheFileChangeNothing) {
  WriteEntries({Entry(Day(2026, 5, 20), 540, 600)});
  Show(1);
  // Hand-written text in a cell and in a label differs from the stored entry, so any redraw of the
  // entry would overwrite it and be noticed.
  grid().SetTextMatrix(4, 2, "手入力");
  form->Label8[1]->setText("2026/01/01");
  // With one stored entry, 0 and -3 lie below the first record and 2 lies just past the last.
  // 40000 is also beyond the range of a signed 16-bit number.
  for (int record : {0, -3, 2, 40000}) {
    SCOPED_TRACE(record);
    Show(record);
    EXPECT_EQ(Value(4), "手入力");
    EXPECT_EQ(Value(20), "1");
    EXPECT_EQ(form->Label8[1]->text(), "2026/01/01");
    EXPECT_FALSE(state().files.IsOpen(filenum::kMain));
  }
}

TEST_F(ShowEntryTest, ARecordOfGarbageShowsWithoutReachingOutsideTheTables) {
  // The day, both times, the working time and the due day are all out of range. Of these only the
  // working time still gives text: -30 divided by 60 rounds down to hour -1, and the remainder
  // stays -30.
  Hdata h = Entry(30000, -100, 30000, 1);
  h.workMinutes = -30;
  h.dueDay = -5;
  WriteEntries({h});
  Show(1);
  EXPECT_EQ(Value(9), "");
  EXPECT_EQ(Value(15), "");
  EXPECT_EQ(Value(20), "1");
  // Read as the entry list reads it: hours rounded down, the remainder with its sign.
  EXPECT_EQ(Value(14), "-01:-30");
  // The day clock has 96 rows, four for each of 24 hours. An entry from -100 to 30000 minutes must
  // mark none of them, since using such times as row numbers would reach outside the grid.
  for (int r = 1; r <= 96; ++r) ASSERT_EQ(clock().TextMatrix(r, 2), "0") << r;
}

// ---------------------------------------------------------------------------------------------
// Browsing

class BrowseTest : public ShowEntryTest {
 protected:
  // Three entries on successive days give a first, a middle and a last record. The two operations
  // are replaced by recorders, so the tests see the line sent to the day copy and the number of
  // whole-day refreshes.
  BrowseTest() {
    WriteEntries({Entry(Day(2026, 5, 18), 540, 600), Entry(Day(2026, 5, 19), 600, 690),
                  Entry(Day(2026, 5, 20), 780, 1020)});
    state().ops.SetDayCopySource = [this](const QString& line) { sourceLines << line; };
    state().ops.RefreshWholeDay = [this] { ++wholeDayRefreshes; };
  }
  // Clicks the real button, so the signal connection is tested too. Button 1 goes to the next
  // record and button 2 to the previous one.
  void Browse(int button) { form->Command16[std::size_t(button)]->click(); }

  QStringList sourceLines;
  int wholeDayRefreshes = 0;
};

TEST_F(BrowseTest, ArrowsStepByRecordNumber) {
  // Starting in the middle leaves a neighbour on both sides, so neither step below reaches an end
  // and no flash may occur.
  Show(2);
  Browse(1);
  EXPECT_EQ(state().CurrentEntryNo, 3);
  EXPECT_EQ(form->Label7->text(), "3/3");
  EXPECT_EQ(Value(20), "3");
  EXPECT_EQ(HeaderLabels(), (QStringList{"2026/05/20", "13:00", "17:00", "04:00"}));
  EXPECT_EQ(sourceLines, QStringList{"表示されている　2026/05/20 のデータを"});
  EXPECT_EQ(form->Frame6->Text4[1]->text(), "13時");
  EXPECT_EQ(form->Frame6->Text4[2]->text(), "00分");
  EXPECT_EQ(form->Frame6->Text5[1]->text(), "17時");
  EXPECT_EQ(form->Frame6->Text5[2]->text(), "00分");
  // One step must refresh the whole-day list once; a second call would mean that the entry is
  // shown twice.
  EXPECT_EQ(wholeDayRefreshes, 1);

  Browse(2);
  Browse(2);
  EXPECT_EQ(state().CurrentEntryNo, 1);
  EXPECT_EQ(form->Label7->text(), "1/3");
  EXPECT_EQ(Value(9), "2026/05/18");
  EXPECT_EQ(sourceLines.last(), "表示されている　2026/05/18 のデータを");
  // The wait belongs to the flash at the ends, so ordinary steps must finish without one.
  EXPECT_TRUE(program.Waits().Waits().empty());
}

TEST_F(BrowseTest, AtEitherEndTheCounterFlashesAndTheSameEntryIsShownAgain) {
  struct Case {
    int start;
    int button;
  };
  for (const Case c : {Case{3, 1}, Case{1, 2}}) {
    SCOPED_TRACE(c.button);
    Show(c.start);
    // Unsaved text is placed in the remark row. Its replacement by the stored remark shows that
    // the entry is loaded again at the end and not just left standing.
    grid().SetTextMatrix(18, 2, "書きかけ");
    const std::size_t waitsBefore = program.Waits().Waits().size();
    QColor during;
    // The zero timer fires once events are processed, which happens during the wait inside the
    // click. It therefore catches the colour in the middle of the flash, while the check after the
    // click sees the final one.
    QTimer::singleShot(0, form.get(), [&] { during = CounterColour(); });
    Browse(c.button);
    EXPECT_EQ(during, kRed);
    EXPECT_EQ(CounterColour(), kBlack);
    ASSERT_EQ(program.Waits().Waits().size(), waitsBefore + 1);
    EXPECT_DOUBLE_EQ(program.Waits().Waits().back(), 0.2);
    EXPECT_EQ(state().CurrentEntryNo, c.start);
    EXPECT_EQ(form->Label7->text(), QString::number(c.start) + "/3");
    EXPECT_EQ(Value(18), "会社メモ");
    EXPECT_EQ(Value(20), QString::number(c.start));
  }
}

TEST_F(BrowseTest, WithoutEntriesBothArrowsFlashAndTheCounterReadsZero) {
  // The old file is removed before an empty set is written, because the fixture's constructor has
  // already stored three entries. The counters in the shared state are reset by hand to match.
  QFile::remove(MainDataPath(state()));
  WriteEntries({});
  state().CurrentEntryNo = 0;
  state().MainCount = 0;
  form->Label8[2]->clear();
  grid().SetTextMatrix(4, 2, "そのまま");
  for (int button : {1, 2}) {
    Browse(button);
    EXPECT_EQ(state().CurrentEntryNo, 0);
    EXPECT_EQ(form->Label7->text(), "0/0");
    EXPECT_EQ(Value(4), "そのまま");
  }
  // One flash for each arrow. With nothing to show, the grid keeps its text and the whole-day list
  // is not refreshed.
  EXPECT_EQ(program.Waits().Waits().size(), 2u);
  EXPECT_EQ(wholeDayRefreshes, 0);
}

// ---------------------------------------------------------------------------------------------
// 日付ごとコピー and 当日一括表示

class WindowButtonsTest : public ShowEntryTest {
 protected:
  // Records the source line and the target day as one string joined by a bar, so a single
  // comparison covers both. The calendar and the picker start open, which makes their closing
  // visible.
  WindowButtonsTest() {
    state().ops.OpenDayCopy = [this](const QString& line, const QString& target) {
      opened << line + "|" + target;
    };
    form->Label8[1]->setText("2026/05/19");
    form->Frame5->show();
    form->Frame6->show();
  }
  // An entry list with work days in column 9, padded with empty rows as start-up pads it.
  void MakeEntryList(const QStringList& days, int rows) {
    list = std::make_unique<FlexGrid>();
    list->SetRows(rows);
    list->SetCols(21);
    // Row 0 is the header, so the first day goes to row 1.
    for (int i = 0; i < days.size(); ++i) list->SetTextMatrix(i + 1, 9, days[i]);
    // The shared state only borrows the list; the fixture owns it.
    state().controls.EntryList = list.get();
  }
  // The list is destroyed before the base fixture that holds the shared state. Clearing the
  // pointer first keeps the state from referring to a deleted grid during the rest of the
  // teardown.
  ~WindowButtonsTest() override { state().controls.EntryList = nullptr; }

  std::unique_ptr<FlexGrid> list;
  QStringList opened;
};

TEST_F(WindowButtonsTest, DayCopyAsksAndTargetsTheDayAfterTheLatestWorkDay) {
  // The latest day stands in the second row on purpose. The target 2020/09/11 can then only come
  // from sorting or searching, not from reading the first or last row.
  MakeEntryList({"2020/09/01", "2020/09/10", "2020/08/31"}, 4);
  // The answer is queued before the click, because the question is asked and answered within the
  // click itself.
  program.Messages().Answer(MsgResult::Yes);
  form->Command20->click();
  const RecordedBox& box = program.Messages().Last();
  EXPECT_EQ(box.icon, MsgIcon::Question);
  EXPECT_EQ(box.buttons, MsgButtons::YesNo);
  EXPECT_EQ(box.lines, (QStringList{"現在表示されている 日付の全データを",
                                    "勤務時間が未登録の指定日付に転送します。", "実行しますか?"}));
  EXPECT_EQ(opened, QStringList{"表示されている　2026/05/19 のデータを|2020/09/11"});
  // The list stays sorted newest first.
  EXPECT_EQ(list->TextMatrix(1, 9), "2020/09/10");
  EXPECT_EQ(list->TextMatrix(3, 9), "2020/08/31");
  EXPECT_TRUE(form->Frame5->isHidden());
  EXPECT_TRUE(form->Frame6->isHidden());
}

TEST_F(WindowButtonsTest, DayCopyWithoutEntriesTargetsTomorrow) {
  struct Case {
    const char* name;
    int rows;  // 0: no list at all
  };
  // With no work day to build on, the target is the day after the fixture's current date,
  // 2026/05/20. It does not follow the shown day 2026/05/19, which appears only in the source
  // line.
  for (const Case c : {Case{"padded empty rows", 20}, Case{"header only", 1}, Case{"none", 0}}) {
    SCOPED_TRACE(c.name);
    opened.clear();
    if (c.rows > 0) {
      MakeEntryList({}, c.rows);
    } else {
      state().controls.EntryList = nullptr;
    }
    program.Messages().Answer(MsgResult::Yes);
    form->Command20_Click();
    EXPECT_EQ(opened, QStringList{"表示されている　2026/05/19 のデータを|2026/05/21"});
  }
}

TEST_F(WindowButtonsTest, DayCopyAnsweredNoOpensNothing) {
  MakeEntryList({"2020/08/31", "2020/09/10"}, 3);
  program.Messages().Answer(MsgResult::No);
  form->Command20_Click();
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(state().MsgAnswer, MsgResult::No);
  // Sorting belongs to the accepted copy, so after a No the list keeps its order. The panel below
  // closes either way.
  EXPECT_EQ(list->TextMatrix(1, 9), "2020/08/31");  // not sorted
  EXPECT_TRUE(form->Frame5->isHidden());
}

TEST_F(WindowButtonsTest, WholeDayRefreshesTheListThenShowsTheWindow) {
  // Both recorders write to one list, so the comparison checks the order as well: the window must
  // not appear before its contents are up to date.
  QStringList calls;
  state().ops.RefreshWholeDay = [&] { calls << "refresh"; };
  state().ops.ShowWholeDay = [&] { calls << "show"; };
  form->Command8->click();
  EXPECT_EQ(calls, (QStringList{"refresh", "show"}));
  // An operation nobody installed is a fault of the assembly: reported, never passed over.
  state().ops.RefreshWholeDay = nullptr;
  program.Messages().Answer(MsgResult::Ok);
  form->Command8->click();
  // The list is unchanged after the second click, so the failed refresh also stopped the window
  // from being shown with old contents.
  EXPECT_EQ(calls, (QStringList{"refresh", "show"}));
  EXPECT_EQ(program.Messages().Last().title, QString::fromUtf8("エラー発生表示"));
}

}  // namespace
