/*
 * Checks the generation of sample work entries for the 180 days before today, together with the
 * keyword files written along with them. Some tests queue each random draw and compare the
 * resulting entries field by field; others let the real generator run and check rules that hold
 * for any sequence. The clock, the days off and the scripted draws must be set before Generate,
 * which reads them from the shared state. Further tests cover old files and links, days outside
 * the stored range, the progress label, nested calls and errors.
 */
#include "settings/sample_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMetaObject>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/holiday_table.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "keywords/keyword_files.h"
#include "keywords/sample_lists.h"
#include "platform/runtime_error.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace {

// A fixed today puts the sample days at 2025/07/14 to 2026/01/09; today itself is not one of them.
const QDate kToday(2026, 1, 10);
const QString kNotice = QStringLiteral("サンプルデータの初期化が完了しました。");

QString EntryPath(const QString& programFolder) {
  return programFolder + "SAMPLE_Data/Main_Data/SAMPLE太郎.dat";
}

// Cuts the entry file into records of fixed length. A size that is no multiple of the length fails
// the test, but the whole records before the remainder are still returned.
std::vector<Hdata> ReadEntries(const QString& programFolder) {
  const QByteArray bytes = ReadAll(EntryPath(programFolder));
  EXPECT_EQ(bytes.size() % kHdataLength, 0);
  std::vector<Hdata> entries;
  for (qsizetype at = 0; at + kHdataLength <= bytes.size(); at += kHdataLength) {
    entries.push_back(Hdata::FromBytes(bytes.mid(at, kHdataLength)));
  }
  return entries;
}

// Every field of an entry on one line, so that a mismatch shows what differs.
std::string Describe(const Hdata& h) {
  return QStringLiteral(
             "%1 %2-%3 work=%4 form=%5 class=%6 project=%7 dest=%8 due=%9 remark=%10 emp=%11 "
             "reserved=%12 progress=%13 completion=%14 personal='%15' crlf=%16")
      .arg(QString::number(h.A7), MinutesToHourText(h.startMin), MinutesToHourText(h.endMin),
           QString::number(h.workMinutes), QString::number(h.workFormRec),
           QString::number(h.classRec), QString::number(h.projectRec),
           QString::number(h.destinationRec), QString::number(h.dueDay))
      .arg(h.companyRemark, h.employeeNo, QString::number(h.reserved), QString::number(h.progress),
           QString::number(h.completion), h.personalRemark,
           QString::number(h.lineEnd == QByteArray("\r\n")))
      .toStdString();
}

// Lists are compared as text, so a failure prints readable entries and not raw bytes.
std::vector<std::string> Describe(const std::vector<Hdata>& entries) {
  std::vector<std::string> lines;
  for (const Hdata& h : entries) lines.push_back(Describe(h));
  return lines;
}

// The expected entry for one piece of work. Times are minutes since midnight, and the work minutes
// follow from start and end. Fields not set here, such as the personal remark and the line end,
// keep the defaults of Hdata and are compared as well.
Hdata Work(const QDate& date, int start, int end, int form, int cls, int project, int dest,
           int32_t due) {
  Hdata h;
  h.employeeNo = "771414";
  h.A7 = int16_t(DayNumberOf(date));
  h.classRec = int16_t(cls);
  h.projectRec = int16_t(project);
  h.destinationRec = int16_t(dest);
  h.workFormRec = int16_t(form);
  h.startMin = int16_t(start);
  h.endMin = int16_t(end);
  h.workMinutes = end - start;
  h.dueDay = due;
  h.progress = 0;
  h.completion = 0;
  h.companyRemark = "サンプルデータ";
  return h;
}

int32_t DueAfter(const QDate& date, int days) {
  return DayNumberOf(date) + days;
}
// The due day stored when none is drawn. It lies above 5844, the largest work day the range test
// expects, so it cannot be taken for a date a few days after an entry.
constexpr int32_t kNoDue = 6845;

// Lunch is an entry of its own: 60 minutes, work form 10 and record number 0 for class, project
// and destination.
Hdata Lunch(const QDate& date, int start) {
  Hdata h = Work(date, start, start + 60, 10, 0, 0, 0, kNoDue);
  h.companyRemark = "昼休";
  return h;
}

// The draws of one entry as the generation takes them; `due` is drawn only when non-zero.
struct EntryDraws {
  int cls;
  int project;
  int dest;
  int form;   // 1..30
  int steps;  // quarter hours, 1..20
  // Zero means that ScriptDay queues no due draw. That must match the work form: only draws that
  // end as form 1 or 2 are followed by one.
  int due = 0;
};

// Holds the clock at a fixed time and builds scripted days. ScriptDay queues what one working day
// consumes, OpenOnly closes the days a test does not script, and ExpectEveryScriptedDrawTaken
// checks that script and generation stayed in step.
class SampleDataTest : public ::testing::Test {
 protected:
  SampleDataTest() { program.Clock().Set(QDateTime(kToday, QTime(10, 0))); }

  SharedState& state() { return program.State(); }
  QString folder() const { return program.Folder(); }
  std::vector<Hdata> entries() const { return ReadEntries(folder()); }

  // Runs without a progress label; a null label is allowed.
  void Generate() { サンプルデータ生成(state(), nullptr); }

  // Marks a company day off in the holiday table, which the generation consults for each day.
  void MarkOff(const QDate& date, const QString& text = QStringLiteral("◇")) {
    state().holidays.Set(date.year(), date.month(), date.day(), HolidayTable::kCompany, text);
  }
  // Every sample day but `open` becomes a company day off.
  void OpenOnly(std::set<QDate> open) {
    // Walks the same days as the generation, from today - 180 up to yesterday. A day left open by
    // mistake would take draws meant for the scripted days and shift all that follow.
    const QDate today = program.Clock().Now().date();
    for (QDate d = today.addDays(-180); d < today; d = d.addDays(1)) {
      if (!open.count(d)) MarkOff(d);
    }
  }

  // Queues a u that makes "random 1 to m" give `value`.
  void ScriptDraw(int value, int m) {
    // Aims at the middle of the value's share of 0 to 1, so rounding cannot tip it into a
    // neighbour: value 3 of 6 gives 2.5 / 6, about 0.417, inside the third sixth (0.333 to 0.5).
    state().random.Script((value - 0.5) / m);
    ++scripted;
  }
  // The order here is the order of the draws. k stands for k + 1 work entries, so k = 2 needs
  // three elements in draws. The start step counts quarter hours from 08:00: 1 is 08:15 (495) and
  // 4 is 09:00 (540). A day that is cut off at its end takes fewer entries than k + 1.
  void ScriptDay(int k, int startStep, const std::vector<EntryDraws>& draws) {
    ScriptDraw(k, 6);
    ScriptDraw(startStep, 4);
    for (const EntryDraws& e : draws) {
      ScriptDraw(e.cls, 55);
      ScriptDraw(e.project, 20);
      ScriptDraw(e.dest, 20);
      ScriptDraw(e.form, 30);
      ScriptDraw(e.steps, 20);
      if (e.due) ScriptDraw(e.due, 7);
    }
  }
  // Both checks are needed: the first finds scripted draws left over, the second finds draws taken
  // beyond the script.
  void ExpectEveryScriptedDrawTaken() {
    EXPECT_EQ(state().random.ScriptedLeft(), 0u);
    EXPECT_EQ(state().random.Taken(), std::uint64_t(scripted));
  }

  TestProgram program;
  // Counts queued draws, to compare with the number the generator gave out.
  int scripted = 0;
};

// ---- the draws and the entries they make -------------------------------------------------

TEST_F(SampleDataTest, DayIsDrawnInOrderWithLunchAfterNoon) {
  // Traced in minutes: 510 + 90 = 600, then 600 + 135 = 735. That is past noon (720), so lunch
  // takes 735 to 795 and the last entry starts at 795.
  const QDate day(2025, 10, 1);
  OpenOnly({day});
  // k = 2, start step 2 (08:30); entries of 6, 9 and 4 quarter hours.
  ScriptDay(2, 2,
            {{7, 3, 11, 16, 6, 3},   // 在宅 by draw 16, due in 3 days
             {55, 20, 1, 30, 9, 7},  // 出社 by draw 30, due in 7 days
             {1, 1, 20, 4, 4}});     // 打合せ, no due date drawn
  Generate();

  EXPECT_EQ(Describe(entries()), Describe({Work(day, 510, 600, 1, 7, 3, 11, DueAfter(day, 3)),
                                           Work(day, 600, 735, 2, 55, 20, 1, DueAfter(day, 7)),
                                           Lunch(day, 735),  // 12:15 - 13:15
                                           Work(day, 795, 855, 4, 1, 1, 20, kNoDue)}));
  ExpectEveryScriptedDrawTaken();
}

// Draws 1 to 15 are the work form itself, 16 to 25 become form 1 and 26 to 30 become form 2; the
// cases sit on these borders. The six entries take 15 minutes each from 495 and end at 585, so no
// lunch mixes in.
TEST_F(SampleDataTest, WorkFormDrawFavoursHomeAndOffice) {
  const QDate day(2025, 9, 2);
  OpenOnly({day});
  ScriptDay(5, 1,
            {{1, 1, 1, 1, 1, 1},   // 1 -> 在宅
             {2, 2, 2, 15, 1},     // 15 -> その他
             {3, 3, 3, 16, 1, 7},  // 16 -> 在宅
             {4, 4, 4, 25, 1, 2},  // 25 -> 在宅
             {5, 5, 5, 26, 1, 5},  // 26 -> 出社
             {6, 6, 6, 10, 1}});   // 10 -> 昼休 as a work entry, no due date
  Generate();

  EXPECT_EQ(Describe(entries()), Describe({Work(day, 495, 510, 1, 1, 1, 1, DueAfter(day, 1)),
                                           Work(day, 510, 525, 15, 2, 2, 2, kNoDue),
                                           Work(day, 525, 540, 1, 3, 3, 3, DueAfter(day, 7)),
                                           Work(day, 540, 555, 1, 4, 4, 4, DueAfter(day, 2)),
                                           Work(day, 555, 570, 2, 5, 5, 5, DueAfter(day, 5)),
                                           Work(day, 570, 585, 10, 6, 6, 6, kNoDue)}));
  ExpectEveryScriptedDrawTaken();
}

// An entry may end at 22:00 (1320) exactly, but not later. k = 6 would allow seven entries; the
// fourth would end at 1335, so it is dropped and the day stops there. Its five draws are already
// taken by then, but its due draw is not, although draw 16 would call for one.
TEST_F(SampleDataTest, DayEndsAtTenInTheEvening) {
  const QDate first(2025, 11, 4);
  const QDate second = first.addDays(1);
  OpenOnly({first, second});
  ScriptDay(6, 4,
            {{10, 2, 3, 9, 20},    // 09:00 - 14:00, lunch to 15:00
             {11, 4, 5, 3, 20},    // 15:00 - 20:00
             {12, 6, 7, 5, 8},     // 20:00 - 22:00: written
             {13, 8, 9, 16, 1}});  // 22:00 - 22:15: not written, no due drawn, day over
  // The next day starts with the very next draw.
  ScriptDay(1, 1, {{20, 19, 18, 26, 10, 5}, {21, 17, 16, 7, 4}});
  Generate();

  EXPECT_EQ(Describe(entries()),
            Describe({Work(first, 540, 840, 9, 10, 2, 3, kNoDue), Lunch(first, 840),
                      Work(first, 900, 1200, 3, 11, 4, 5, kNoDue),
                      Work(first, 1200, 1320, 5, 12, 6, 7, kNoDue),
                      Work(second, 495, 645, 2, 20, 19, 18, DueAfter(second, 5)),
                      Work(second, 645, 705, 7, 21, 17, 16, kNoDue)}));
  ExpectEveryScriptedDrawTaken();
}

TEST_F(SampleDataTest, CompanyDayOffTakesNoDraws) {
  const QDate before(2025, 12, 3);
  const QDate off = before.addDays(1);
  const QDate after = before.addDays(2);
  OpenOnly({before, off, after});
  // OpenOnly leaves this day open so that it can be marked here with a longer text. The draws
  // scripted next must go straight to the day after; a single draw spent on the day off would
  // shift them.
  MarkOff(off, QStringLiteral("◇創立記念日"));
  ScriptDay(1, 3, {{5, 6, 7, 8, 2}, {9, 10, 11, 12, 3}});
  ScriptDay(1, 2, {{13, 14, 15, 3, 4}, {16, 17, 18, 6, 5}});
  Generate();

  EXPECT_EQ(Describe(entries()), Describe({Work(before, 525, 555, 8, 5, 6, 7, kNoDue),
                                           Work(before, 555, 600, 12, 9, 10, 11, kNoDue),
                                           Work(after, 510, 570, 3, 13, 14, 15, kNoDue),
                                           Work(after, 570, 645, 6, 16, 17, 18, kNoDue)}));
  ExpectEveryScriptedDrawTaken();
}

// One day starting at 09:00, given as entry lengths in quarter hours. steps must have k + 1
// elements, and of lunchAfter only the first element is used.
struct LunchCase {
  const char* name;
  int k;
  std::vector<int> steps;       // from 09:00
  std::vector<int> lunchAfter;  // index of the entry the lunch follows, or empty
};

// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes.
void PrintTo(const LunchCase& c, std::ostream* os) {
  *os << c.name;
}

class SampleLunchTest : public SampleDataTest, public ::testing::WithParamInterface<LunchCase> {};

TEST_P(SampleLunchTest, LunchFollowsFirstEntryEndingAtNoonOrLater) {
  const LunchCase& c = GetParam();
  const QDate day(2025, 8, 20);
  OpenOnly({day});
  std::vector<EntryDraws> draws;
  // Draw 3 is a work form without a due date, so each entry takes exactly five draws.
  for (int s : c.steps) draws.push_back({1, 1, 1, 3, s});
  ScriptDay(c.k, 4, draws);
  Generate();

  std::vector<Hdata> expected;
  // Rebuilds the day by walking the clock from 540. For LateLunch the entries end at 585, 630 and
  // 930; lunch follows to 990, and the last entry starts there.
  int t = 540;
  for (std::size_t e = 0; e < c.steps.size(); ++e) {
    expected.push_back(Work(day, t, t + c.steps[e] * 15, 3, 1, 1, 1, kNoDue));
    t += c.steps[e] * 15;
    if (!c.lunchAfter.empty() && c.lunchAfter[0] == int(e)) {
      expected.push_back(Lunch(day, t));
      t += 60;
    }
  }
  EXPECT_EQ(Describe(entries()), Describe(expected));
  ExpectEveryScriptedDrawTaken();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SampleLunchTest,
    ::testing::Values(LunchCase{"AllBeforeNoon", 1, {8, 3}, {}},       // ends 11:45
                      LunchCase{"EndsAtNoon", 1, {8, 4}, {1}},         // ends 12:00
                      LunchCase{"OnlyOnce", 2, {12, 1, 1}, {0}},       // 12:00, then no more
                      LunchCase{"LateLunch", 3, {3, 3, 20, 2}, {2}}),  // 10:30 -> 15:30
    [](const auto& info) { return std::string(info.param.name); });

// ---- a whole generation with the real generator ------------------------------------------

class SampleDataFileTest : public SampleDataTest {
 protected:
  // Closes the Sundays and the turn of the year. The loop starts earlier than the 180 sample days
  // and includes today, so the marked range covers them with room to spare.
  SampleDataFileTest() {
    for (QDate d = kToday.addDays(-200); d <= kToday; d = d.addDays(1)) {
      if (d.dayOfWeek() == Qt::Sunday) offDays.insert(d);
    }
    for (QDate d(2025, 12, 29); d <= QDate(2026, 1, 3); d = d.addDays(1)) offDays.insert(d);
    for (const QDate& d : offDays) MarkOff(d);
  }
  // Kept as a set because tests mark the same days in a second program and derive the expected
  // working days from it.
  std::set<QDate> offDays;
};

// Checks rules that hold whatever the draws are: order of days, entries without gaps, limits of
// each field, lunch and due dates.
TEST_F(SampleDataFileTest, EntriesKeepTheirDayRules) {
  Generate();
  const std::vector<Hdata> all = entries();
  ASSERT_FALSE(all.empty());
  // 180 days of at most 8 entries each.
  ASSERT_LE(all.size(), 1440u);

  std::map<int, std::vector<Hdata>> byDay;
  // Below 0, the smallest day number, so the first record passes the order check.
  int previousDay = -1;
  for (const Hdata& h : all) {
    ASSERT_GE(h.A7, previousDay) << "records are not in the order of the days";
    previousDay = h.A7;
    byDay[h.A7].push_back(h);
    EXPECT_EQ(h.employeeNo, "771414");
    EXPECT_EQ(h.reserved, 0);
    EXPECT_EQ(h.progress, 0);
    EXPECT_EQ(h.completion, 0);
    EXPECT_EQ(h.personalRemark, "");
    EXPECT_EQ(h.lineEnd, QByteArray("\r\n"));
    EXPECT_EQ(h.workMinutes, h.endMin - h.startMin);
  }

  std::set<QDate> days;
  for (const auto& [day, list] : byDay) {
    const QDate date = DateOfDayNumber(day);
    days.insert(date);
    SCOPED_TRACE(date.toString("yyyy/MM/dd").toStdString());
    // At most seven work entries, from k = 6, and one lunch.
    ASSERT_LE(list.size(), 8u);
    EXPECT_TRUE(list.front().startMin == 495 || list.front().startMin == 510 ||
                list.front().startMin == 525 || list.front().startMin == 540)
        << list.front().startMin;
    int lunches = 0;
    // Starts at the first entry's own start, so the comparison in the loop only bites from the
    // second entry on. Lunch takes part in the chain like any other entry.
    int previousEnd = list.front().startMin;
    for (std::size_t at = 0; at < list.size(); ++at) {
      const Hdata& h = list[at];
      EXPECT_EQ(h.startMin, previousEnd) << "gap or overlap";
      EXPECT_LE(h.endMin, 1320);
      if (h.companyRemark == "昼休") {
        ++lunches;
        EXPECT_EQ(Describe(h), Describe(Lunch(date, h.startMin)));
        EXPECT_GE(h.startMin, 720);
        // The last entry before lunch starts at 705 at the latest and lasts at most 300 minutes,
        // so lunch begins by 1005, before 17:00.
        EXPECT_LT(h.startMin, 1020);
      } else {
        EXPECT_EQ(h.companyRemark, "サンプルデータ");
        EXPECT_EQ(h.workMinutes % 15, 0);
        EXPECT_GE(h.workMinutes, 15);
        EXPECT_LE(h.workMinutes, 300);
        EXPECT_GE(h.classRec, 1);
        EXPECT_LE(h.classRec, 55);
        EXPECT_GE(h.projectRec, 1);
        EXPECT_LE(h.projectRec, 20);
        EXPECT_GE(h.destinationRec, 1);
        EXPECT_LE(h.destinationRec, 20);
        EXPECT_GE(h.workFormRec, 1);
        EXPECT_LE(h.workFormRec, 15);
        if (h.workFormRec == 1 || h.workFormRec == 2) {
          EXPECT_GE(h.dueDay - day, 1);
          EXPECT_LE(h.dueDay - day, 7);
        } else {
          EXPECT_EQ(h.dueDay, kNoDue);
        }
        // The first entry that reaches noon is followed by lunch at once.
        if (lunches == 0 && h.endMin >= 720) {
          // There is always room for this lunch: even from 1005 it ends at 1065, well before 1320.
          // The assert guards the access to the next element.
          ASSERT_LT(at + 1, list.size()) << "no lunch after " << h.endMin;
          EXPECT_EQ(list[at + 1].companyRemark, "昼休") << "no lunch after " << h.endMin;
        }
      }
      previousEnd = h.endMin;
    }
    EXPECT_LE(lunches, 1);
    // A day without lunch must have ended before noon.
    if (lunches == 0) {
      for (const Hdata& h : list) EXPECT_LT(h.endMin, 720);
    }
  }

  // Exactly the working days from today - 180 up to yesterday.
  std::set<QDate> expectedDays;
  for (QDate d = kToday.addDays(-180); d < kToday; d = d.addDays(1)) {
    if (!offDays.count(d)) expectedDays.insert(d);
  }
  // Comparing sets finds both a working day without entries and entries on a day off.
  EXPECT_EQ(days, expectedDays);
  EXPECT_EQ(DateOfDayNumber(all.front().A7), QDate(2025, 7, 14));
  EXPECT_EQ(DateOfDayNumber(all.back().A7), QDate(2026, 1, 9));
}

// Starts as another user, to show that the generation switches the current user and data folder
// and leaves them switched. The switch lives in the state alone: User.csv is not written.
TEST_F(SampleDataFileTest, LeavesSampleUserCurrentAndNoticeShown) {
  state().CurrentUserName = "山田";
  state().CurrentEmployeeNo = "1001";
  state().CurrentDepartment = "総務";
  state().DataFolder = folder() + "DataCabinet/";
  state().MsgAnswer = MsgResult::None;
  Generate();

  EXPECT_EQ(state().CurrentUserName, "SAMPLE太郎");
  EXPECT_EQ(state().CurrentEmployeeNo, "771414");
  EXPECT_EQ(state().CurrentDepartment, "購買部購買1課");
  EXPECT_EQ(state().DataFolder, folder() + "SAMPLE_Data/");
  EXPECT_FALSE(QFileInfo::exists(folder() + "DataCabinet/User.csv"));
  // Each file number is closed again, so later code can open its files under the same numbers.
  for (int n = 1; n <= RecordFiles::kMaxFileNumber; ++n) EXPECT_FALSE(state().files.IsOpen(n));

  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  const RecordedBox& box = program.Messages().Last();
  EXPECT_EQ(box.title, "サンプルデータの初期化");
  EXPECT_EQ(box.icon, MsgIcon::Question);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
  EXPECT_EQ(box.timeoutMs, 3000);
  EXPECT_EQ(box.text, kNotice + "\r  \r");
  EXPECT_EQ(state().MsgAnswer, MsgResult::Ok);
  EXPECT_EQ(state().MsgLines[1], kNotice);
  EXPECT_TRUE(program.Waits().Waits().empty()) << "nothing was there to delete";
}

// The old files are longer than the new ones, so writing over them without deleting first would
// leave old records at the end and show in the sizes.
TEST_F(SampleDataFileTest, WritesTheKeywordFilesAfresh) {
  // Leftovers of an earlier generation, longer than the new files.
  const QString sample = folder() + "SAMPLE_Data/";
  WriteAll(sample + "分類_DB.dat", QByteArray(70 * kClassRecordLength, 'x'));
  WriteAll(sample + "社員_DB.dat", QByteArray(3 * kEmployeeRecordLength, 'x'));
  WriteAll(EntryPath(folder()), QByteArray(2000 * kHdataLength, 'x'));
  Generate();

  // One wait of 0.5 for each old file deleted: 分類, 社員 and the entry file.
  EXPECT_EQ(program.Waits().Waits(), (std::vector<double>{0.5, 0.5, 0.5}));
  // The employee and work form files belong to DataCabinet, so the old copy in SAMPLE_Data is
  // deleted and not written again.
  EXPECT_FALSE(QFileInfo::exists(sample + "社員_DB.dat"));
  EXPECT_FALSE(QFileInfo::exists(sample + "勤務形態_DB.dat"));
  EXPECT_EQ(QFileInfo(sample + "分類_DB.dat").size(), 55 * 186);
  EXPECT_EQ(QFileInfo(sample + "プロジェクト_DB.dat").size(), 20 * 62);
  EXPECT_EQ(QFileInfo(sample + "提出先_DB.dat").size(), 20 * 62);
  EXPECT_EQ(QFileInfo(folder() + "DataCabinet/勤務形態_DB.dat").size(), 15 * 22);
  EXPECT_EQ(QFileInfo(folder() + "DataCabinet/社員_DB.dat").size(), 106);
  // A generation writes at most 1440 entries, so a size below 2000 records shows that the old
  // content is gone.
  EXPECT_LT(QFileInfo(EntryPath(folder())).size(), 2000 * kHdataLength);

  // The records are the sample lists, record n from row n.
  const KeywordTables& k = state().keywords;
  Open_分類(state());
  // First, middle and last record; row 0 of the list has no record.
  for (int r : {1, 28, 55}) {
    const ClassificationRecord rec = ReadClassificationRecord(state(), r);
    EXPECT_EQ(rec.大分類, k.SampleClassList[r][0]) << r;
    EXPECT_EQ(rec.中分類, k.SampleClassList[r][1]) << r;
    EXPECT_EQ(rec.ノクタ, k.SampleClassList[r][2]) << r;
  }
  EXPECT_EQ(ReadClassificationRecord(state(), 55).ノクタ, "採用計画");
  Open_プロジェクト(state());
  EXPECT_EQ(ReadKeywordRecord(state(), filenum::kProject, 20).keyword, "PA5150");
  Open_提出先(state());
  EXPECT_EQ(ReadKeywordRecord(state(), filenum::kDestination, 3).keyword, "総合企画部");
  Open_勤務形態(state());
  EXPECT_EQ(ReadWorkFormRecord(state(), 1).name, "在宅");
  EXPECT_EQ(ReadWorkFormRecord(state(), 15).name, "その他");
  state().files.CloseAll();
}

// A stale sample file that is a link is taken away as the link: the new file is written in the
// sample folder, never through the link to where it leads, and what it leads to stays as it is.
TEST_F(SampleDataFileTest, StaleFilesThatAreLinksAreReplacedNotWrittenThrough) {
  const QString sample = folder() + "SAMPLE_Data/";
  const QString elsewhere = folder() + "elsewhere/";
  ASSERT_TRUE(QDir().mkpath(sample + "Main_Data"));
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  WriteAll(elsewhere + "kept.dat", "kept");
  ASSERT_TRUE(QFile::link(elsewhere + "kept.dat", sample + "プロジェクト_DB.dat"));
  // This link and the next lead to files that do not exist. Writing through them would create
  // class.dat and entries.dat, which the folder listing at the end would show.
  ASSERT_TRUE(QFile::link(elsewhere + "class.dat", sample + "分類_DB.dat"));
  ASSERT_TRUE(QFile::link(elsewhere + "entries.dat", EntryPath(folder())));
  Generate();

  for (const QString& path :
       {sample + "プロジェクト_DB.dat", sample + "分類_DB.dat", EntryPath(folder())}) {
    EXPECT_FALSE(QFileInfo(path).isSymLink()) << path.toStdString();
    EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
  }
  EXPECT_EQ(QFileInfo(sample + "分類_DB.dat").size(), 55 * 186);
  EXPECT_EQ(ReadAll(elsewhere + "kept.dat"), "kept");
  EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), QStringList{"kept.dat"});
}

// The shared files keep their other records, and each is replaced whole, as every rewrite is: a
// power cut or a kill during the generation leaves the old file or the new one.
TEST_F(SampleDataFileTest, SharedFilesAreReplacedWholeKeepingTheirOtherRecords) {
  const QString cabinet = folder() + "DataCabinet/";
  QByteArray users;
  users += EmployeeRecord{"1", "旧サンプル", "旧部署"}.ToBytes();
  users += EmployeeRecord{"1001", "山田", "総務"}.ToBytes();
  users += EmployeeRecord{"1002", "佐藤", "経理"}.ToBytes();
  WriteAll(cabinet + "社員_DB.dat", users);
  QByteArray forms;
  // Two records more than the 15 sample work forms: 1 to 15 are replaced, 16 and 17 must survive.
  for (int r = 1; r <= 17; ++r) forms += WorkFormRecord{QString("形態%1").arg(r)}.ToBytes();
  WriteAll(cabinet + "勤務形態_DB.dat", forms);
  // A file rewritten in place keeps its inode number. A new file put in its place while the old
  // one still exists has another, so a changed number proves the replacement.
  const auto inode = [&](const char* name) {
    struct stat st {};
    ::stat(QFile::encodeName(cabinet + QString::fromUtf8(name)).constData(), &st);
    return st.st_ino;
  };
  const ino_t formsBefore = inode("勤務形態_DB.dat");
  const ino_t usersBefore = inode("社員_DB.dat");
  Generate();
  EXPECT_NE(inode("勤務形態_DB.dat"), formsBefore);
  EXPECT_NE(inode("社員_DB.dat"), usersBefore);

  Open_社員(state());
  // Only record 1 is taken over by the sample user, so the count stays at three and 山田 and 佐藤 keep
  // their record numbers.
  ASSERT_EQ(state().EmployeeCount, 3);
  const EmployeeRecord first = ReadEmployeeRecord(state(), 1);
  EXPECT_EQ(first.社員番号 + first.氏名 + first.所属部署, "771414SAMPLE太郎購買部購買1課");
  EXPECT_EQ(ReadEmployeeRecord(state(), 2).氏名, "山田");
  EXPECT_EQ(ReadEmployeeRecord(state(), 3).所属部署, "経理");
  Open_勤務形態(state());
  EXPECT_EQ(state().WorkFormCount, 17);
  EXPECT_EQ(ReadWorkFormRecord(state(), 10).name, "昼休");
  EXPECT_EQ(ReadWorkFormRecord(state(), 16).name, "形態16");
  state().files.CloseAll();
}

// Two fresh programs with the same date and days off must write identical bytes, although their
// clocks show different times of day. The days off must be repeated in the second program, since a
// day off takes no draws and would shift the sequence.
TEST_F(SampleDataFileTest, FirstGenerationOfARunDependsOnlyOnTheDate) {
  Generate();
  TestProgram other;
  other.Clock().Set(QDateTime(kToday, QTime(23, 59, 59)));  // later the same day
  for (const QDate& d : offDays) {
    other.State().holidays.Set(d.year(), d.month(), d.day(), HolidayTable::kCompany, "◇");
  }
  サンプルデータ生成(other.State(), nullptr);

  const QByteArray mine = ReadAll(EntryPath(folder()));
  ASSERT_FALSE(mine.isEmpty());
  EXPECT_TRUE(mine == ReadAll(EntryPath(other.Folder())));
}

TEST_F(SampleDataFileTest, SecondGenerationReplacesTheFirstAndContinuesTheSequence) {
  Generate();
  const QByteArray first = ReadAll(EntryPath(folder()));
  // Noted before the second run, to bring another program's generator to the same point below.
  const std::uint64_t drawsOfFirst = state().random.Taken();
  const std::size_t waitsBefore = program.Waits().Waits().size();
  Generate();
  const QByteArray second = ReadAll(EntryPath(folder()));

  // 分類, プロジェクト, 提出先 and the entry file of SAMPLE_Data; nothing in DataCabinet.
  EXPECT_EQ(program.Waits().Waits().size() - waitsBefore, 4u);
  EXPECT_FALSE(second == first);

  // The same as a run whose generator had already given the first generation's draws.
  TestProgram other;
  other.Clock().Set(QDateTime(kToday, QTime(10, 0)));
  for (const QDate& d : offDays) {
    other.State().holidays.Set(d.year(), d.month(), d.day(), HolidayTable::kCompany, "◇");
  }
  // Throws away as many draws as the first generation took. The other program's first generation
  // then starts where the second one started here, and must give the same file.
  for (std::uint64_t n = 0; n < drawsOfFirst; ++n) other.State().random.Next();
  サンプルデータ生成(other.State(), nullptr);
  EXPECT_TRUE(second == ReadAll(EntryPath(other.Folder())));
  EXPECT_EQ(program.Messages().Boxes().size(), 2u);
}

// ---- days outside the stored range ---------------------------------------------------------

struct RangeCase {
  const char* name;
  QDate today;
  QDate offDay;  // a company day off among the sample days
  // Days before the first storable day, each announced by a box of its own. Days after the last
  // one are skipped without a box.
  int warnings;
  int firstDay;  // smallest and largest work day stored
  int lastDay;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.name;
}

class SampleRangeTest : public SampleDataTest, public ::testing::WithParamInterface<RangeCase> {};

// Day numbers count from 2020/01/01 as 0, and 5844 is 2036/01/01. For today 2020/03/01 the sample
// days begin on 2019/09/03, so 28 + 31 + 30 + 31 = 120 days come too early, and those stored run
// from 0 to 59 (2020/02/29).
TEST_P(SampleRangeTest, DaysOutsideTheTablesAreSkipped) {
  const RangeCase& c = GetParam();
  program.Clock().Set(QDateTime(c.today, QTime(9, 0)));
  MarkOff(c.offDay);
  for (int n = 0; n < c.warnings; ++n) program.Messages().Answer(MsgResult::Ok);
  Generate();

  const auto& boxes = program.Messages().Boxes();
  // The warnings plus the closing notice, which needs no answer of its own.
  ASSERT_EQ(int(boxes.size()), c.warnings + 1);
  for (int i = 1; i <= c.warnings; ++i) {
    const RecordedBox& box = boxes[std::size_t(i - 1)];
    // The day number in the text is the same in each box, that of today - 181; only the second
    // number counts up.
    EXPECT_EQ(box.text, QString("警告：Hdata.A7 が異常です。 %1    %2")
                            .arg(DayNumberOf(c.today.addDays(-181)))
                            .arg(i));
    EXPECT_EQ(box.title, kProgramTitle);
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(box.buttons, MsgButtons::Ok);
  }
  EXPECT_EQ(boxes.back().title, "サンプルデータの初期化");

  const std::vector<Hdata> all = entries();
  ASSERT_FALSE(all.empty());
  int low = all.front().A7;
  int high = all.front().A7;
  for (const Hdata& h : all) {
    low = std::min<int>(low, h.A7);
    high = std::max<int>(high, h.A7);
  }
  EXPECT_EQ(low, c.firstDay);
  EXPECT_EQ(high, c.lastDay);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SampleRangeTest,
    ::testing::Values(
        // 2019/09/03 .. 2019/12/31 lie before the first day; a day off there still warns.
        RangeCase{"BeforeTheFirstDay", QDate(2020, 3, 1), QDate(2019, 12, 25), 120, 0, 59},
        // 2036/01/02 lies after the last day: skipped without a warning.
        RangeCase{"AfterTheLastDay", QDate(2036, 1, 3), QDate(2035, 12, 31), 0,
                  DayNumberOf(QDate(2035, 7, 7)), 5844}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- progress, re-entry and errors -------------------------------------------------------

// Runs `probe` at every processing of pending events until it answers false.
void ProbeEvents(std::function<bool()> probe) {
  // A queued call waits until events are processed, so the probe gets in whenever the generation
  // lets pending events run. It queues itself again from inside that call, and stops once the
  // probe answers false.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [probe] {
        if (probe()) ProbeEvents(probe);
      },
      Qt::QueuedConnection);
}

TEST_F(SampleDataTest, ProgressLabelShowsEachDayAndHidesAtTheEnd) {
  QLabel label;
  // Hidden at first, so a generation that failed to show the label would be seen as "(hidden)".
  label.hide();
  std::vector<QString> seen;
  ProbeEvents([&] {
    seen.push_back(label.isHidden() ? QStringLiteral("(hidden)") : label.text());
    // 181 looks: "Setup Now" and one for each of the 180 days. The probe then stops, and the
    // hiding at the end is checked after the call.
    return seen.size() < 181;
  });
  サンプルデータ生成(state(), &label);

  std::vector<QString> expected{QStringLiteral("Setup Now")};
  for (int i = 1; i <= 180; ++i) expected.push_back(QString("%1/180").arg(i));
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(label.isHidden());
}

// Processing events during a generation can lead to a second call. The three nested calls must
// return without doing anything: one notice appears in all, and both the draws taken and the file
// match those of a program that ran undisturbed.
TEST_F(SampleDataTest, SecondGenerationDoesNotStartWhileOneRuns) {
  int innerCalls = 0;
  ProbeEvents([&] {
    サンプルデータ生成(state(), nullptr);
    // Asks for another round until the third nested call has been made.
    return ++innerCalls < 3;
  });
  Generate();
  EXPECT_EQ(innerCalls, 3);
  EXPECT_EQ(program.Messages().Boxes().size(), 1u);

  TestProgram alone;
  alone.Clock().Set(QDateTime(kToday, QTime(10, 0)));
  サンプルデータ生成(alone.State(), nullptr);
  EXPECT_EQ(state().random.Taken(), alone.State().random.Taken());
  EXPECT_TRUE(ReadAll(EntryPath(folder())) == ReadAll(EntryPath(alone.Folder())));

  // The block must be lifted when a generation ends, or this call would add no second notice.
  Generate();  // runs again once the first is over
  EXPECT_EQ(program.Messages().Boxes().size(), 2u);
}

TEST_F(SampleDataTest, ErrorsGoToTheCaller) {
  // A file where the sample folder should be: its files cannot be opened.
  WriteAll(folder() + "SAMPLE_Data", "not a folder");
  // The error leaves the generation as an exception and without a message box; reporting it is up
  // to the caller.
  EXPECT_THROW(Generate(), RunTimeError);
  EXPECT_TRUE(program.Messages().Boxes().empty());

  // With the obstacle gone the same program must succeed, which shows that the mark against nested
  // calls is also cleared when a generation ends by an exception.
  QFile::remove(folder() + "SAMPLE_Data");
  Generate();  // a failed generation does not block the next
  EXPECT_FALSE(entries().empty());
  EXPECT_EQ(program.Messages().Boxes().size(), 1u);
}

}  // namespace
