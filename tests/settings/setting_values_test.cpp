#include "settings/setting_values.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "core/csv_file.h"
#include "core/shared_state.h"
#include "platform/cp932.h"
#include "platform/units.h"
#include "platform/widget_style.h"
#include "settings/settings_screen.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace {

// Compared with a complete line of the error report, so the spacing around the colon has to match
// as well.
const QString kLoadLocation = QStringLiteral("Load各種設定 :  4715");

// The settings file a first start writes, as it must be written.
const char* const kDefaultLines[kSettingRowCount] = {
    R"("始業時間を入力します。　デフォルト [9:00]","9:00")",
    R"("終業時間を入力します。　デフォルト [18:00]","18:00")",
    R"("労働時間/日を入力します。　デフォルト [8:00]","8:00")",
    R"("この時間以降は普通残業になります。 [18:00]","18:00")",
    R"("この時間までは普通残業になります。 [22:00]","22:00")",
    R"("この時間以降は深夜残業になります。 [22:00]","22:00")",
    R"("この時間までは深夜残業になります。 [24:00]","24:00")",
    R"x("(このシステムは日にちが変わる登録は出来ません)","")x",
    R"("昼休み開始  [12:00]","12:00")",
    R"("昼休み終了  [13:00]","13:00")",
    R"("コアタイムがある場合開始時刻  [10:00]","10:00")",
    R"("コアタイムがある場合終了時刻  [16:00]","16:00")",
    R"("登録画面をポップアップする時間を分で入力　 60以上はポップアップしない  [45]","45")",
    R"("例　20日の場合5月21日から6月20日までを6月度として集計します。 [20]","20")",
    R"("デフォルトの表示項目　1:全項目表示　2:項目表示2 ～5:項目表示5  [2]","2")",
    R"("1:現在時刻を開始時刻 2:前回保存時の終了時刻      [1]","2")",
    R"("ユーザーデータの削除 0:無効 1:有効 [0]　起動時は常に0","0")",
};

// Entry 0 belongs to row 1. Row 8 has no name, which is why its entry is empty.
const char* const kNames[kSettingRowCount] = {
    "始業時間",           "終業時間",    "労働時間",       "時間外1開始",
    "時間外1終了",        "時間外2開始", "時間外2終了",    "",
    "昼休開始",           "昼休終了",    "コアタイム開始", "コアタイム終了",
    "ポップアップ時間",   "締め日",      "表示項目",       "起動時の開始時刻",
    "ユーザーデータ削除",
};

QByteArray DefaultFileBytes() {
  QByteArray bytes;
  for (const char* line : kDefaultLines) bytes += cp932::Encode(QString::fromUtf8(line)) + "\r\n";
  return bytes;
}

// A file of `lines` (UTF-8 here, CP932 on disk), each ended by CR LF.
QByteArray FileOf(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += cp932::Encode(line) + "\r\n";
  return bytes;
}

// `row` counts from 1, so row 17 replaces element 16; it must lie between 1 and kSettingRowCount.
QStringList DefaultLinesWith(int row, const QString& line) {
  QStringList lines;
  for (const char* l : kDefaultLines) lines << QString::fromUtf8(l);
  lines[row - 1] = line;
  return lines;
}

class SettingValuesTest : public ::testing::Test {
 protected:
  SettingValuesTest() : screen(program.State()) {
    // The operations and rows are set up here, but nothing is loaded. Each test decides first
    // whether a settings file exists, because that decides which path Load各種設定 takes.
    InstallSettingsOperations(state(), screen);
    SetupSettingRows(state(), screen);
  }

  SharedState& state() { return program.State(); }
  // Index 0 of Text1 is a spare box, so `i` is the row number itself, unlike the arrays of
  // expected texts above, which start at row 1.
  QString Box(int i) { return screen.Frame3->Text1[std::size_t(i)]->text(); }
  void SetBox(int i, const QString& text) { screen.Frame3->Text1[std::size_t(i)]->setText(text); }
  QString FilePath() { return SettingsFilePath(state()); }
  // Counts only error boxes that carry this location, so a report from another place does not pass
  // for the expected one.
  int ErrorReports(const QString& location) {
    int n = 0;
    for (const RecordedBox& box : program.Messages().Boxes()) {
      if (box.title == QStringLiteral("エラー発生表示") &&
          box.lines.contains(QStringLiteral("エラーの場所： ") + location)) {
        ++n;
      }
    }
    return n;
  }

  // Must be declared before `screen`: the screen is constructed from program.State(), and members
  // are destroyed in reverse order, so the state outlives the screen that uses it.
  TestProgram program;
  Form4 screen;
};

TEST_F(SettingValuesTest, DefaultsAreWrittenByteForByte) {
  Show各種設定(state(), screen, SettingDefaults::kFirstStart);
  ASSERT_TRUE(Save各種設定(state(), screen));
  const QByteArray bytes = ReadAll(FilePath());

  // Line 1 pinned to its code page 932 bytes, full-width space included.
  const QByteArray line1(
      "\x22\x8E\x6E\x8B\xC6\x8E\x9E\x8A\xD4\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xDC\x82\xB7\x81\x42"
      "\x81\x40\x83\x66\x83\x74\x83\x48\x83\x8B\x83\x67\x20\x5B\x39\x3A\x30\x30\x5D\x22\x2C\x22\x39"
      "\x3A\x30\x30\x22\x0D\x0A");
  EXPECT_TRUE(bytes.startsWith(line1));
  EXPECT_EQ(bytes, DefaultFileBytes());
  EXPECT_EQ(bytes.count("\r\n"), kSettingRowCount);
  EXPECT_EQ(bytes.count('\n'), kSettingRowCount);
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

TEST_F(SettingValuesTest, RowsCarryTheirNamesDescriptionsAndNumbers) {
  for (int i = 1; i <= kSettingRowCount; ++i) {
    SCOPED_TRACE(i);
    const std::size_t k = std::size_t(i);
    EXPECT_EQ(screen.Frame3->Label11[k]->text(), QString::fromUtf8(kNames[i - 1]));
    EXPECT_EQ(screen.Frame3->Label13[k]->text(), QString::asprintf("%02d", i));
    // The description is the first field of the row's default line.
    const QString line = QString::fromUtf8(kDefaultLines[i - 1]);
    // Skips the opening quote and stops before the separator. For a line "ab","c" the separator
    // starts at 3, so mid(1, 2) gives ab.
    EXPECT_EQ(screen.Frame3->Label12[k]->text(),
              line.mid(1, line.indexOf(QStringLiteral("\",\"")) - 1));
  }
}

// With no settings file present, loading creates the sample user, writes the default file and
// fills the boxes. The flags are taken inside LoadEntryList, because the file and the project
// table have to be ready at the moment the entry list is loaded, not merely by the end.
TEST_F(SettingValuesTest, FirstStartGeneratesSampleDataAndSavesTheDefaults) {
  SharedState& s = state();
  s.DisplaySetChoice = "old";
  int entryListLoads = 0;
  bool fileExistedAtEntryListLoad = false;
  bool tablesLoadedAtEntryListLoad = false;
  s.ops.LoadEntryList = [&] {
    ++entryListLoads;
    fileExistedAtEntryListLoad = QFileInfo::exists(FilePath());
    // The size is tested first, since indexing element 1 of a shorter list would be out of range.
    tablesLoadedAtEntryListLoad =
        s.keywords.ProjectList.size() > 1 && !s.keywords.ProjectList[1].isEmpty();
  };
  // Enabled beforehand, so that finding it disabled later shows that loading did it.
  screen.Command15[7]->setEnabled(true);

  Load各種設定(s, screen);

  EXPECT_EQ(s.CurrentUserName, QStringLiteral("SAMPLE太郎"));
  EXPECT_TRUE(QFileInfo::exists(s.ProgramFolder() + "SAMPLE_Data/Main_Data/SAMPLE太郎.dat"));
  EXPECT_EQ(entryListLoads, 1);
  EXPECT_TRUE(fileExistedAtEntryListLoad);
  EXPECT_TRUE(tablesLoadedAtEntryListLoad);
  EXPECT_EQ(ReadAll(FilePath()), DefaultFileBytes());

  for (int i = 1; i <= kSettingRowCount; ++i) {
    SCOPED_TRACE(i);
    const QString line = QString::fromUtf8(kDefaultLines[i - 1]);
    // Takes what follows the last separator and drops the closing quote: the first line gives
    // 9:00. In row 8 only the closing quote is left after the separator, so the value becomes
    // empty.
    const QString value = line.mid(line.lastIndexOf(QStringLiteral("\",\"")) + 3).chopped(1);
    EXPECT_EQ(Box(i), value);
  }
  EXPECT_EQ(Box(16), "2");
  EXPECT_EQ(Box(17), "0");
  EXPECT_FALSE(screen.Command15[7]->isEnabled());
  EXPECT_EQ(s.DailyWorkingHours, "8:00");
  EXPECT_EQ(s.DisplaySetChoice, "2");
  EXPECT_EQ(s.StartTimeMode, "2");

  // Only the self-closing notice of the sample data.
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  // A positive timeout means the notice closes by itself, so no answer had to be queued for it.
  EXPECT_GT(program.Messages().Boxes()[0].timeoutMs, 0);
}

// 設定値をデフォルトに戻す promises the values in [ ] at the end of each description; a first
// start writes the same values but starts 起動時の開始時刻 at 2.
TEST_F(SettingValuesTest,
       TheDefaultsButtonPutsTheBracketedValuesAndDiffersFromTheFirstStartInOneRow) {
  // Replaced by an empty function, as the entry list plays no part here. The load itself is still
  // needed: it writes the first-start file that is compared with the saved one below.
  state().ops.LoadEntryList = [] {};
  int startups = 0;
  state().ops.StartupInit = [&] { ++startups; };
  Load各種設定(state(), screen);
  const std::vector<CsvLine> firstStart = ReadCsvFile(FilePath(), 2);
  ASSERT_EQ(firstStart.size(), std::size_t(kSettingRowCount));
  // Drops the sample data notice, so that the three boxes counted at the end come from the two
  // button clicks alone.
  program.Messages().ClearBoxes();

  // Makes the reset visible: row 13, for example, must go from 1 to 45. Rows 8 and 16 already hold
  // the values the button will put there.
  for (int i = 1; i <= kSettingRowCount; ++i) SetBox(i, i == 8 ? "" : "1");
  // Answers are used in the order queued: Yes and Ok belong to the reset by Command11, and the
  // later Yes to the save by Command25. That save must run StartupInit exactly once.
  program.Messages().Answer(MsgResult::Yes);
  program.Messages().Answer(MsgResult::Ok);
  screen.Frame3->Command11->click();
  program.Messages().Answer(MsgResult::Yes);
  screen.Frame3->Command25->click();
  EXPECT_EQ(startups, 1);
  const std::vector<CsvLine> saved = ReadCsvFile(FilePath(), 2);
  ASSERT_EQ(saved.size(), std::size_t(kSettingRowCount));

  const struct {
    const char* button;
    const char* firstStart;
  } rows[kSettingRowCount] = {
      {"9:00", "9:00"},   {"18:00", "18:00"}, {"8:00", "8:00"},   {"18:00", "18:00"},
      {"22:00", "22:00"}, {"22:00", "22:00"}, {"24:00", "24:00"}, {"", ""},
      {"12:00", "12:00"}, {"13:00", "13:00"}, {"10:00", "10:00"}, {"16:00", "16:00"},
      {"45", "45"},       {"20", "20"},       {"2", "2"},         {"1", "2"},
      {"0", "0"},
  };
  // Matches the last bracket pair, since no further [ may follow it. In row 17 text comes after
  // the pair, and the captured value is still 0.
  const QRegularExpression bracketed(QStringLiteral(R"(\[([^\]]*)\][^\[]*$)"));
  for (int i = 1; i <= kSettingRowCount; ++i) {
    SCOPED_TRACE(i);
    const CsvLine& line = saved[std::size_t(i - 1)];
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.fields[1], QString::fromUtf8(rows[i - 1].button));
    EXPECT_EQ(firstStart[std::size_t(i - 1)].fields[1], QString::fromUtf8(rows[i - 1].firstStart));
    // What the description names in its last [ ] (row 8 names nothing).
    const QRegularExpressionMatch match = bracketed.match(line.fields[0]);
    EXPECT_EQ(line.fields[1], match.hasMatch() ? match.captured(1) : QString());
  }
  ASSERT_EQ(program.Messages().Boxes().size(), 3u);
  EXPECT_TRUE(program.Messages().Boxes()[0].text.contains(
      QStringLiteral("全データを右の[ ] で囲まれた設定値に変更します。")));
}

// Loading sets the box to 0 and disables the delete button whatever row 17 of the file says. The
// file itself keeps its 1, because loading does not write back.
TEST_F(SettingValuesTest, AnArmedSwitchInTheFileIsDisarmedOnLoading) {
  const QByteArray file = FileOf(DefaultLinesWith(
      17, QStringLiteral(R"("ユーザーデータの削除 0:無効 1:有効 [0]　起動時は常に0","1")")));
  WriteAll(FilePath(), file);
  screen.Command15[7]->setEnabled(true);

  Load各種設定(state(), screen);

  EXPECT_EQ(Box(17), "0");
  EXPECT_FALSE(screen.Command15[7]->isEnabled());
  EXPECT_EQ(ReadAll(FilePath()), file);
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

// The trailing space in "7:30 " must reach both the box and the copy. The shortened description in
// the file does no harm, as the row is found by its position.
TEST_F(SettingValuesTest, ValuesAreReadAsQuotedWithTheirSpaces) {
  WriteAll(FilePath(), FileOf(DefaultLinesWith(3, QStringLiteral(R"("労働時間/日","7:30 ")"))));
  Load各種設定(state(), screen);
  EXPECT_EQ(Box(3), "7:30 ");
  EXPECT_EQ(state().DailyWorkingHours, "7:30 ");
  EXPECT_EQ(Box(1), "9:00");
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

// The copies change on loading, not on typing: after the edits DailyWorkingHours still holds 8:00
// and DisplaySetChoice 2, while the boxes hold 6:00 and 4.
TEST_F(SettingValuesTest, CopiesKeepTheValueLoadedLast) {
  WriteAll(FilePath(), DefaultFileBytes());
  Load各種設定(state(), screen);
  SetBox(3, "6:00");
  SetBox(15, "4");
  EXPECT_EQ(state().DailyWorkingHours, "8:00");
  EXPECT_EQ(state().DisplaySetChoice, "2");
  // The live value is the box.
  EXPECT_EQ(state().SettingValue(15), "4");
}

// A damaged file: reported once with the loader's location, the good lines read, the boxes of
// bad or missing lines keep what they had, the file is not rewritten, the switch is disarmed.
struct DamagedCase {
  const char* name;
  int lineCount;   // lines of the default file kept
  int brokenLine;  // 0: none; else replaced by a line with an unterminated quote
};

class DamagedSettingsFile : public SettingValuesTest,
                            public ::testing::WithParamInterface<DamagedCase> {};

// Boxes and copies are given recognisable old values first, so that each one shows whether it came
// from the file (file5) or was left alone (kept5).
TEST_P(DamagedSettingsFile, IsReportedOnceAndNothingIsOverwritten) {
  const DamagedCase& c = GetParam();
  QStringList lines = DefaultLinesWith(1, QString::fromUtf8(kDefaultLines[0]));
  // Distinct values, so that every box shows whether its line was read.
  for (int i = 1; i <= kSettingRowCount; ++i) {
    lines[i - 1] = QStringLiteral(R"("d%1","file%1")").arg(i);
  }
  // The line is broken before the list is cut, so the index is valid whatever lineCount is.
  if (c.brokenLine > 0) lines[c.brokenLine - 1] = QStringLiteral(R"("d","file)");
  // A count of 0 leaves a file of zero bytes. It still exists, so it must be reported as damaged
  // and not be treated as a first start, which would write the defaults.
  lines = lines.mid(0, c.lineCount);
  const QByteArray file = FileOf(lines);
  WriteAll(FilePath(), file);

  for (int i = 1; i <= kSettingRowCount; ++i) SetBox(i, QStringLiteral("kept%1").arg(i));
  SetBox(17, "1");
  screen.Command15[7]->setEnabled(true);
  state().DailyWorkingHours = "old3";
  state().DisplaySetChoice = "old15";
  state().StartTimeMode = "old16";
  // One answer is enough, because several bad lines still give a single report.
  program.Messages().Answer(MsgResult::Ok);

  Load各種設定(state(), screen);

  EXPECT_EQ(ErrorReports(kLoadLocation), 1);
  EXPECT_EQ(program.Messages().Boxes().size(), 1u);
  // Stops at 16 because row 17 follows its own rule: it ends at 0 whether or not its line was
  // read.
  for (int i = 1; i <= 16; ++i) {
    SCOPED_TRACE(i);
    const bool read = i <= c.lineCount && i != c.brokenLine;
    EXPECT_EQ(Box(i), (read ? QStringLiteral("file%1") : QStringLiteral("kept%1")).arg(i));
  }
  EXPECT_EQ(Box(17), "0");
  EXPECT_FALSE(screen.Command15[7]->isEnabled());
  EXPECT_EQ(ReadAll(FilePath()), file);
  // Copies follow the same rule as the boxes. In BrokenCopyRow, DisplaySetChoice stays old15 while
  // the other two become file3 and file16.
  const auto copyOf = [&](int row, const char* old) {
    const bool read = row <= c.lineCount && row != c.brokenLine;
    return read ? QStringLiteral("file%1").arg(row) : QString::fromUtf8(old);
  };
  EXPECT_EQ(state().DailyWorkingHours, copyOf(3, "old3"));
  EXPECT_EQ(state().DisplaySetChoice, copyOf(15, "old15"));
  EXPECT_EQ(state().StartTimeMode, copyOf(16, "old16"));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettingsFile,
                         ::testing::Values(DamagedCase{"ShortFile", 10, 0},
                                           DamagedCase{"EmptyFile", 0, 0},
                                           DamagedCase{"BrokenQuotes", 17, 5},
                                           DamagedCase{"BrokenCopyRow", 17, 15},
                                           DamagedCase{"ShortAndBroken", 12, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingValuesTest, RowEightRoundTripsThroughItsHiddenBox) {
  Show各種設定(state(), screen, SettingDefaults::kFirstStart);
  ASSERT_TRUE(Save各種設定(state(), screen));
  EXPECT_TRUE(ReadAll(FilePath())
                  .contains(cp932::Encode(QStringLiteral(
                                R"x("(このシステムは日にちが変わる登録は出来ません)","")x")) +
                            "\r\n"));

  SetBox(8, "memo");
  ASSERT_TRUE(Save各種設定(state(), screen));
  SetupSettingRows(state(), screen);
  EXPECT_EQ(Box(8), "");
  Load各種設定(state(), screen);
  EXPECT_EQ(Box(8), "memo");
  EXPECT_TRUE(screen.Frame3->Text1[8]->isHidden());
  EXPECT_TRUE(screen.Frame3->Label11[8]->isHidden());
  EXPECT_FALSE(screen.Frame3->Label12[8]->isHidden());
  EXPECT_FALSE(screen.Frame3->Label13[8]->isHidden());
}

TEST_F(SettingValuesTest, AQuoteInAValueIsRefusedBeforeAnythingIsWritten) {
  Show各種設定(state(), screen, SettingDefaults::kFirstStart);
  ASSERT_TRUE(Save各種設定(state(), screen));
  const QByteArray before = ReadAll(FilePath());

  SetBox(1, "8:30");
  SetBox(5, "22\"00");
  program.Messages().Answer(MsgResult::Ok);
  EXPECT_FALSE(Save各種設定(state(), screen));

  EXPECT_EQ(ReadAll(FilePath()), before);
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  const RecordedBox& box = program.Messages().Last();
  EXPECT_EQ(box.icon, MsgIcon::Exclamation);
  EXPECT_TRUE(box.lines.value(0).contains(QStringLiteral("05")));
  EXPECT_TRUE(box.lines.value(0).contains(QStringLiteral("時間外1終了")));
  EXPECT_TRUE(box.text.contains(QStringLiteral("処理を中止します。")));
}

// A second setup must reuse the existing widgets. New ones would raise the child count and leave
// other pointers in the arrays, while the typed text has to be cleared.
TEST_F(SettingValuesTest, ReRunningTheSetupKeepsTheRowsInTheirPlaces) {
  SetBox(4, "typed");
  const auto label1 = screen.Frame3->Label11[1];
  const auto box17 = screen.Frame3->Text1[17];
  const int children = screen.Frame3->findChildren<QWidget*>().size();

  SetupSettingRows(state(), screen);

  EXPECT_EQ(screen.Frame3->findChildren<QWidget*>().size(), children);
  EXPECT_EQ(screen.Frame3->Label11[1], label1);
  EXPECT_EQ(screen.Frame3->Text1[17], box17);
  EXPECT_EQ(Box(4), "");

  for (int i = 1; i <= kSettingRowCount; ++i) {
    SCOPED_TRACE(i);
    const std::size_t k = std::size_t(i);
    // In twips: rows are 399 apart, so row 1 starts at 250 + 399 = 649 and row 17 at 250 + 6783 =
    // 7033. The box sits 30 above this line and the description and number 30 below it.
    const int top = 250 + 399 * i;
    EXPECT_EQ(screen.Frame3->Label11[k]->geometry(), twips::ToPixels(-600, top, 2775, 285));
    EXPECT_EQ(screen.Frame3->Label12[k]->geometry(), twips::ToPixels(3660, top + 30, 6255, 285));
    EXPECT_EQ(screen.Frame3->Label13[k]->geometry(), twips::ToPixels(120, top + 30, 375, 285));
    EXPECT_EQ(screen.Frame3->Text1[k]->geometry(), twips::ToPixels(2280, top - 30, 1215, 285));
    EXPECT_EQ(screen.Frame3->Label11[k]->parentWidget(), screen.Frame3);
  }
  EXPECT_EQ(screen.Frame3->Label11[1]->geometry().top(), twips::ToPixels(649));
  EXPECT_EQ(screen.Frame3->Label11[17]->geometry().top(), twips::ToPixels(7033));
  // Element 0 of the arrays belongs to no row and has to stay hidden.
  EXPECT_TRUE(screen.Frame3->Label11[0]->isHidden());
  EXPECT_TRUE(screen.Frame3->Text1[0]->isHidden());
}

TEST_F(SettingValuesTest, BoxesAreColouredByTheirGroups) {
  // Box 0 belongs to no group, so its colour is the reference for the rows that are left
  // uncoloured.
  const QColor plain = BackColorOf(screen.Frame3->Text1[0]);
  for (int i = 1; i <= kSettingRowCount; ++i) {
    SCOPED_TRACE(i);
    QColor expected = plain;
    if (i == 1 || i == 2) expected = QColor(255, 255, 128);
    if (i == 9 || i == 10) expected = QColor(255, 192, 255);
    if (i == 11 || i == 12) expected = QColor(0, 255, 255);
    EXPECT_EQ(BackColorOf(screen.Frame3->Text1[std::size_t(i)]), expected);
  }
}

// Text alone does not arm the button; the Return key in row 17 does. "11" shows that the box must
// hold exactly 1, and the last step that a 1 in row 16 has no effect.
TEST_F(SettingValuesTest, TheSwitchBoxArmsTheDeleteButtonOnlyWhileItHoldsOne) {
  QPushButton* deleteAll = screen.Command15[7];
  const QColor normal = BackColorOf(deleteAll);
  SetBox(17, "1");
  screen.Frame3->Text1_KeyDown(17, Qt::Key_Return);
  EXPECT_TRUE(deleteAll->isEnabled());
  EXPECT_EQ(BackColorOf(deleteAll), normal);
  // The key handler waits once, for 0.5, and by the time it returns the button has its former back
  // colour again.
  EXPECT_EQ(program.Waits().Waits(), std::vector<double>{0.5});

  SetBox(17, "11");
  screen.Frame3->Text1_KeyDown(17, Qt::Key_Return);
  EXPECT_FALSE(deleteAll->isEnabled());

  SetBox(16, "1");
  screen.Frame3->Text1_KeyDown(16, Qt::Key_Return);
  EXPECT_FALSE(deleteAll->isEnabled());
}

TEST(SettingValueOperation, ReadsTheLiveBoxWhileTheScreenLives) {
  TestProgram program;
  {
    Form4 screen(program.State());
    InstallSettingsOperations(program.State(), screen);
    SetupSettingRows(program.State(), screen);
    screen.Frame3->Text1[14]->setText("25");
    EXPECT_EQ(program.State().SettingValue(14), "25");
    // Typed with the input method on and not yet saved: read as the value it is.
    screen.Frame3->Text1[14]->setText("２５");
    EXPECT_EQ(program.State().SettingValue(14), "25");
    screen.Frame3->Text1[1]->setText("９：３０");
    EXPECT_EQ(program.State().SettingValue(1), "9:30");
    EXPECT_EQ(program.State().SettingValue(0), "");
    EXPECT_EQ(program.State().SettingValue(18), "");
  }
  EXPECT_EQ(program.State().SettingValue(14), "");
  EXPECT_EQ(program.State().controls.DisplayItemGrid, nullptr);
}

}  // namespace
