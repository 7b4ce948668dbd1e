#include "core/csv_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "platform/runtime_error.h"

QString CsvProblemText(const CsvLine& line, int expectedFields) {
  switch (line.problem) {
    case CsvProblem::None:
      return {};
    case CsvProblem::UnterminatedQuote:
      return QStringLiteral("引用符が閉じていません");
    case CsvProblem::TextAfterQuote:
      return QStringLiteral("閉じた引用符の後に文字があります");
    case CsvProblem::TooFewFields:
    case CsvProblem::TooManyFields:
      return QStringLiteral("項目が %1 個あります（%2 個のはずです）")
          .arg(line.fields.size())
          .arg(expectedFields);
  }
  return {};
}

CsvLine ParseCsvLine(const QString& text, int expectedFields, int number) {
  CsvLine line;
  line.number = number;
  const qsizetype n = text.size();
  qsizetype i = 0;
  auto skipSpaces = [&] {
    while (i < n && text[i] == u' ') ++i;
  };
  skipSpaces();
  // Returning before the count check keeps a blank line from being reported as having too few
  // fields.
  if (i == n) {
    line.blank = true;
    return line;
  }
  for (;;) {
    skipSpaces();
    if (i < n && text[i] == u'"') {
      // The next quote closes the field, since doubled quotes are no escape here: "a""b" ends
      // after a and is refused as text after a quote.
      const qsizetype close = text.indexOf(u'"', i + 1);
      if (close < 0) {
        line.fields << text.mid(i + 1);
        line.quoted << true;
        line.problem = CsvProblem::UnterminatedQuote;
        return line;
      }
      line.fields << text.mid(i + 1, close - i - 1);
      line.quoted << true;
      i = close + 1;
      skipSpaces();
      // A quote inside a text (which the format cannot hold) shows up here; refuse the line
      // rather than lose part of the text silently.
      if (i < n && text[i] != u',') {
        line.problem = CsvProblem::TextAfterQuote;
        return line;
      }
    } else {
      qsizetype end = text.indexOf(u',', i);
      if (end < 0) end = n;
      qsizetype last = end;
      while (last > i && text[last - 1] == u' ') --last;
      line.fields << text.mid(i, last - i);
      line.quoted << false;
      i = end;
    }
    // Here i stands on a comma or at the line end. For the line a, the comma is stepped over, the
    // next round adds an empty field at the end, and the line has two fields.
    if (i >= n) break;
    ++i;  // the comma; a comma at the line end leaves one more, empty field
  }
  // Lines with a quote problem have returned already, so that problem is not hidden by a wrong
  // count.
  if (expectedFields >= 0 && line.fields.size() != expectedFields) {
    line.problem =
        line.fields.size() < expectedFields ? CsvProblem::TooFewFields : CsvProblem::TooManyFields;
  }
  return line;
}

std::vector<CsvLine> ParseCsvText(const QString& text, int expectedFields) {
  std::vector<CsvLine> lines;
  qsizetype start = 0;
  int number = 0;
  while (start < text.size()) {
    qsizetype end = text.indexOf(u'\n', start);
    // The next start is fixed before a CR is cut off, so the trimming cannot shift the following
    // line.
    const qsizetype next = end < 0 ? text.size() : end + 1;
    if (end < 0) end = text.size();
    if (end > start && text[end - 1] == u'\r') --end;
    lines.push_back(ParseCsvLine(text.mid(start, end - start), expectedFields, ++number));
    start = next;
  }
  return lines;
}

std::vector<CsvLine> ReadCsvFile(const QString& path, int expectedFields) {
  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    // errno was cleared before the open, so a value here belongs to this attempt. If it is still
    // 0, the cause is derived from the path: a directory, an existing file that would not open, or
    // a missing one.
    int err = errno;
    if (err == 0)
      err = QFileInfo(path).isDir() ? EISDIR : (QFileInfo::exists(path) ? EACCES : ENOENT);
    throw FileError(err, path, FileAccess::Read);
  }
  const QByteArray bytes = file.readAll();
  // readAll() returns what it got even after a failure, so without this check a partly read file
  // would pass for a shorter one.
  if (file.error() != QFileDevice::NoError) throw FileError(EIO, path);
  return ParseCsvText(cp932::Decode(bytes), expectedFields);
}

bool CsvTextAllowed(const QString& text) {
  return !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n');
}

std::optional<QString> CsvTextProblem(const QString& text) {
  if (!CsvTextAllowed(text)) {
    if (text.contains(u'"')) return kCsvTextRefusal;
    return QStringLiteral("改行は入力出来ません。");
  }
  if (const auto bad = cp932::FirstUnencodable(text)) {
    return QStringLiteral("「%1」はこのシステムで使えない文字です。").arg(*bad);
  }
  return std::nullopt;
}

void CsvWriter::AddLine(const std::vector<CsvField>& fields) {
  QString line;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const CsvField& field = fields[k];
    bool fits = CsvTextAllowed(field.text);
    if (fits && !field.quoted) {
      // A bare field must read back as written.
      fits =
          !field.text.contains(u',') && !field.text.startsWith(u' ') && !field.text.endsWith(u' ');
    }
    if (!fits) {
      throw RunTimeError(errnum::kInvalidCall,
                         QStringLiteral("CSV ファイルに書けない文字列: %1").arg(field.text));
    }
    if (k > 0) line += u',';
    if (field.quoted) {
      line += u'"';
      line += field.text;
      line += u'"';
    } else {
      line += field.text;
    }
  }
  text_ += line;
  text_ += QStringLiteral("\r\n");
  ++lines_;
}

QByteArray CsvWriter::Bytes() const {
  return cp932::Encode(text_);
}

void CsvWriter::WriteTo(const QString& path) const {
  WriteFileAtomically(path, Bytes());
}
