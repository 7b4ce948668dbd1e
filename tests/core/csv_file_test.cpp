/*
 * Checks the CSV code from single lines up to files on disk. The parser tests feed text to
 * ParseCsvLine and ParseCsvText and look at fields, quoted flags and the reported problem. The
 * writer tests build lines with CsvWriter, compare the code page 932 bytes, and read a written
 * file back through ReadCsvFile. The two sides depend on each other: the writer has to refuse
 * whatever the parser would not return unchanged. The last tests cover file errors, which arrive
 * as RunTimeError with a number, and the atomic replacement of a file.
 */
#include "core/csv_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/atomic_file.h"
#include "platform/runtime_error.h"

namespace {

struct ParseCase {
  const char* name;
  QString line;
  int expected;  // field count the caller states, -1 for any
  QStringList fields;
  QList<bool> quoted;
  CsvProblem problem;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Without it a failing case would be printed as raw bytes instead of its CSV line.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.line.toStdString();
}

class CsvParseLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CsvParseLineTest, ReadsFieldsAndTellsProblems) {
  const ParseCase& c = GetParam();
  const CsvLine line = ParseCsvLine(c.line, c.expected, 7);
  // The line number is passed in and handed through; parsing a single line cannot work it out.
  EXPECT_EQ(line.number, 7);
  EXPECT_FALSE(line.blank);
  EXPECT_EQ(line.fields, c.fields);
  EXPECT_EQ(line.quoted, c.quoted);
  EXPECT_EQ(line.problem, c.problem);
  EXPECT_EQ(line.ok(), c.problem == CsvProblem::None);
}

// Blanks around a field are dropped, blanks inside quotes kept: `" a b "` stays ` a b ` while `
// 12 ` becomes `12`. A comma always opens another field, so a lone comma gives two empty ones.
// Problem lines still carry the fields read so far: an unterminated quote keeps its partial text,
// and text after a closing quote ends the parse, so `"a"b",c` gives just `a`. The last argument
// makes test names from the case names, which must therefore be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Lines, CsvParseLineTest,
    ::testing::Values(
        ParseCase{"BareAndQuoted",
                  "2011,1,1,\"◇元日\",\"◇元日\"",
                  5,
                  {"2011", "1", "1", "◇元日", "◇元日"},
                  {false, false, false, true, true},
                  CsvProblem::None},
        ParseCase{"AllQuoted",
                  "\"2011\",\"1\",\"1\",\"\",\"\"",
                  5,
                  {"2011", "1", "1", "", ""},
                  {true, true, true, true, true},
                  CsvProblem::None},
        ParseCase{"SpacesAroundFields",
                  "  12 ,  \" a b \" , x  ",
                  -1,
                  {"12", " a b ", "x"},
                  {false, true, false},
                  CsvProblem::None},
        ParseCase{
            "CommaInsideQuotes", "\"a,b\",c", 2, {"a,b", "c"}, {true, false}, CsvProblem::None},
        ParseCase{"TrailingCommaGivesEmptyField",
                  "\"a\",",
                  -1,
                  {"a", ""},
                  {true, false},
                  CsvProblem::None},
        ParseCase{"OnlyComma", ",", -1, {"", ""}, {false, false}, CsvProblem::None},
        ParseCase{"EmptyQuoted", "\"\"", 1, {""}, {true}, CsvProblem::None},
        ParseCase{"UnterminatedQuote",
                  "2011,1,1,\"◇元",
                  5,
                  {"2011", "1", "1", "◇元"},
                  {false, false, false, true},
                  CsvProblem::UnterminatedQuote},
        ParseCase{"QuoteInsideText", "\"a\"b\",c", -1, {"a"}, {true}, CsvProblem::TextAfterQuote},
        ParseCase{"TooFew", "2011,1", 5, {"2011", "1"}, {false, false}, CsvProblem::TooFewFields},
        ParseCase{"TooMany",
                  "1,2,3,4,5,6",
                  5,
                  {"1", "2", "3", "4", "5", "6"},
                  {false, false, false, false, false, false},
                  CsvProblem::TooManyFields},
        ParseCase{
            "AnyCountWhenNotStated", "1,2", -1, {"1", "2"}, {false, false}, CsvProblem::None}),
    [](const auto& info) { return std::string(info.param.name); });

// A blank line is no TooFewFields even though five fields are stated. It is not ok() either, so a
// caller that skips or rejects lines has to look at `blank` before it treats a line that is not
// ok() as an error.
TEST(CsvParse, BlankLinesAreNoProblem) {
  for (const QString& text : {QString(), QString("   ")}) {
    const CsvLine line = ParseCsvLine(text, 5);
    EXPECT_TRUE(line.blank);
    EXPECT_TRUE(line.fields.isEmpty());
    EXPECT_EQ(line.problem, CsvProblem::None);
    EXPECT_FALSE(line.ok());
  }
}

TEST(CsvParse, SplitsAtLineEndsAndNumbersLines) {
  const std::vector<CsvLine> lines = ParseCsvText("\"a\",1\r\n\r\n\"b\",2\n\"c\",3\r\n\"d\",4", 2);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].fields, QStringList({"a", "1"}));
  EXPECT_TRUE(lines[1].blank);
  EXPECT_EQ(lines[2].fields, QStringList({"b", "2"})) << "a bare LF ends a line too";
  EXPECT_EQ(lines[3].fields, QStringList({"c", "3"})) << "no CR is left in the last field";
  EXPECT_EQ(lines[4].fields, QStringList({"d", "4"})) << "a last line without its line end";
  for (int k = 0; k < 5; ++k) EXPECT_EQ(lines[k].number, k + 1);

  EXPECT_EQ(ParseCsvText("\"a\",1\r\n", 2).size(), 1u) << "the line end closes, not opens";
  EXPECT_TRUE(ParseCsvText("", 2).empty());
}

// A comma is allowed because quoting protects it. The ASCII quote is not, as the parser has no way
// to read one inside a field; its full-width form is an ordinary character.
TEST(CsvTextAllowed, RefusesWhatTheFormatCannotHold) {
  EXPECT_TRUE(CsvTextAllowed(""));
  EXPECT_TRUE(CsvTextAllowed("◇元日, 振替"));
  EXPECT_TRUE(CsvTextAllowed("＂全角は可"));
  EXPECT_FALSE(CsvTextAllowed("a\"b"));
  EXPECT_FALSE(CsvTextAllowed("a\r\nb"));
  EXPECT_FALSE(CsvTextAllowed("a\nb"));
}

// The refusal names what is wrong: a quote first, then a line break, then the first character
// code page 932 lacks. Characters an input method gives on the JIS side are stored in their
// Windows forms.
TEST(CsvTextProblem, NamesWhyATextCannotBeStored) {
  // The fourth text has both a quote and a line break, and the quote is reported. In the last one
  // the emoji comes before the é, so it is the one named. It takes two UTF-16 units in a QString,
  // and the message has to show both as one character.
  const std::pair<QString, std::optional<QString>> cases[] = {
      {"", std::nullopt},
      {"◇元日, 振替", std::nullopt},
      {"10\u301C12時", std::nullopt},
      {"a\"b\nc", kCsvTextRefusal},
      {"a\r\nb", "改行は入力出来ません。"},
      {"休み😀と\u00E9", "「😀」はこのシステムで使えない文字です。"},
  };
  for (const auto& [text, problem] : cases)
    EXPECT_EQ(CsvTextProblem(text), problem) << text.toStdString();
}

class CsvFileTest : public ::testing::Test {
 protected:
  QString PathOf(const QString& name) const { return dir_.filePath(name); }
  // Hidden entries are listed too, so a leftover temporary file shows up even under a name that
  // starts with a dot.
  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
  static QByteArray Slurp(const QString& path) {
    QFile f(path);
    // The marker keeps a file that cannot be opened from passing for an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  }
  // Made anew for every test and deleted with its contents when the fixture goes, so tests never
  // see each other's files.
  QTemporaryDir dir_;
};

TEST_F(CsvFileTest, WriterBuildsCp932LinesWithCrLf) {
  CsvWriter writer;
  writer.AddLine({CsvField::Bare(2011), CsvField::Quoted("◇元日"), CsvField::Quoted("")});
  writer.AddLine({CsvField::Quoted("開始時刻"), CsvField::Quoted("8:30")});
  // Counts lines, not fields: five fields were added in two calls.
  EXPECT_EQ(writer.LineCount(), 2);
  const QByteArray expected =
      "2011,\"\x81\x9e\x8c\xb3\x93\xfa\",\"\"\r\n"
      "\"\x8a\x4a\x8e\x6e\x8e\x9e\x8d\x8f\",\"8:30\"\r\n";
  EXPECT_EQ(writer.Bytes(), expected);
}

TEST_F(CsvFileTest, WrittenFileReadsBackFieldForField) {
  // The values are ones a careless round trip would change: blanks at the ends, a comma inside
  // quotes, an empty quoted field next to an empty bare one, and symbols whose Unicode mapping
  // differs between JIS and Windows tables.
  const std::vector<std::vector<CsvField>> rows = {
      {CsvField::Bare(2035), CsvField::Bare("12"), CsvField::Quoted("◇スポーツの日開会式"),
       CsvField::Quoted(" 前後の空白 ")},
      {CsvField::Quoted("a,b"), CsvField::Quoted(""), CsvField::Bare(""),
       CsvField::Quoted("～－∥")},
  };
  CsvWriter writer;
  for (const auto& row : rows) writer.AddLine(row);
  writer.WriteTo(PathOf("t.csv"));

  const std::vector<CsvLine> lines = ReadCsvFile(PathOf("t.csv"), 4);
  ASSERT_EQ(lines.size(), rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Stops the test before the indexing below. With four fields stated, a line that is ok() has
    // exactly four, so `f` stays in range.
    ASSERT_TRUE(lines[r].ok()) << r;
    for (std::size_t f = 0; f < rows[r].size(); ++f) {
      EXPECT_EQ(lines[r].fields[f], rows[r][f].text) << r << "," << f;
      EXPECT_EQ(lines[r].quoted[f], rows[r][f].quoted) << r << "," << f;
    }
  }
}

TEST_F(CsvFileTest, WriterRefusesFieldsThatWouldNotReadBack) {
  // Written as they are, these would come back different or not at all: bare `a,b` as two fields,
  // bare ` 12` without its blank, and a quote or line break would cut the field or the line short.
  const std::vector<CsvField> bad = {
      CsvField::Quoted("say \"hi\""), CsvField::Quoted("two\r\nlines"),
      CsvField::Bare("a,b"),          CsvField::Bare(" 12"),
      CsvField::Bare("x\""),
  };
  for (const CsvField& field : bad) {
    CsvWriter writer;
    writer.AddLine({CsvField::Quoted("ok")});
    try {
      // The bad field comes second, after a good one, so the checks below show that the writer
      // does not keep the first half of a refused line.
      writer.AddLine({CsvField::Bare(1), field});
      // Reached when nothing was thrown. It records the failure without ending the test, so the
      // remaining fields are still tried.
      ADD_FAILURE() << "accepted " << field.text.toStdString();
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), errnum::kInvalidCall);
    }
    EXPECT_EQ(writer.LineCount(), 1);
    EXPECT_EQ(writer.Bytes(), QByteArray("\"ok\"\r\n")) << "nothing of the refused line is kept";
  }
}

TEST_F(CsvFileTest, ReadingAMissingFileIsAFileError) {
  // A missing file in an existing folder and a missing folder have different error numbers, and
  // callers can tell them apart.
  const struct {
    QString path;
    int number;
  } cases[] = {{PathOf("none.csv"), errnum::kFileNotFound},
               {PathOf("nofolder/none.csv"), errnum::kPathNotFound}};
  for (const auto& c : cases) {
    try {
      ReadCsvFile(c.path);
      ADD_FAILURE() << "no error for " << c.path.toStdString();
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), c.number) << c.path.toStdString();
    }
  }
}

TEST_F(CsvFileTest, AtomicWriteReplacesWholeAndLeavesNoTempFile) {
  const QString path = PathOf("各種設定.csv");
  WriteFileAtomically(path, QByteArray(5000, 'a'));
  // Seven bytes replace 5000. Writing over the old content without truncating it would leave 4993
  // letters behind the new text.
  WriteFileAtomically(path, "short\r\n");
  EXPECT_EQ(Slurp(path), QByteArray("short\r\n"));
  EXPECT_EQ(Entries(), QStringList({"各種設定.csv"}));
  // Empty content must still leave a file of size 0, neither deleting it nor keeping the old text.
  WriteFileAtomically(path, {});
  EXPECT_EQ(QFileInfo(path).size(), 0);
  EXPECT_EQ(Entries(), QStringList({"各種設定.csv"}));
}

TEST_F(CsvFileTest, FailedAtomicWriteThrowsAndLeavesNothingBehind) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("taken"));
  // The first target lies in a folder that does not exist, the second is itself a folder and
  // cannot be replaced by a file.
  const struct {
    QString path;
    int number;
  } cases[] = {{PathOf("missing/x.csv"), errnum::kPathNotFound},
               {PathOf("taken"), errnum::kPathFileAccess}};
  for (const auto& c : cases) {
    try {
      WriteFileAtomically(c.path, "x");
      ADD_FAILURE() << "no error for " << c.path.toStdString();
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), c.number) << c.path.toStdString();
    }
  }
  // Proves three things at once: no temporary file remains, the missing folder was not created,
  // and `taken` is still there.
  EXPECT_EQ(Entries(), QStringList({"taken"}));
  EXPECT_TRUE(QFileInfo(PathOf("taken")).isDir());
}

}  // namespace
