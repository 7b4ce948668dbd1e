/*
 * Checks how the sets of display items travel between the settings grid and their file, a quoted
 * CSV in code page 932 with one line per item and one field per set. The tests write the file or
 * the grid directly, run the load, save or default operation, and compare the other side. Loading
 * a missing file creates it from the defaults, while a damaged file is reported once and left as
 * it is. Grid rows and columns count from 1, because row 0 and column 0 hold the headers.
 */
#include "settings/display_sets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/shared_state.h"
#include "platform/cp932.h"
#include "platform/grid.h"
#include "settings/setting_values.h"
#include "settings/settings_screen.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace {

// Compared as a whole with the location line of an error report, so its spaces count.
const QString kLoadLocation = QStringLiteral(" Load表示設定 :  6255");
const QString kMark = QStringLiteral("○");

// Builds the file as the program stores it, each line ended by CR LF, the last one included. An
// empty list gives an empty file, which is not the same case as a missing one.
QByteArray FileOf(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += cp932::Encode(line) + "\r\n";
  return bytes;
}

// Items each set shows by default, written out rather than taken from the program's table.
const std::vector<int> kDefaultShown[kDisplaySetCount + 1] = {
    {},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
    {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
    {2, 6, 7, 8, 9, 10, 11, 12, 14, 17},
    {2, 6, 7, 8, 9, 10, 12, 14, 17},
    {2, 6, 9, 10, 12, 14, 17},
};

// Lays the grid out but loads nothing, so a test decides what the file holds before the first
// Load表示設定.
class DisplaySetsTest : public ::testing::Test {
 protected:
  DisplaySetsTest() : screen(program.State()) {
    InstallSettingsOperations(state(), screen);
    SetupSettingRows(state(), screen);
  }

  SharedState& state() { return program.State(); }
  FlexGrid& grid() { return *screen.Frame4->VSFlexGrid3; }
  QString FilePath() { return DisplaySetsFilePath(state()); }
  // Rows of one set that hold exactly the mark, in ascending order, ready to compare with
  // kDefaultShown. A cell with other text counts as not shown, so stray text needs a check of its
  // own.
  std::vector<int> Shown(int set) {
    std::vector<int> rows;
    for (int r = 1; r <= kDisplayItemCount; ++r) {
      if (grid().TextMatrix(r, set) == kMark) rows.push_back(r);
    }
    return rows;
  }
  // Tests fill the mark cells with a text no load would produce, such as "x" or "kept". A cell
  // that still has it afterwards was not written. The headers are left alone.
  void FillGrid(const QString& text) {
    for (int r = 1; r <= kDisplayItemCount; ++r) {
      for (int k = 1; k <= kDisplaySetCount; ++k) grid().SetTextMatrix(r, k, text);
    }
  }
  // Counts boxes, not lines: a box is counted once if one of its lines names the location.
  int ErrorReports(const QString& location) {
    int n = 0;
    for (const RecordedBox& box : program.Messages().Boxes()) {
      if (box.lines.contains(QStringLiteral("エラーの場所： ") + location)) ++n;
    }
    return n;
  }

  TestProgram program;
  Form4 screen;
};

TEST_F(DisplaySetsTest, GridIsLaidOutWithHeadersAndItemNames) {
  EXPECT_EQ(state().controls.DisplayItemGrid, screen.Frame4->VSFlexGrid3);
  EXPECT_EQ(grid().Rows(), 21);
  EXPECT_EQ(grid().Cols(), 6);
  EXPECT_EQ(grid().FixedRows(), 1);
  EXPECT_EQ(grid().FixedCols(), 1);
  // The empty first element makes the index equal to the grid column.
  const char* const sets[] = {"", "全項目", "表示1", "表示2", "表示3", "表示4"};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(grid().TextMatrix(0, k), QString::fromUtf8(sets[k]));
  EXPECT_EQ(grid().TextMatrix(0, 0), "");
  EXPECT_EQ(grid().TextMatrix(1, 0), QStringLiteral("社員番号"));
  EXPECT_EQ(grid().TextMatrix(6, 0), QStringLiteral("ノクタ"));
  EXPECT_EQ(grid().TextMatrix(16, 0), QStringLiteral("進捗度％"));
  EXPECT_EQ(grid().TextMatrix(20, 0), QStringLiteral("Rec8"));
  EXPECT_EQ(grid().CellBackColor(1, 1), QColor(255, 255, 240));
  EXPECT_EQ(grid().CellBackColor(20, 5), QColor(255, 255, 240));
  EXPECT_EQ(grid().ColWidth(0), 1200);
  EXPECT_EQ(grid().ColWidth(3), 650);
  EXPECT_EQ(grid().RowHeight(7), 330);
  EXPECT_EQ(grid().CellAlignment(5, 0), Qt::AlignRight);
  EXPECT_TRUE(grid().Editable());

  // A re-run keeps the marks.
  grid().SetTextMatrix(3, 2, kMark);
  // The layout can run again over a grid in use, so it must not clear the marks.
  SetupSettingRows(state(), screen);
  EXPECT_EQ(grid().TextMatrix(3, 2), kMark);
}

TEST_F(DisplaySetsTest, MissingFileIsMadeFromTheDefaultsAndReadBack) {
  FillGrid("x");
  Load表示設定(state(), screen);

  const QByteArray bytes = ReadAll(FilePath());
  // "社員番号","○","","","","" in code page 932.
  EXPECT_TRUE(bytes.startsWith(QByteArray(
      "\x22\x8E\xD0\x88\xF5\x94\xD4\x8D\x86\x22\x2C\x22\x81\x9B\x22\x2C\x22\x22\x2C\x22\x22\x2C"
      "\x22\x22\x2C\x22\x22\x0D\x0A")));
  // Equal counts of CR LF and of bare LF mean that no line ends in LF alone.
  EXPECT_EQ(bytes.count("\r\n"), kDisplayItemCount);
  EXPECT_EQ(bytes.count('\n'), kDisplayItemCount);
  EXPECT_TRUE(bytes.endsWith(cp932::Encode(QStringLiteral(R"("Rec8","○","","","","")")) + "\r\n"));

  for (int k = 1; k <= kDisplaySetCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Shown(k), kDefaultShown[k]);
    for (int r = 1; r <= kDisplayItemCount; ++r) {
      const QString text = grid().TextMatrix(r, k);
      // Shown cannot tell an empty cell from one still holding "x", so each cell is checked to be
      // one or the other.
      EXPECT_TRUE(text == kMark || text.isEmpty());
      EXPECT_EQ(grid().CellAlignment(r, k), Qt::AlignHCenter);
      // The column of the first set, 全項目, is grey; the other sets have the pale background.
      EXPECT_EQ(grid().CellBackColor(r, k), k == 1 ? QColor(230, 230, 230) : QColor(255, 255, 240));
    }
  }
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

// The first load only creates a valid file. Its first two lines are then replaced by others with
// foreign names, yet their marks must land in rows 1 and 2, and the names in column 0 must stay.
TEST_F(DisplaySetsTest, MarksGoToRowsByPositionWhateverTheItemName) {
  Load表示設定(state(), screen);
  QStringList lines;
  for (int r = 1; r <= kDisplayItemCount; ++r) {
    lines << QStringLiteral(R"("%1","○","","","","")").arg(grid().TextMatrix(r, 0));
  }
  lines[0] = QStringLiteral(R"("氏名","","○","","","○")");
  // Fields may lack quotes, and a field holding a single space reads as empty: the five marks
  // become ○, empty, empty, empty, ○.
  lines[1] = QStringLiteral(R"(別の名前,○, ,,"",○)");
  WriteAll(FilePath(), FileOf(lines));

  Load表示設定(state(), screen);

  const QStringList row1 = {"", "○", "", "", "○"};
  const QStringList row2 = {"○", "", "", "", "○"};
  for (int k = 1; k <= kDisplaySetCount; ++k) {
    EXPECT_EQ(grid().TextMatrix(1, k), row1[k - 1]) << k;
    EXPECT_EQ(grid().TextMatrix(2, k), row2[k - 1]) << k;
  }
  EXPECT_EQ(grid().TextMatrix(1, 0), QStringLiteral("社員番号"));
  EXPECT_TRUE(program.Messages().Boxes().empty());
}

// Row 4 is shown by default in sets 1 and 2 only. The padded mark adds set 3, so its line has
// three marks followed by two empty fields, and the cell of spaces in row 5 comes back empty.
TEST_F(DisplaySetsTest, SavingTrimsEveryCellAndReadsBackTheSame) {
  Load表示設定(state(), screen);
  grid().SetTextMatrix(4, 3, QStringLiteral("  ○ "));
  grid().SetTextMatrix(5, 4, QStringLiteral("   "));
  ASSERT_TRUE(Save表示設定(state(), screen));
  EXPECT_TRUE(
      ReadAll(FilePath())
          .contains(cp932::Encode(QStringLiteral(R"("大分類","○","○","○","","")")) + "\r\n"));

  FillGrid("x");
  Load表示設定(state(), screen);
  EXPECT_EQ(grid().TextMatrix(4, 3), kMark);
  EXPECT_EQ(grid().TextMatrix(5, 4), "");
}

// A quote inside a cell would break the quoting of the line. The save returns false, leaves the
// file byte for byte as it was and names the item of the row, here row 7, プロジェクト.
TEST_F(DisplaySetsTest, AQuoteInACellIsRefusedBeforeAnythingIsWritten) {
  Load表示設定(state(), screen);
  const QByteArray before = ReadAll(FilePath());
  grid().SetTextMatrix(7, 2, QStringLiteral("\"○"));
  program.Messages().Answer(MsgResult::Ok);
  EXPECT_FALSE(Save表示設定(state(), screen));
  EXPECT_EQ(ReadAll(FilePath()), before);
  ASSERT_EQ(program.Messages().Boxes().size(), 1u);
  EXPECT_TRUE(program.Messages().Last().lines.value(0).contains(QStringLiteral("プロジェクト")));
}

// brokenLine counts from 1, and 0 means no line is broken. lineCount is how many lines the file
// keeps.
struct DamagedCase {
  const char* name;
  int lineCount;
  int brokenLine;
};

class DamagedDisplaySetsFile : public DisplaySetsTest,
                               public ::testing::WithParamInterface<DamagedCase> {};

// A broken line costs its own row, and missing lines cost the rows after the end. With
// BrokenQuotes row 4 keeps its old text while rows 5 to 20 are read; with ShortFile rows 8 to 20
// keep theirs. The file itself is not repaired.
TEST_P(DamagedDisplaySetsFile, IsReportedOnceAndLaterRowsKeepTheirMarks) {
  const DamagedCase& c = GetParam();
  QStringList lines;
  for (int r = 1; r <= kDisplayItemCount; ++r)
    lines << QStringLiteral(R"("i","○","○","○","○","○")");
  if (c.brokenLine > 0) lines[c.brokenLine - 1] = QStringLiteral(R"("i","○,"","","","")");
  lines = lines.mid(0, c.lineCount);
  const QByteArray file = FileOf(lines);
  WriteAll(FilePath(), file);
  FillGrid("kept");
  program.Messages().Answer(MsgResult::Ok);

  Load表示設定(state(), screen);

  EXPECT_EQ(ErrorReports(kLoadLocation), 1);
  EXPECT_EQ(program.Messages().Boxes().size(), 1u);
  for (int r = 1; r <= kDisplayItemCount; ++r) {
    const bool read = r <= c.lineCount && r != c.brokenLine;
    for (int k = 1; k <= kDisplaySetCount; ++k) {
      EXPECT_EQ(grid().TextMatrix(r, k), read ? kMark : QStringLiteral("kept")) << r << "," << k;
    }
  }
  EXPECT_EQ(ReadAll(FilePath()), file);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedDisplaySetsFile,
                         ::testing::Values(DamagedCase{"ShortFile", 7, 0},
                                           DamagedCase{"EmptyFile", 0, 0},
                                           DamagedCase{"BrokenQuotes", 20, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reading stops at the missing line before the look is applied: a short file leaves the mark
// cells as they were laid out, uncentred and column 1 not grey. A file read to its end gets it.
TEST_F(DisplaySetsTest, LookIsAppliedOnlyWhenAllTwentyLinesAreThere) {
  const QColor grey(230, 230, 230);
  const struct {
    const char* name;
    int lineCount;
  } cases[] = {{"short", 19}, {"empty", 0}, {"whole", 20}};
  for (const auto& c : cases) {
    // Lays the cells out again, so each case starts from the plain look. The asserts below make
    // sure of it, since a cell already grey would prove nothing.
    SetupSettingRows(state(), screen);
    const Qt::Alignment alignmentBefore = grid().CellAlignment(3, 1);
    const QColor colourBefore = grid().CellBackColor(3, 1);
    ASSERT_NE(alignmentBefore, Qt::AlignHCenter) << c.name;
    ASSERT_NE(colourBefore, grey) << c.name;
    QStringList lines;
    for (int r = 1; r <= c.lineCount; ++r) lines << QStringLiteral(R"("i","○","","","","")");
    WriteAll(FilePath(), FileOf(lines));
    // Only the incomplete files raise a report that needs an answer.
    if (c.lineCount < kDisplayItemCount) program.Messages().Answer(MsgResult::Ok);

    Load表示設定(state(), screen);

    const bool whole = c.lineCount == kDisplayItemCount;
    for (int r = 1; r <= kDisplayItemCount; ++r) {
      EXPECT_EQ(grid().CellBackColor(r, 1), whole ? grey : colourBefore) << c.name << " row " << r;
      EXPECT_EQ(grid().CellAlignment(r, 2),
                whole ? Qt::Alignment(Qt::AlignHCenter) : alignmentBefore)
          << c.name << " row " << r;
    }
    EXPECT_EQ(ErrorReports(kLoadLocation), whole ? 0 : 1) << c.name;
    program.Messages().ClearBoxes();
  }
}

TEST_F(DisplaySetsTest, ALineWithTooFewFieldsIsDamage) {
  QStringList lines;
  for (int r = 1; r <= kDisplayItemCount; ++r)
    lines << QStringLiteral(R"("i","○","○","○","○","○")");
  // Index 9 is row 10. Its line has marks for two sets, but the row is refused as a whole: even
  // column 1, whose field is present, keeps its old text, and row 11 is read normally.
  lines[9] = QStringLiteral(R"("i","○","○")");
  WriteAll(FilePath(), FileOf(lines));
  FillGrid("kept");
  program.Messages().Answer(MsgResult::Ok);
  Load表示設定(state(), screen);
  EXPECT_EQ(ErrorReports(kLoadLocation), 1);
  EXPECT_EQ(grid().TextMatrix(10, 1), "kept");
  EXPECT_EQ(grid().TextMatrix(11, 1), kMark);
}

// Show表示設定 puts the defaults into the grid without saving them, so the file changes only with a
// later save.
TEST_F(DisplaySetsTest, DefaultsChangeOnlyTheGrid) {
  Load表示設定(state(), screen);
  const QByteArray before = ReadAll(FilePath());
  FillGrid("");
  Show表示設定(state(), screen);
  EXPECT_EQ(Shown(5), kDefaultShown[5]);
  EXPECT_EQ(ReadAll(FilePath()), before);
}

}  // namespace
