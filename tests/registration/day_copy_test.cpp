// The day copy: a day's entries appended as new entries on a free day.

#include "registration/day_copy.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <csignal>

#include "core/entry_items.h"
#include "platform/widget_style.h"
#include "registration/day_copy_window.h"
#include "registration/entry_save.h"
#include "registration_fixture.h"
#include "support/widget_text_fit.h"

namespace {

using namespace regtest;
using Layer = DaySlotTable::Layer;

// The colour a free target's label is expected to have; the grey kTakenTargetGrey, tested through
// Grey(), is its counterpart.
const QColor kBlack(0, 0, 0);

// Writes past this many bytes of any file fail part-way, as on a full disk.
class FileSizeLimit {
 public:
  // The default action of SIGXFSZ ends the process. With the signal ignored, a write past the
  // limit fails with an error code instead, so the copy meets it as an ordinary write error.
  explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lowered = saved_;
    // Just the soft limit is lowered. A process without privileges may raise it again up to the
    // untouched hard limit, and the destructor relies on that.
    lowered.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    // The limit goes back before the handler does. In the other order, a write between the two
    // steps could still raise the signal with its old action in force.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  bool ok() const { return ok_; }

 private:
  void (*oldHandler_)(int);
  rlimit saved_{};
  // Stays false when setrlimit fails. A test must assert ok() before it clicks, or it would wait
  // for a write failure that never comes.
  bool ok_ = false;
};

// Joins the registration fixture with the copy window. The window holds on to the fixture's state
// and form; as a member of the derived class it is built after them and destroyed before them.
class DayCopyTest : public RegistrationTest {
 protected:
  DayCopyTest() : window(state(), *form, nullptr) {
    InstallRegistrationOperations(state(), *form);
    InstallDayCopyOperations(state(), window);
    // Set after both installs, so that the empty operation stands whatever they put there. The
    // tests look at the state, the clock grid and the labels, and need no whole-day refresh.
    state().ops.RefreshWholeDay = [] {};
  }

  // Reads the main file back from disk, so that a test sees what was stored and not what the
  // window believes. Records count from 1 and the vector from 0: record 6 is element 5. The file
  // is closed again at the end.
  std::vector<Hdata> Stored() {
    Open_MainData(state());
    std::vector<Hdata> records;
    for (qint64 r = 1; r <= state().MainCount; ++r) records.push_back(ReadHdata(state(), r));
    state().files.Close(filenum::kMain);
    return records;
  }
  // Compared before and after a refused copy: the copy appends, so an unchanged size means that no
  // record was added.
  qint64 FileSize() { return QFileInfo(MainDataPath(state())).size(); }
  // The registration screen shows a day; the window opens on a target.
  void OpenOn(const QString& source, const QString& target) {
    // The source day goes in twice, as the label on the registration screen and as the line made
    // from it for the window, so the two agree as they would in use.
    form->Label8[1]->setText(source);
    state().ops.OpenDayCopy(DayCopySourceLine(source), target);
  }
  bool Grey() { return ForeColorOf(window.Label2) == kTakenTargetGrey; }
  QColor ForeColorOf(QWidget* w) { return w->palette().color(QPalette::WindowText); }

  Form81 window;
};

// Of the five records, 1, 3 and 4 lie on the source day, and the copies must become records 6, 7
// and 8 in that order. The records of the 18th and the 20th check that neighbouring days are left
// out.
TEST_F(DayCopyTest, ThreeEntriesAreAppendedInRecordOrderOnTheTargetDay) {
  const int source = Day(2026, 5, 19);
  const int target = Day(2026, 5, 25);
  Hdata third = Entry(source, 13 * 60, 14 * 60 + 15, 4);
  // A due date and a remark with a leading blank are values that a copy made through the screen's
  // texts might reformat or trim. They make the byte comparison below meaningful.
  third.dueDay = Day(2026, 6, 1);
  third.companyRemark = " 先頭に空白";
  WriteEntries({Entry(source, 9 * 60, 10 * 60), Entry(Day(2026, 5, 20), 9 * 60, 18 * 60),
                Entry(source, 10 * 60, 12 * 60, 2), third, Entry(Day(2026, 5, 18), 0, 60)});
  OpenOn("2026/05/19", "2026/05/25");
  ASSERT_TRUE(window.isVisible());
  ASSERT_TRUE(window.Command1->isEnabled());
  // Taken after the opening, so that the later check counts just the loads the copy itself causes.
  const int loadsBefore = entryListLoads;

  // Answers are queued ahead because click() runs the whole copy, message boxes included, before
  // it returns. Yes is for the question, Ok for the closing report.
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);
  window.Command1->click();

  const auto& boxes = program.Messages().Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].icon, MsgIcon::Question);
  EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(boxes[0].lines, (QStringList{"現在表示されている　2026/05/19 の全データを",
                                         "2026/05/25 の日付で新規登録します。", "実行しますか?"}));
  EXPECT_EQ(boxes[1].lines, QStringList{"データの転送が完了しました。"});
  EXPECT_EQ(boxes[1].icon, MsgIcon::Question);
  EXPECT_EQ(boxes[1].buttons, MsgButtons::Ok);

  const std::vector<Hdata> stored = Stored();
  ASSERT_EQ(stored.size(), 8u);
  // Zero-based positions of the source records 1, 3 and 4; the copies stand at positions 5, 6 and
  // 7.
  const int copiedFrom[] = {0, 2, 3};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Hdata expected = stored[std::size_t(copiedFrom[i])];
    // A7 is the one field allowed to differ: it takes the target's day number. Anything else the
    // copy changed would show up in the byte comparison.
    expected.A7 = int16_t(target);
    EXPECT_EQ(stored[std::size_t(5 + i)].ToBytes(), expected.ToBytes());
  }
  // The day-slot table, the day clock, the counter and the entry list see the copies.
  EXPECT_EQ(state().daySlots.Get(target, 36, Layer::Record), 6);
  // Slots are quarter hours counted from midnight: 10:00 is 600 / 15 = 40. The third copy runs
  // from 13:00 to 14:15, slots 52 to 56, so slot 56 below is its last quarter hour.
  EXPECT_EQ(state().daySlots.Get(target, 40, Layer::Record), 7);
  EXPECT_EQ(state().daySlots.Get(target, 40, Layer::WorkForm), 2);
  EXPECT_EQ(state().daySlots.Get(target, 56, Layer::Record), 8);
  // The source day keeps pointing at its own record; copying must not move its slots to the new
  // numbers.
  EXPECT_EQ(state().daySlots.Get(source, 36, Layer::Record), 1);
  EXPECT_EQ(state().MainCount, 8);
  EXPECT_EQ(state().CurrentEntryNo, 8);
  EXPECT_EQ(form->Label7->text(), "8/8");
  EXPECT_EQ(Value(item::kRec8), "8");
  EXPECT_EQ(form->Label8[1]->text(), "2026/05/25");
  // The clock grid has a header row, so slot 36 (09:00) stands in row 37 and slot 52 (13:00) in
  // row 53. The mark belongs to the shown entry, record 8, at its first quarter hour.
  EXPECT_EQ(clock().TextMatrix(37, clockcol::kRecord), "6");
  EXPECT_EQ(clock().TextMatrix(53, clockcol::kRecord), "8");
  EXPECT_EQ(clock().TextMatrix(53, clockcol::kMark), kShownEntryMark);
  // One reload for the whole copy, not one for each of the three appended records.
  EXPECT_EQ(entryListLoads, loadsBefore + 1);
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(state().files.IsOpen(filenum::kMain));
}

TEST_F(DayCopyTest, TheWindowShowsItsTextsWhole) {
  OpenOn("2026/05/19", "2026/05/25");
  // TextCutByItsControl gives the part of a text that does not fit, so an empty result means the
  // label shows it whole.
  for (QLabel* label : {window.Label1, window.Label2, window.Label3, window.Label4}) {
    EXPECT_EQ(TextCutByItsControl(*label), "");
  }
  EXPECT_EQ(window.Label3->text(), "に変更して新規登録します。");
}

TEST_F(DayCopyTest, ATakenTargetIsGreyAndCannotBeStarted) {
  const int taken = Day(2026, 5, 21);
  // The taken day is held by its very last quarter hour, slot 95 (23:45 to 24:00), so a test that
  // stopped short of the end of the day would call it free. The 22nd has slot 0 alone.
  WriteEntries({Entry(Day(2026, 5, 19), 9 * 60, 10 * 60), Entry(taken, 23 * 60 + 45, 24 * 60),
                Entry(Day(2026, 5, 22), 0, 15)});
  OpenOn("2026/05/19", "2026/05/20");
  EXPECT_FALSE(Grey());
  EXPECT_TRUE(window.Command1->isEnabled());

  // Button 1 steps a day forward. The step must run the free-day test for the new date, as the
  // opening does: colour and button both change from the 20th to the 21st.
  window.Command16[1]->click();
  EXPECT_EQ(window.Label2->text(), "2026/05/21");
  EXPECT_TRUE(Grey());
  EXPECT_FALSE(window.Command1->isEnabled());

  // An entry only in the quarter hour from 00:00 does not count.
  window.Command16[1]->click();
  EXPECT_EQ(window.Label2->text(), "2026/05/22");
  EXPECT_EQ(ForeColorOf(window.Label2), kBlack);
  EXPECT_TRUE(window.Command1->isEnabled());

  // Hidden and opened again on the taken day, the test runs again.
  window.Command2->click();
  EXPECT_FALSE(window.isVisible());
  // Command2 hides the window without clearing the target; the next opening replaces it and must
  // not keep the black colour or the enabled button of the 22nd.
  EXPECT_EQ(window.Label2->text(), "2026/05/22");
  OpenOn("2026/05/19", "2026/05/21");
  EXPECT_TRUE(Grey());
  EXPECT_FALSE(window.Command1->isEnabled());
}

// From a date outside the range (the opening proposes the day after the newest entry, which may
// be 2036/01/02) either step brings the nearest date inside.
TEST_F(DayCopyTest, TheStepsKeepTheTargetFrom2020To2035) {
  WriteEntries({Entry(Day(2026, 5, 19), 9 * 60, 10 * 60)});
  struct Case {
    const char* from;
    int button;
    const char* to;
  };
  // Button 1 steps forward and button 2 back. At either end the step stays put, the pairs around
  // 2024/02/29 cross a leap day, and the rows with an outside date expect the nearest end for both
  // buttons.
  const Case cases[] = {{"2020/01/01", 2, "2020/01/01"}, {"2020/01/01", 1, "2020/01/02"},
                        {"2035/12/31", 1, "2035/12/31"}, {"2035/12/31", 2, "2035/12/30"},
                        {"2024/02/28", 1, "2024/02/29"}, {"2024/03/01", 2, "2024/02/29"},
                        {"2036/01/02", 2, "2035/12/31"}, {"2036/01/02", 1, "2035/12/31"},
                        {"2036/01/01", 2, "2035/12/31"}, {"2036/01/01", 1, "2035/12/31"},
                        {"2019/12/31", 1, "2020/01/01"}, {"2019/12/31", 2, "2020/01/01"},
                        {"2015/06/01", 1, "2020/01/01"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.button));
    OpenOn("2026/05/19", c.from);
    window.Command1->setEnabled(false);  // left by an earlier use: the step tests again
    window.Command16[std::size_t(c.button)]->click();
    EXPECT_EQ(window.Label2->text(), c.to);
    EXPECT_TRUE(window.Command1->isEnabled());
    // The plain warning must be back after the step, also where the opening on an outside date had
    // put the range text there.
    EXPECT_EQ(window.Label4->text(), "登録されている日付には転送できません。");
  }
}

// A date outside the range is told as such, not as a registered one.
TEST_F(DayCopyTest, ATargetOutsideTheTableIsNeverFreeAndIsRefusedWhenStarted) {
  WriteEntries({Entry(Day(2026, 5, 19), 9 * 60, 10 * 60)});
  const qint64 sizeBefore = FileSize();
  const QString outside = "2020/01/01～2035/12/31 の範囲外です。";
  // The empty text is no date at all. It is grey and disabled like the other two, but the label
  // keeps the warning about registered days instead of the range.
  for (const char* target : {"2019/12/31", "2036/01/02", ""}) {
    SCOPED_TRACE(target);
    OpenOn("2026/05/19", QString::fromUtf8(target));
    EXPECT_TRUE(Grey());
    EXPECT_FALSE(window.Command1->isEnabled());
    EXPECT_EQ(window.Label4->text(),
              *target ? outside : QString("登録されている日付には転送できません。"));
    EXPECT_EQ(TextCutByItsControl(*window.Label4), "");
    program.Messages().Answer(MsgResult::Ok);
    // click() does nothing on a disabled button, so the handler is called directly to reach the
    // test that the copy makes for itself.
    window.Command1_Click();  // as if the button had been left on
    EXPECT_EQ(program.Messages().Last().lines.last(), "処理を中止します。");
    EXPECT_EQ(program.Messages().Last().icon, MsgIcon::Exclamation);
  }
  EXPECT_EQ(FileSize(), sizeBefore);
}

// The day-slot table reaches 2036/01/01, one day further than the copy's own range, which ends on
// 2035/12/31. That day therefore passes the free test and leaves the button on, and the date check
// after the question has to refuse it.
TEST_F(DayCopyTest, TheLastDayOfTheTableIsFreeButRefusedByTheDateCheck) {
  WriteEntries({Entry(Day(2035, 12, 31), 9 * 60, 10 * 60)});
  const qint64 sizeBefore = FileSize();
  OpenOn("2035/12/31", "2036/01/01");
  EXPECT_TRUE(window.Command1->isEnabled());
  EXPECT_EQ(ForeColorOf(window.Label2), kBlack);
  // The day is free, but the copy cannot take it; the window says so beforehand.
  EXPECT_EQ(window.Label4->text(), "2020/01/01～2035/12/31 の範囲外です。");
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);
  window.Command1->click();
  EXPECT_EQ(program.Messages().Last().text, "2036/01/01 は日付範囲 2035/12/31 を超えています。");
  EXPECT_EQ(FileSize(), sizeBefore);
  // A refused copy keeps the window open, so that another target can be chosen; a finished one
  // hides it.
  EXPECT_TRUE(window.isVisible());
}

TEST_F(DayCopyTest, TheTargetIsTestedAgainWhenTheCopyStarts) {
  WriteEntries({Entry(Day(2026, 5, 19), 9 * 60, 10 * 60)});
  OpenOn("2026/05/19", "2026/05/20");
  ASSERT_TRUE(window.Command1->isEnabled());
  // Saved on the target while the window stood open.
  WriteEntries(
      {Entry(Day(2026, 5, 19), 9 * 60, 10 * 60), Entry(Day(2026, 5, 20), 14 * 60, 15 * 60)});
  const qint64 sizeBefore = FileSize();
  // A single answer is queued, because the refusal must come in place of the question and not
  // after it.
  program.Messages().Answer(MsgResult::Ok);
  window.Command1_Click();
  EXPECT_EQ(program.Messages().Boxes().size(), 1u) << "no question is asked";
  EXPECT_EQ(program.Messages().Last().lines,
            (QStringList{"2026/05/20 には登録されているデータがあります。",
                         "登録されている日付には転送できません。", "処理を中止します。"}));
  // The failed test at the start also brings the colour and the button up to date, not just the
  // message.
  EXPECT_TRUE(Grey());
  EXPECT_FALSE(window.Command1->isEnabled());
  EXPECT_EQ(FileSize(), sizeBefore);
}

TEST_F(DayCopyTest, AnsweringNoWritesNothingAndLeavesTheWindowOpen) {
  WriteEntries({Entry(Day(2026, 5, 19), 9 * 60, 10 * 60)});
  // The whole file is kept, not its size alone, so that a change inside an existing record would
  // be noticed too.
  const QByteArray before = [&] {
    QFile f(MainDataPath(state()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  OpenOn("2026/05/19", "2026/05/20");
  program.Messages().Answer(MsgResult::No);
  window.Command1->click();
  EXPECT_EQ(state().MsgAnswer, MsgResult::No);
  QFile f(MainDataPath(state()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(state().daySlots.Get(Day(2026, 5, 20), 36, Layer::Record), 0);
  EXPECT_EQ(entryListLoads, 0);
}

// No entry on the source day is not an error: the copy reports completion as usual and then shows
// the last record of the file, here record 2 on the 20th, and not the target day.
TEST_F(DayCopyTest, ADayWithoutEntriesWritesNothingAndShowsTheLastRecord) {
  WriteEntries({Entry(Day(2026, 5, 18), 9 * 60, 10 * 60), Entry(Day(2026, 5, 20), 8 * 60, 9 * 60)});
  OpenOn("2026/05/19", "2026/05/21");
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);
  window.Command1->click();
  EXPECT_EQ(program.Messages().Last().lines, QStringList{"データの転送が完了しました。"});
  EXPECT_EQ(state().MainCount, 2);
  EXPECT_EQ(form->Label7->text(), "2/2");
  EXPECT_EQ(form->Label8[1]->text(), "2026/05/20");
}

TEST_F(DayCopyTest, AnEntryFromMidnightTakesSlotZeroOfTheTarget) {
  const int target = Day(2026, 5, 20);
  WriteEntries({Entry(Day(2026, 5, 19), 0, 15)});
  OpenOn("2026/05/19", "2026/05/20");
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);
  window.Command1->click();
  // The copy, record 2, is entered in slot 0, yet the free-day test passes over that slot. The
  // target therefore still counts as free and could be copied onto again.
  EXPECT_EQ(state().daySlots.Get(target, 0, Layer::Record), 2);
  EXPECT_TRUE(IsFreeCopyTarget(state(), target)) << "slot 0 has no row";
}

TEST_F(DayCopyTest, CopiesThatWouldPassTheRecordLimitAreRefusedBeforeWriting) {
  struct Case {
    int filler;  // empty records before the three entries of the source day
    bool fits;
  };
  // The limit is 32767 records. With 32761 fillers and three entries the file holds 32764, and
  // three copies fill it exactly; one filler more would end at 32768, so nothing may be written.
  for (const Case c : {Case{kMaxEntryRecord - 6, true}, Case{kMaxEntryRecord - 5, false}}) {
    SCOPED_TRACE(c.filler);
    // Each case starts from no file, or the second would find the records of the first.
    QFile::remove(MainDataPath(state()));
    program.Messages().ClearBoxes();
    Open_MainData(state());
    const int source = Day(2026, 5, 19);
    // Records of zeros take no quarter hour.
    WriteHdata(state(), c.filler, Hdata::FromBytes(QByteArray()));
    for (int i = 1; i <= 3; ++i) {
      WriteHdata(state(), c.filler + i, Entry(source, 60 * (8 + i), 60 * (9 + i)));
    }
    state().files.Close(filenum::kMain);
    // The records were written one by one into the file, so the table has to be built from it
    // before the window tests the target.
    BuildDaySlotTable(state());
    const qint64 sizeBefore = FileSize();

    OpenOn("2026/05/19", "2026/05/20");
    program.Messages().Answer(MsgResult::Yes);
    program.Messages().Answer(MsgResult::Ok);
    window.Command1->click();
    if (c.fits) {
      EXPECT_EQ(state().MainCount, kMaxEntryRecord);
      // The first of the three copies is record 32765, two below the limit, and takes 09:00.
      EXPECT_EQ(state().daySlots.Get(Day(2026, 5, 20), 36, Layer::Record), kMaxEntryRecord - 2);
    } else {
      EXPECT_EQ(program.Messages().Last().icon, MsgIcon::Stop);
      EXPECT_EQ(program.Messages().Last().lines,
                (QStringList{"3 件を転送すると登録件数が上限の 32767 件を超えるため",
                             "転送出来ません。", "処理を中止します。"}));
      EXPECT_EQ(FileSize(), sizeBefore);
      EXPECT_FALSE(state().files.IsOpen(filenum::kMain));
    }
  }
}

TEST_F(DayCopyTest, AFailurePartWayReportsTheCountAndKeepsTheTableToTheFile) {
  const int target = Day(2026, 5, 20);
  WriteEntries({Entry(Day(2026, 5, 19), 9 * 60, 10 * 60), Entry(Day(2026, 5, 19), 10 * 60, 11 * 60),
                Entry(Day(2026, 5, 19), 11 * 60, 12 * 60)});
  OpenOn("2026/05/19", "2026/05/20");
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);  // the error report
  program.Messages().Answer(MsgResult::Ok);  // how far it came
  {
    // Room for one copy and a part of the next.
    FileSizeLimit limit(kHdataLength * 4 + 100);
    // The limit lies 100 bytes into the fifth record: three entries, one whole copy, then a torn
    // one. It is in force for the click alone; leaving the block lifts it before the checks.
    ASSERT_TRUE(limit.ok());
    window.Command1->click();
  }
  const auto& boxes = program.Messages().Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1].title, "エラー発生表示");
  EXPECT_TRUE(boxes[1].text.contains(kDayCopyLocation));
  EXPECT_EQ(boxes[2].lines, (QStringList{"3 件のうち 1 件を転送した所で中止しました。",
                                         "転送したデータは登録されています。"}));
  // The torn fifth record is not counted. Count, table and label stop at record 4, the last one
  // stored whole.
  EXPECT_EQ(state().MainCount, 4);
  EXPECT_EQ(state().daySlots.Get(target, 36, Layer::Record), 4);
  // Slots 40 to 47 are 10:00 to 12:00, the hours of the two copies that were not made.
  for (int slot = 40; slot < 48; ++slot) {
    EXPECT_EQ(state().daySlots.Get(target, slot, Layer::Record), 0) << slot;
  }
  EXPECT_EQ(form->Label7->text(), "4/4");
  // The entry list is reloaded after a failure as well, since one copy did reach the file.
  EXPECT_EQ(entryListLoads, 1);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(Grey()) << "the target now holds the copy";
  EXPECT_FALSE(state().files.IsOpen(filenum::kMain));
}

TEST_F(DayCopyTest, MoreThan98EntriesOfADayAreRefusedBeforeWriting) {
  // 99 entries is one more than the copy takes. Each starts and ends at 09:00, so the number of
  // records decides here, not the hours they cover.
  std::vector<Hdata> entries(99, Entry(Day(2026, 5, 19), 9 * 60, 9 * 60));
  WriteEntries(entries);
  const qint64 sizeBefore = FileSize();
  OpenOn("2026/05/19", "2026/05/20");
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);
  window.Command1->click();
  EXPECT_EQ(program.Messages().Last().title, "エラー発生表示");
  EXPECT_TRUE(program.Messages().Last().text.contains(kDayCopyLocation));
  EXPECT_EQ(FileSize(), sizeBefore);
}

TEST_F(DayCopyTest, TheBrowsingArrowsRenameTheSource) {
  WriteEntries(
      {Entry(Day(2026, 5, 18), 9 * 60, 10 * 60), Entry(Day(2026, 5, 19), 9 * 60, 10 * 60)});
  Show(1);
  OpenOn("2026/05/18", "2026/05/20");
  EXPECT_EQ(window.Label1->text(), "表示されている　2026/05/18 のデータを");
  // The arrow of the registration screen, not the window's own Command16. The open window must
  // follow the day shown there, so that its text names the day to be copied.
  form->Command16[1]->click();
  EXPECT_EQ(window.Label1->text(), "表示されている　2026/05/19 のデータを");
}

}  // namespace
