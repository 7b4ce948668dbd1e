#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <random>
#include <set>

#include "calendar/builtin_holidays.h"
#include "calendar/holiday_file.h"
#include "core/holiday_table.h"
#include "core/shared_state.h"
#include "platform/runtime_error.h"
#include "support/test_program.h"

namespace {

const QString kDayOff = QStringLiteral("◇");
constexpr int kNational = HolidayTable::kNational;
constexpr int kCompany = HolidayTable::kCompany;

// The fallback text keeps a missing file apart from an empty one, so a comparison with expected
// bytes fails if the file is gone.
QByteArray Slurp(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void Spit(const QString& path, const QByteArray& bytes) {
  // A fresh test program has no data folder yet, so it is made here before the file is opened.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  // A failed ASSERT in a helper ends only the helper; the test goes on and fails again at its own
  // checks.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// A line feed at the end leaves an empty last piece, which is dropped. "a\r\nb\r\n" gives "a\r\n"
// and "b\r\n", so joining the lines restores the bytes of a file that ends with a line feed.
QList<QByteArray> LinesOf(const QByteArray& bytes) {
  QList<QByteArray> lines = bytes.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QByteArray& line : lines) line += '\n';
  return lines;
}

// ---------------------------------------------------------------- the table

TEST(HolidayTable, EveryIndexIsChecked) {
  HolidayTable table;
  // Each entry breaks one bound and keeps the others: years run from 2010 to 2036, months from 1
  // to 12, days from 1 to 31 and layers from 1 to 2.
  const struct {
    int year, month, day, layer;
  } outside[] = {{2009, 1, 1, 1}, {2037, 1, 1, 1},  {2011, 0, 1, 1}, {2011, 13, 1, 1},
                 {2011, 1, 0, 1}, {2011, 1, 32, 1}, {2011, 1, 1, 0}, {2011, 1, 1, 3}};
  for (const auto& c : outside) {
    EXPECT_FALSE(HolidayTable::InBounds(c.year, c.month, c.day, c.layer));
    try {
      table.Set(c.year, c.month, c.day, c.layer, "x");
      // Reached only if Set did not throw. The number of the error is checked too, because the
      // bad-line report of the file loader shows it.
      ADD_FAILURE() << "Set accepted " << c.year << "/" << c.month << "/" << c.day << "/"
                    << c.layer;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), errnum::kSubscript);
    }
    EXPECT_THROW(table.Get(c.year, c.month, c.day, c.layer), RunTimeError);
  }
  EXPECT_EQ(table, HolidayTable()) << "a refused write changes nothing";

  // The corners are cells of their own.
  table.Set(2010, 1, 1, 1, "a");
  table.Set(2036, 12, 31, 2, "b");
  // Each index is checked alone, not the date as a whole, so 30 February has a cell of its own.
  table.Set(2011, 2, 30, 1, "c");
  EXPECT_EQ(table.Get(2010, 1, 1, 1), "a");
  EXPECT_EQ(table.Get(2010, 1, 1, 2), "");
  EXPECT_EQ(table.Get(2036, 12, 31, 2), "b");
  EXPECT_EQ(table.Get(2036, 12, 31, 1), "");
  EXPECT_EQ(table.Get(2011, 2, 30, 1), "c");
  EXPECT_EQ(table.Get(2011, 3, 2, 1), "") << "no overlap of 30 February with March";
  table.Clear();
  EXPECT_EQ(table, HolidayTable());
}

// ---------------------------------------------------------------- the built-in list

TEST(BuiltInHolidays, CountsAndRanges) {
  const auto& list = BuiltInHolidayList();
  // Made up of 1258 plain days off and 446 named days, counted separately below.
  EXPECT_EQ(list.size(), 1704u);
  int dayOff = 0;
  int names = 0;
  std::vector<QDate> substitutes;
  std::vector<QDate> between;
  for (const auto& [date, text] : list) {
    EXPECT_GE(date, QDate(2011, 1, 1));
    EXPECT_LE(date, QDate(2035, 12, 31));
    ASSERT_FALSE(text.isEmpty());
    // A bare ◇ is a day off without a name. It is counted and skipped, since the checks below are
    // about names.
    if (text == kDayOff) {
      ++dayOff;
      continue;
    }
    ++names;
    // The mark is put in front by MarkedHolidayText when the default texts are made; a name stored
    // with it would get it twice.
    EXPECT_FALSE(text.contains(kDayOff)) << "names are stored bare: " << text.toStdString();
    if (text == "振替休日") substitutes.push_back(date);
    if (text == "国民の休日") between.push_back(date);
  }
  EXPECT_EQ(dayOff, 1258);
  EXPECT_EQ(names, 446);
  ASSERT_EQ(substitutes.size(), 45u);
  EXPECT_EQ(substitutes.front(), QDate(2012, 1, 2));
  EXPECT_EQ(substitutes.back(), QDate(2035, 9, 24));
  for (const QDate& d : substitutes) {
    // A substitute day replaces a holiday lost to a Sunday, so it can never be a Sunday itself.
    EXPECT_NE(d.dayOfWeek(), Qt::Sunday) << d.toString(Qt::ISODate).toStdString();
  }
  EXPECT_EQ(between, (std::vector<QDate>{QDate(2015, 9, 22), QDate(2019, 5, 2), QDate(2026, 9, 22),
                                         QDate(2032, 9, 21)}));
}

TEST(BuiltInHolidays, SundaysAndSaturdays) {
  const auto& list = BuiltInHolidayList();
  // The Sundays that have no entry. The data is pinned as it stands, so a change of the list shows
  // up here.
  const std::set<QDate> blankSundays = {QDate(2013, 8, 11), QDate(2019, 1, 27), QDate(2020, 7, 26),
                                        QDate(2029, 12, 23)};
  for (QDate d(2011, 1, 1); d <= QDate(2035, 12, 31); d = d.addDays(1)) {
    const auto it = list.find(d);
    if (d.dayOfWeek() == Qt::Sunday) {
      // Compares two yes/no values, so it fails both for a Sunday missing outside the set and for
      // a Sunday of the set that has an entry.
      EXPECT_EQ(it == list.end(), blankSundays.count(d) == 1) << d.toString().toStdString();
    } else if (d.dayOfWeek() == Qt::Saturday && it != list.end() && it->second == kDayOff) {
      // The single Saturday that carries a bare ◇. Saturdays with a holiday name do not get into
      // this branch.
      EXPECT_EQ(d, QDate(2018, 11, 10));
    }
  }
}

struct SpotCase {
  QDate date;
  QString text;  // empty: not in the list
};

// GoogleTest finds this by the type of its argument and prints the case as date and text in a
// failure instead of raw bytes.
void PrintTo(const SpotCase& c, std::ostream* os) {
  *os << c.date.toString(Qt::ISODate).toStdString() << " \"" << c.text.toStdString() << "\"";
}

class BuiltInSpotTest : public ::testing::TestWithParam<SpotCase> {};

TEST_P(BuiltInSpotTest, DateCarriesItsText) {
  const SpotCase& c = GetParam();
  const auto& list = BuiltInHolidayList();
  const auto it = list.find(c.date);
  // A date without an entry counts as an empty text. This is unambiguous, because CountsAndRanges
  // checks that no entry has an empty text.
  EXPECT_EQ(it == list.end() ? QString() : it->second, c.text);
}

// The names are built from the date, such as d20110101 for 2011/1/1. GoogleTest needs them to be
// unique, so a date can be listed once only.
INSTANTIATE_TEST_SUITE_P(
    Dates, BuiltInSpotTest,
    ::testing::Values(
        SpotCase{QDate(2011, 1, 1), "元日"}, SpotCase{QDate(2011, 1, 2), "◇"},
        SpotCase{QDate(2011, 1, 3), ""}, SpotCase{QDate(2011, 2, 11), "建国記念日"},
        SpotCase{QDate(2012, 1, 1), "元日"}, SpotCase{QDate(2012, 1, 2), "振替休日"},
        SpotCase{QDate(2016, 3, 20), "春分の日"}, SpotCase{QDate(2016, 3, 21), "振替休日"},
        SpotCase{QDate(2019, 4, 28), "◇"}, SpotCase{QDate(2019, 4, 29), "昭和の日"},
        SpotCase{QDate(2019, 4, 30), "天皇陛下譲位"}, SpotCase{QDate(2019, 5, 1), "新天皇即位"},
        SpotCase{QDate(2019, 5, 2), "国民の休日"}, SpotCase{QDate(2019, 5, 3), "憲法記念日"},
        SpotCase{QDate(2019, 5, 4), "みどりの日"}, SpotCase{QDate(2019, 5, 5), "こどもの日"},
        SpotCase{QDate(2019, 5, 6), "振替休日"}, SpotCase{QDate(2019, 10, 22), "即位の日"},
        SpotCase{QDate(2019, 10, 14), "体育の日"}, SpotCase{QDate(2019, 2, 23), ""},
        SpotCase{QDate(2019, 12, 23), ""}, SpotCase{QDate(2018, 12, 23), "天皇誕生日"},
        SpotCase{QDate(2020, 2, 23), "天皇誕生日"}, SpotCase{QDate(2020, 2, 24), "振替休日"},
        SpotCase{QDate(2020, 5, 6), "振替休日"}, SpotCase{QDate(2014, 5, 6), "振替休日"},
        SpotCase{QDate(2020, 7, 23), "海の日"}, SpotCase{QDate(2020, 7, 24), "スポーツの日"},
        SpotCase{QDate(2020, 8, 10), "山の日"}, SpotCase{QDate(2020, 8, 11), ""},
        SpotCase{QDate(2020, 10, 12), ""}, SpotCase{QDate(2021, 7, 22), "海の日"},
        SpotCase{QDate(2021, 7, 23), "スポーツの日開会式"},
        SpotCase{QDate(2021, 8, 8), "山の日閉会式"}, SpotCase{QDate(2021, 8, 9), "振替休日"},
        SpotCase{QDate(2021, 8, 11), ""}, SpotCase{QDate(2021, 10, 11), ""},
        SpotCase{QDate(2012, 12, 23), "天皇誕生日"}, SpotCase{QDate(2012, 12, 24), "振替休日"},
        SpotCase{QDate(2012, 12, 30), "◇"}, SpotCase{QDate(2013, 9, 23), "秋分の日"},
        SpotCase{QDate(2015, 9, 21), "敬老の日"}, SpotCase{QDate(2015, 9, 22), "国民の休日"},
        SpotCase{QDate(2015, 9, 23), "秋分の日"}, SpotCase{QDate(2015, 11, 22), "◇"},
        SpotCase{QDate(2015, 11, 23), "勤労感謝の日"}, SpotCase{QDate(2032, 11, 2), ""},
        SpotCase{QDate(2032, 11, 3), "文化の日"}, SpotCase{QDate(2024, 8, 11), "山の日"},
        SpotCase{QDate(2024, 8, 12), "振替休日"}, SpotCase{QDate(2025, 2, 23), "天皇誕生日"},
        SpotCase{QDate(2025, 2, 24), "振替休日"}, SpotCase{QDate(2015, 8, 11), ""},
        SpotCase{QDate(2016, 8, 11), "山の日"}, SpotCase{QDate(2035, 3, 21), "春分の日"},
        SpotCase{QDate(2035, 9, 24), "振替休日"}, SpotCase{QDate(2013, 8, 11), ""},
        SpotCase{QDate(2019, 1, 27), ""}, SpotCase{QDate(2020, 7, 26), ""},
        SpotCase{QDate(2029, 12, 23), ""}, SpotCase{QDate(2018, 11, 10), "◇"},
        SpotCase{QDate(2019, 1, 30), "◇"}, SpotCase{QDate(2010, 1, 1), ""},
        SpotCase{QDate(2036, 1, 1), ""}),
    [](const auto& info) { return "d" + info.param.date.toString("yyyyMMdd").toStdString(); });

TEST(BuiltInHolidays, LoadWritesLayerOneOfListedDatesOnly) {
  TestProgram program;
  HolidayTable& t = program.State().holidays;
  // Three texts from before the load: one in the company layer, one on an unlisted date and one on
  // a listed date. Only the last may be replaced.
  t.Set(2011, 1, 1, kCompany, "会社");
  t.Set(2011, 1, 3, kNational, "前から");
  t.Set(2011, 1, 1, kNational, "上書きされる");
  LoadBuiltInHolidays(program.State());
  // The name arrives without the ◇; this load copies the list as it is.
  EXPECT_EQ(t.Get(2011, 1, 1, kNational), "元日");
  EXPECT_EQ(t.Get(2011, 1, 2, kNational), "◇");
  EXPECT_EQ(t.Get(2011, 1, 1, kCompany), "会社");
  EXPECT_EQ(t.Get(2011, 1, 3, kNational), "前から");
  EXPECT_EQ(t.Get(2011, 1, 2, kCompany), "");
  // 2010/1/3 and 2036/1/6 are Sundays, which would normally carry a ◇, so the empty cells show
  // that the table's outer years are left out.
  EXPECT_EQ(t.Get(2010, 1, 3, kNational), "") << "2010 gets nothing";
  EXPECT_EQ(t.Get(2036, 1, 6, kNational), "") << "2036 gets nothing";
}

TEST(MarkedHolidayText, PutsTheMarkInFrontOfNames) {
  EXPECT_EQ(MarkedHolidayText(""), "");
  EXPECT_EQ(MarkedHolidayText("◇"), "◇");
  EXPECT_EQ(MarkedHolidayText("元日"), "◇元日");
  // A mark that is already there is not noticed, so the function must be applied once, to a bare
  // name.
  EXPECT_EQ(MarkedHolidayText("◇元日"), "◇◇元日");
}

// ---------------------------------------------------------------- the holiday file

class HolidayFileTest : public ::testing::Test {
 protected:
  SharedState& S() { return program_.State(); }
  QString Path() { return HolidayFilePath(S()); }
  // A first start: loads the file, which the test expects to be missing.
  void FirstStart(TestProgram& program) {
    // Takes the program as an argument, since some tests start a second one to compare with the
    // fixture's own.
    LoadHolidayFile(program.State());
    ASSERT_EQ(program.Messages().Boxes().size(), 1u);
    program.Messages().ClearBoxes();
  }
  // The bytes of a first start's file, made once per test program.
  static const QByteArray& DefaultFile() {
    // The lambda runs at the first call only. Its test program ends with it, and the bytes stay
    // for the tests that follow in the same process.
    static const QByteArray bytes = [] {
      TestProgram program;
      LoadHolidayFile(program.State());
      return Slurp(HolidayFilePath(program.State()));
    }();
    return bytes;
  }
  // The report shown for bad lines, if exactly one box was shown.
  const RecordedBox* OnlyBox() {
    // Returns null after a failed count, so callers assert on the pointer before they read the
    // box.
    const auto& boxes = program_.Messages().Boxes();
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.size() == 1 ? &boxes.front() : nullptr;
  }

  TestProgram program_;
};

TEST_F(HolidayFileTest, FirstStartShowsNoticeAndWritesDefaultFile) {
  ASSERT_FALSE(QFileInfo::exists(S().DataCabinet()));
  // A wrong count from before, which the load has to replace and not add to.
  S().HolidayLineCount = 77;
  LoadHolidayFile(S());

  const RecordedBox* box = OnlyBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->title, "休日データの初期化");
  EXPECT_EQ(box->icon, MsgIcon::Question);
  EXPECT_EQ(box->buttons, MsgButtons::Ok);
  EXPECT_EQ(box->timeoutMs, 3000);
  EXPECT_EQ(box->text,
            "休日データにアクセス出来ません。\r  \rデフォルトのデータを読み込みます。\r  \r");

  EXPECT_TRUE(QFileInfo(S().DataCabinet()).isDir());
  EXPECT_EQ(S().HolidayLineCount, 9131);
  const QByteArray bytes = Slurp(Path());
  const QList<QByteArray> lines = LinesOf(bytes);
  ASSERT_EQ(lines.size(), 9131);
  // The expected bytes are spelled out, so the check does not lean on the program's own encoder.
  // In this form the numbers are bare and the two texts quoted.
  EXPECT_EQ(lines[0],
            QByteArray("2011,1,1,\"\x81\x9e\x8c\xb3\x93\xfa\",\"\x81\x9e\x8c\xb3\x93\xfa\"\r\n"));
  EXPECT_EQ(lines[1], QByteArray("2011,1,2,\"\x81\x9e\",\"\x81\x9e\"\r\n"));
  EXPECT_EQ(lines[2], QByteArray("2011,1,3,\"\",\"\"\r\n"));
  EXPECT_EQ(lines.last(), QByteArray("2035,12,31,\"\",\"\"\r\n"));
  EXPECT_EQ(bytes.count("\r\n"), 9131) << "every line ends with CR LF, and only there";
  // DefaultFile comes from another test program, so equal bytes mean that the default file does
  // not depend on the state before the load, here the count of 77.
  EXPECT_EQ(bytes, DefaultFile());
}

TEST_F(HolidayFileTest, DefaultFileHoldsEachExistingDateOnceInDateOrder) {
  std::set<int> leapYears;
  QDate expected(2011, 1, 1);
  for (const QByteArray& raw : LinesOf(DefaultFile())) {
    // trimmed takes off the CR LF. Splitting at each comma is enough because no default text
    // contains one; the check for five fields would catch it.
    const QList<QByteArray> f = raw.trimmed().split(',');
    ASSERT_EQ(f.size(), 5);
    const QDate date(f[0].toInt(), f[1].toInt(), f[2].toInt());
    ASSERT_EQ(date, expected) << raw.toStdString();
    expected = expected.addDays(1);
    if (date.month() == 2 && date.day() == 29) leapYears.insert(date.year());
  }
  // expected is moved on after each line, so after 2035/12/31 it stands one day past the end. A
  // file cut short would leave it earlier.
  EXPECT_EQ(expected, QDate(2036, 1, 1));
  EXPECT_EQ(leapYears, (std::set<int>{2012, 2016, 2020, 2024, 2028, 2032}));
}

TEST_F(HolidayFileTest, FirstStartFillsBothLayersWithTheDefaultTexts) {
  FirstStart(program_);
  const auto& list = BuiltInHolidayList();
  const HolidayTable& t = S().holidays;
  for (QDate d(2011, 1, 1); d <= QDate(2035, 12, 31); d = d.addDays(1)) {
    const auto it = list.find(d);
    // The same text is expected in both layers: on a first start the company has exactly the
    // national days off.
    const QString expected = it == list.end() ? QString() : MarkedHolidayText(it->second);
    ASSERT_EQ(t.Get(d.year(), d.month(), d.day(), kNational), expected)
        << d.toString().toStdString();
    ASSERT_EQ(t.Get(d.year(), d.month(), d.day(), kCompany), expected)
        << d.toString().toStdString();
  }
  EXPECT_EQ(t.Get(2011, 1, 1, kCompany), "◇元日");
  EXPECT_EQ(t.Get(2011, 1, 9, kCompany), "◇");
  EXPECT_EQ(t.Get(2010, 12, 31, kNational), "");
  EXPECT_EQ(t.Get(2036, 1, 1, kCompany), "");
}

TEST_F(HolidayFileTest, SecondStartShowsNothingAndLeavesTheFileAlone) {
  FirstStart(program_);
  const QDateTime old(QDate(2020, 1, 1), QTime(0, 0));
  {
    // The block closes the file before the load below opens it. The old time lets the test see a
    // rewrite even if the bytes came out the same.
    QFile f(Path());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
  }
  // The file has no line for 2010, so this text must survive, while the text for 2011/1/1 is
  // replaced by the line of that date.
  S().holidays.Set(2010, 5, 5, kCompany, "ファイルにない日");
  S().holidays.Set(2011, 1, 1, kCompany, "上書きされる");
  S().HolidayLineCount = 0;

  LoadHolidayFile(S());
  EXPECT_TRUE(program_.Messages().Boxes().empty());
  EXPECT_EQ(Slurp(Path()), DefaultFile());
  EXPECT_EQ(QFileInfo(Path()).lastModified(), old);
  EXPECT_EQ(S().HolidayLineCount, 9131);
  EXPECT_EQ(S().holidays.Get(2011, 1, 1, kCompany), "◇元日");
  EXPECT_EQ(S().holidays.Get(2010, 5, 5, kCompany), "ファイルにない日")
      << "the table is not cleared";
}

TEST_F(HolidayFileTest, VanishedFileIsCreatedAgainWithDefaultCompanyDays) {
  FirstStart(program_);
  // Set in memory only. With the file gone, the default texts must overwrite it, and as 2011/1/4
  // is a working day its default is empty.
  S().holidays.Set(2011, 1, 4, kCompany, "◇会社休日");
  ASSERT_TRUE(QFile::remove(Path()));
  // Also asserts that the notice appears again, as on the very first start.
  FirstStart(program_);
  EXPECT_EQ(S().holidays.Get(2011, 1, 4, kCompany), "");
  EXPECT_EQ(Slurp(Path()), DefaultFile());
}

TEST_F(HolidayFileTest, PanelFormInAnyOrderReadsLikeTheFirstStartForm) {
  TestProgram first;
  FirstStart(first);

  std::vector<HolidayFileRow> rows;
  for (QDate d(2011, 1, 1); d <= QDate(2035, 12, 31); d = d.addDays(1)) {
    const HolidayTable& t = first.State().holidays;
    rows.push_back({d.year(), d.month(), d.day(), t.Get(d.year(), d.month(), d.day(), kNational),
                    t.Get(d.year(), d.month(), d.day(), kCompany)});
  }
  // Turns the date order round, so that the reload proves that the loader goes by the date in each
  // line and not by its position.
  std::reverse(rows.begin(), rows.end());
  // Nothing has been loaded in this program so far, so the folder does not exist and is made
  // before the save.
  QDir().mkpath(S().DataCabinet());
  SaveHolidayFile(S(), rows);

  const QList<QByteArray> lines = LinesOf(Slurp(Path()));
  ASSERT_EQ(lines.size(), 9131);
  // The last line is the earliest date because rows are written in the order given. All five
  // fields are quoted, unlike in the default file.
  EXPECT_EQ(
      lines.last(),
      QByteArray(
          "\"2011\",\"1\",\"1\",\"\x81\x9e\x8c\xb3\x93\xfa\",\"\x81\x9e\x8c\xb3\x93\xfa\"\r\n"));
  EXPECT_EQ(lines.first(), QByteArray("\"2035\",\"12\",\"31\",\"\",\"\"\r\n"));

  LoadHolidayFile(S());
  EXPECT_TRUE(program_.Messages().Boxes().empty());
  EXPECT_EQ(S().HolidayLineCount, 9131);
  // This table was empty until the load, so equality with the first program's table shows that no
  // text was lost or altered on the way through the file.
  EXPECT_TRUE(S().holidays == first.State().holidays);
}

TEST_F(HolidayFileTest, ShuffledLinesGiveTheSameTable) {
  TestProgram first;
  FirstStart(first);
  QList<QByteArray> lines = LinesOf(DefaultFile());
  // A fixed seed keeps the order the same from run to run, so that a failure can be repeated.
  std::shuffle(lines.begin(), lines.end(), std::mt19937(20250101));
  Spit(Path(), lines.join());

  LoadHolidayFile(S());
  EXPECT_TRUE(program_.Messages().Boxes().empty());
  EXPECT_EQ(S().HolidayLineCount, 9131);
  EXPECT_TRUE(S().holidays == first.State().holidays);
}

TEST_F(HolidayFileTest, SaveRefusesATextTheFormatCannotHoldAndKeepsTheFile) {
  FirstStart(program_);
  // The format has no way to write a double quote inside a quoted text, so the save throws instead
  // of writing a line that could not be read back.
  EXPECT_THROW(SaveHolidayFile(S(), {{2011, 1, 4, "", "◇\"創立記念日\""}}), RunTimeError);
  EXPECT_EQ(Slurp(Path()), DefaultFile());
  // Hidden files are listed too, so a temporary file left by the failed save would show.
  EXPECT_EQ(QDir(S().DataCabinet()).entryList(QDir::Files | QDir::Hidden),
            QStringList({"休日.csv"}));
}

struct BadLineCase {
  const char* name;
  QByteArray line;
  int number;
};

void PrintTo(const BadLineCase& c, std::ostream* os) {
  *os << c.line.toStdString();
}

// The base fixture is a plain test, so the parameter comes in through WithParamInterface, which
// adds GetParam.
class HolidayBadLineTest : public HolidayFileTest,
                           public ::testing::WithParamInterface<BadLineCase> {};

TEST_P(HolidayBadLineTest, IsReportedOnceAndTheOthersAreRead) {
  const BadLineCase& c = GetParam();
  Spit(Path(), "2011,1,1,\"\x81\x9e\",\"\x81\x9e\"\r\n" + c.line +
                   "\r\n\"2035\",\"12\",\"31\",\"a\",\"b\"\r\n");
  program_.Messages().Answer(MsgResult::Ok);
  LoadHolidayFile(S());

  const RecordedBox* box = OnlyBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->title, "エラー発生表示");
  ASSERT_GE(box->lines.size(), 4);
  EXPECT_EQ(box->lines[1], "エラーの場所： " + kLoadHolidayFileLocation);
  EXPECT_EQ(box->lines[2], "　エラー番号： " + QString::number(c.number));
  // The error's own words, then where it lies.
  EXPECT_TRUE(box->lines[3].startsWith("　エラー内容： " + RunTimeErrorText(c.number) +
                                       " 休日.csv 2 行目: "))
      << box->lines[3].toStdString();
  EXPECT_FALSE(box->lines[3].contains("ほかに")) << box->lines[3].toStdString();

  EXPECT_EQ(S().HolidayLineCount, 2);
  EXPECT_EQ(S().holidays.Get(2011, 1, 1, kNational), "◇");
  EXPECT_EQ(S().holidays.Get(2035, 12, 31, kCompany), "b");
  EXPECT_EQ(S().holidays.Get(2011, 1, 2, kNational), "") << "nothing of the bad line is stored";
  EXPECT_EQ(S().holidays.Get(2011, 1, 2, kCompany), "");
}

// The number depends on the kind of damage: a subscript error for a date outside the table, a type
// mismatch for a field that is no number or has text it should not have, and 62 for a line that
// ends before its five fields are complete.
INSTANTIATE_TEST_SUITE_P(
    Lines, HolidayBadLineTest,
    ::testing::Values(BadLineCase{"Year2037", "2037,1,2,\"x\",\"y\"", errnum::kSubscript},
                      BadLineCase{"Month13", "2011,13,2,\"x\",\"y\"", errnum::kSubscript},
                      BadLineCase{"Day32", "\"2011\",\"1\",\"32\",\"x\",\"y\"", errnum::kSubscript},
                      BadLineCase{"NoNumber", "2011,1,zwei,\"x\",\"y\"", errnum::kTypeMismatch},
                      BadLineCase{"EmptyYear", ",1,2,\"x\",\"y\"", errnum::kTypeMismatch},
                      BadLineCase{"TooFewFields", "2011,1,2,\"x\"", 62},
                      BadLineCase{"QuoteInsideText", "2011,1,2,\"x,\"y", errnum::kTypeMismatch},
                      BadLineCase{"QuoteLeftOpen", "2011,1,2,\"x\",\"y", 62},
                      BadLineCase{"TooManyFields", "2011,1,2,\"x\",\"y\",\"z\"",
                                  errnum::kTypeMismatch}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HolidayFileTest, ManyBadLinesGiveOneReportWithTheirCount) {
  Spit(Path(),
       "2011,1,1,\"a\",\"a\"\r\n"
       "2037,1,1,\"\",\"\"\r\n"
       "2011,1,2,\"b\",\"b\"\r\n"
       "2011,13,1,\"\",\"\"\r\n"
       "x,1,1,\"\",\"\"\r\n"
       "2011,1,3,\"c\",\"c\"\r\n");
  program_.Messages().Answer(MsgResult::Ok);
  LoadHolidayFile(S());
  const RecordedBox* box = OnlyBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->lines[3].contains("休日.csv 2 行目")) << box->lines[3].toStdString();
  EXPECT_TRUE(box->lines[3].contains("ほかに 2 行を読み飛ばしました"))
      << box->lines[3].toStdString();
  EXPECT_EQ(S().HolidayLineCount, 3);
  EXPECT_EQ(S().holidays.Get(2011, 1, 3, kCompany), "c");
}

TEST_F(HolidayFileTest, TruncatedFileKeepsTheLinesBeforeTheCut) {
  const QByteArray& full = DefaultFile();
  // Cut in the middle of the 5,000th line.
  qsizetype at = 0;
  for (int k = 0; k < 4999; ++k) at = full.indexOf('\n', at) + 1;
  const qsizetype cut = full.indexOf('"', at) + 2;
  Spit(Path(), full.left(cut));
  program_.Messages().Answer(MsgResult::Ok);
  LoadHolidayFile(S());
  const RecordedBox* box = OnlyBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->lines[3].contains("休日.csv 5000 行目")) << box->lines[3].toStdString();
  EXPECT_EQ(S().HolidayLineCount, 4999);
  // Line 5,000 is Sunday 2024/09/08: the Sunday before it is read, the day itself is not.
  EXPECT_EQ(QDate(2011, 1, 1).addDays(4999), QDate(2024, 9, 8));
  EXPECT_EQ(S().holidays.Get(2024, 9, 1, kCompany), "◇");
  EXPECT_EQ(S().holidays.Get(2024, 9, 8, kNational), "");
  EXPECT_EQ(Slurp(Path()), full.left(cut)) << "a damaged file is not rewritten";
}

TEST_F(HolidayFileTest, EmptyFileReadsNothingAndStaysEmpty) {
  Spit(Path(), {});
  S().holidays.Set(2011, 1, 1, kNational, "前から");
  // The count is reset to 0 even though no line is read, while the text in the table stays.
  S().HolidayLineCount = 9131;
  LoadHolidayFile(S());
  EXPECT_TRUE(program_.Messages().Boxes().empty());
  EXPECT_EQ(S().HolidayLineCount, 0);
  EXPECT_EQ(S().holidays.Get(2011, 1, 1, kNational), "前から");
  // An empty file still counts as a file: the notice and the default data are for a missing one
  // only.
  EXPECT_TRUE(QFileInfo(Path()).isFile());
  EXPECT_EQ(QFileInfo(Path()).size(), 0);
}

TEST_F(HolidayFileTest, BlankLinesAndImpossibleDatesAreReadSilently) {
  // Blank lines are skipped without being counted, which leaves two. 30 February is within the
  // bounds of each index and gets stored, blanks around the fields are dropped, and the last line
  // ends with a line feed alone.
  Spit(Path(),
       "\r\n"
       "2011,2,30,\"x\",\"y\"\r\n"
       "   \r\n"
       " 2011 , 1 , 4 ,\"a\" , \"b\"\n");
  LoadHolidayFile(S());
  EXPECT_TRUE(program_.Messages().Boxes().empty());
  EXPECT_EQ(S().HolidayLineCount, 2);
  EXPECT_EQ(S().holidays.Get(2011, 2, 30, kCompany), "y");
  EXPECT_EQ(S().holidays.Get(2011, 1, 4, kNational), "a");
  EXPECT_EQ(S().holidays.Get(2011, 1, 4, kCompany), "b");
}

}  // namespace
