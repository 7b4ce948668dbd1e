#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The program's small CSV files: code page 932, CR LF line ends, fields separated by commas,
// texts in double quotes. The format has no escapes, so a quoted text can hold no double quote
// and no field can hold a line break.

// What is wrong with a line that does not read as fields.
enum class CsvProblem {
  None,
  UnterminatedQuote,  // a quoted field runs to the line end
  TextAfterQuote,     // something other than spaces between a closing quote and the comma
  TooFewFields,       // fewer fields than the caller expects
  TooManyFields,      // more fields than the caller expects
};

// One line of a CSV file as read.
struct CsvLine {
  int number = 0;      // 1-based line number in the file
  QStringList fields;  // the text of each field (for a quoted field, the text between the quotes)
  QList<bool> quoted;  // per field: whether it stood in quotes
  CsvProblem problem = CsvProblem::None;
  bool blank = false;  // nothing but spaces: no fields, never a problem

  bool ok() const { return problem == CsvProblem::None && !blank; }
};

// A short description of `line`'s problem, e.g. "項目が 3 個あります（5 個のはずです）".
QString CsvProblemText(const CsvLine& line, int expectedFields);

// Reads one line (without its line end). Leading spaces of a field are skipped; a field in
// double quotes is the text between them; a bare field runs to the next comma or the line end,
// trailing spaces dropped. With expectedFields >= 0 a line of another field count is a problem.
CsvLine ParseCsvLine(const QString& line, int expectedFields = -1, int number = 0);

// Splits decoded text at its line ends (CR LF; a bare LF is accepted) and reads every line.
// The empty remainder after the last line end is no line.
std::vector<CsvLine> ParseCsvText(const QString& text, int expectedFields = -1);

// Reads a whole CSV file from disk. A file that cannot be read throws RunTimeError.
std::vector<CsvLine> ReadCsvFile(const QString& path, int expectedFields = -1);

// Whether `text` can be written as a quoted field: it holds no double quote and no line break.
bool CsvTextAllowed(const QString& text);

// The refusal to show when a user types a text that CsvTextAllowed refuses.
inline const QString kCsvTextRefusal =
    QStringLiteral("「\"」（ダブルクォーテーション）は入力出来ません。");

// Why a text the user typed cannot be stored in a CSV file, in the words shown to them: a double
// quote (kCsvTextRefusal), a line break, or a character code page 932 lacks, named. Nothing when
// it can be stored.
std::optional<QString> CsvTextProblem(const QString& text);

// One field to write, in double quotes or bare.
struct CsvField {
  QString text;
  bool quoted = true;

  static CsvField Quoted(const QString& text) { return {text, true}; }
  static CsvField Bare(const QString& text) { return {text, false}; }
  static CsvField Bare(long long number) { return {QString::number(number), false}; }
};

// Builds a CSV file line by line and writes it whole.
class CsvWriter {
 public:
  // Appends one line. A field the format cannot hold (a quote or a line break in any field; a
  // comma or outer spaces in a bare one) throws RunTimeError before anything is added.
  void AddLine(const std::vector<CsvField>& fields);
  int LineCount() const { return lines_; }
  // The file's bytes: the lines in code page 932, each ending with CR LF.
  QByteArray Bytes() const;
  // Replaces the file at `path` through WriteFileAtomically.
  void WriteTo(const QString& path) const;

 private:
  QString text_;
  int lines_ = 0;
};
