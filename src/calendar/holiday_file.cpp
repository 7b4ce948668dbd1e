#include "calendar/holiday_file.h"

#include <QDate>
#include <QFileInfo>
#include <optional>

#include "calendar/builtin_holidays.h"
#include "core/csv_file.h"
#include "core/holiday_table.h"
#include "core/messages.h"
#include "core/shared_state.h"
#include "platform/posix_io.h"
#include "platform/runtime_error.h"

namespace {

constexpr int kFields = 5;
constexpr int kFirstYear = 2011;
constexpr int kLastYear = 2035;
const QString kDayOff = QStringLiteral("◇");

int WholeNumber(const QString& field) {
  const QString text = field.trimmed();
  bool ok = false;
  const int value = text.toInt(&ok, 10);
  if (!ok) {
    throw RunTimeError(errnum::kTypeMismatch, QStringLiteral("\"%1\"").arg(field));
  }
  return value;
}

// Stores one record; throws without storing anything when the line is no record.
void StoreRecord(HolidayTable& table, const CsvLine& line) {
  switch (line.problem) {
    case CsvProblem::None:
      break;
    case CsvProblem::UnterminatedQuote:
    case CsvProblem::TooFewFields:
      throw RunTimeError(errnum::kInputPastEnd, CsvProblemText(line, kFields));
    case CsvProblem::TextAfterQuote:
    case CsvProblem::TooManyFields:
      throw RunTimeError(errnum::kTypeMismatch, CsvProblemText(line, kFields));
  }
  const int year = WholeNumber(line.fields[0]);
  const int month = WholeNumber(line.fields[1]);
  const int day = WholeNumber(line.fields[2]);
  table.Set(year, month, day, HolidayTable::kNational, line.fields[3]);
  table.Set(year, month, day, HolidayTable::kCompany, line.fields[4]);
}

// The holiday table as it stands, one line a date of the years the file covers.
void WriteDefaultFile(SharedState& state, const QString& path) {
  CsvWriter writer;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        // Days always run to 31, and the calendar drops what a month lacks: 2011/02/29 to 31 are
        // skipped, 2012/02/29 is written.
        if (!QDate::isValid(year, month, day)) continue;
        writer.AddLine({
            CsvField::Bare(year),
            CsvField::Bare(month),
            CsvField::Bare(day),
            CsvField::Quoted(state.holidays.Get(year, month, day, HolidayTable::kNational)),
            CsvField::Quoted(state.holidays.Get(year, month, day, HolidayTable::kCompany)),
        });
      }
    }
  }
  writer.WriteTo(path);
}

}  // namespace

QString HolidayFilePath(const SharedState& state) {
  return state.DataCabinet() + QStringLiteral("休日.csv");
}

// "元日" becomes "◇元日", while "" and "◇" come back unchanged. Any other text gets the mark in front
// even if it already has one, so names must arrive bare.
QString MarkedHolidayText(const QString& text) {
  if (text.isEmpty() || text == kDayOff) return text;
  return kDayOff + text;
}

void LoadDefaultHolidays(SharedState& state) {
  // Puts the bare names back for the listed dates before the loop marks them; without this a
  // repeated call would double their "◇".
  LoadBuiltInHolidays(state);
  const QDate last(kLastYear, 12, 31);
  for (QDate date(kFirstYear, 1, 1); date <= last; date = date.addDays(1)) {
    const QString text = MarkedHolidayText(
        state.holidays.Get(date.year(), date.month(), date.day(), HolidayTable::kNational));
    state.holidays.Set(date.year(), date.month(), date.day(), HolidayTable::kNational, text);
    // The company layer starts as a copy of the marked national text, so every national day off is
    // a company day off at first.
    state.holidays.Set(date.year(), date.month(), date.day(), HolidayTable::kCompany, text);
  }
}

int32_t ReadHolidayFile(SharedState& state, const QString& path, const QString& location) {
  const std::vector<CsvLine> lines = ReadCsvFile(path, kFields);
  int32_t count = 0;
  std::optional<RunTimeError> firstBad;
  int firstBadLine = 0;
  int moreBad = 0;
  for (const CsvLine& line : lines) {
    if (line.blank) continue;
    try {
      StoreRecord(state.holidays, line);
      ++count;
    } catch (const RunTimeError& e) {
      if (firstBad) {
        ++moreBad;
      } else {
        firstBad = e;
        firstBadLine = line.number;
      }
    }
  }
  state.HolidayLineCount = count;
  if (firstBad) {
    // One report for the whole file: a damaged file must not bury the user in boxes.
    QString detail =
        QStringLiteral("%1 %2 行目: ").arg(QFileInfo(path).fileName()).arg(firstBadLine) +
        firstBad->detail();
    if (moreBad > 0) detail += QStringLiteral("（ほかに %1 行を読み飛ばしました）").arg(moreBad);
    ShowErrorReport(state, location, RunTimeError(firstBad->number(), detail));
  }
  return count;
}

void LoadHolidayFile(SharedState& state) {
  const QString folder = state.DataCabinet();
  // The folder must exist before a default file can be written into it.
  MakeFolders(folder);
  const QString path = HolidayFilePath(state);
  state.files.Close(1);

  if (!QFileInfo(path).isFile()) {
    SetMsgLines(state, {QStringLiteral("休日データにアクセス出来ません。"),
                        QStringLiteral("デフォルトのデータを読み込みます。")});
    ShowTimedNotice(state, BuildMessage(state), QStringLiteral("休日データの初期化"), 3000);
    LoadDefaultHolidays(state);
    WriteDefaultFile(state, path);
  }

  // A default file just written is read back too, so both cases pass through the same reader and
  // set the line count.
  ReadHolidayFile(state, path, kLoadHolidayFileLocation);
}

// Rows are written in the order given and are not checked here; the panel does that first. Every
// line is built before the file is opened for writing.
void SaveHolidayFile(SharedState& state, const std::vector<HolidayFileRow>& rows) {
  CsvWriter writer;
  for (const HolidayFileRow& row : rows) {
    writer.AddLine({
        CsvField::Quoted(QString::number(row.year)),
        CsvField::Quoted(QString::number(row.month)),
        CsvField::Quoted(QString::number(row.day)),
        CsvField::Quoted(row.national),
        CsvField::Quoted(row.company),
    });
  }
  state.files.Close(1);
  writer.WriteTo(HolidayFilePath(state));
}
