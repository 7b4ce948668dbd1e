#include "core/current_user.h"

#include <QFileInfo>

#include "core/csv_file.h"
#include "core/guard.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/cp932.h"

namespace {

void SetSampleUser(SharedState& state) {
  state.CurrentUserName = kSampleUserName;
  state.CurrentEmployeeNo = kSampleEmployeeNo;
  state.CurrentDepartment = kSampleDepartment;
}

}  // namespace

QString CurrentUserFilePath(const SharedState& state) {
  return state.DataCabinet() + QStringLiteral("User.csv");
}

void SaveCurrentUser(const SharedState& state) {
  MakeFolders(state.DataCabinet());
  CsvWriter writer;
  writer.AddLine({CsvField::Quoted(state.CurrentUserName), CsvField::Quoted(state.CurrentEmployeeNo),
                  CsvField::Quoted(state.CurrentDepartment)});
  writer.WriteTo(CurrentUserFilePath(state));
}

void LoadCurrentUser(SharedState& state) {
  const QString path = CurrentUserFilePath(state);
  state.files.Close(1);
  if (!QFileInfo(path).isFile()) {
    SetSampleUser(state);
    SaveCurrentUser(state);
  }
  const std::vector<CsvLine> lines = ReadCsvFile(path);
  const CsvLine* first = nullptr;
  for (const CsvLine& line : lines) {
    if (!line.blank) {
      first = &line;
      break;
    }
  }
  QString problem;
  if (!first) {
    problem = QStringLiteral("User.csv holds no user");
  } else if (first->problem != CsvProblem::None) {
    problem = QStringLiteral("User.csv line %1: %2").arg(first->number).arg(CsvProblemText(*first, 3));
  } else if (first->fields.size() < 3) {
    problem = QStringLiteral("User.csv line %1: expected 3 fields, found %2")
                  .arg(first->number)
                  .arg(first->fields.size());
  } else if (auto bad = UserNameProblem(first->fields[0])) {
    problem = QStringLiteral("User.csv: ") + *bad;
  }
  if (!problem.isEmpty()) {
    SetSampleUser(state);
    ShowErrorReport(state, kLoadCurrentUserLocation, RunTimeError(errnum::kTypeMismatch, problem));
    return;
  }
  state.CurrentUserName = first->fields[0];
  state.CurrentEmployeeNo = first->fields[1];
  state.CurrentDepartment = first->fields[2];
}

void ChooseDataFolder(SharedState& state) {
  state.DataFolder = state.ProgramFolder() +
                     (state.CurrentUserName == kSampleUserName ? QStringLiteral("SAMPLE_Data/")
                                                               : QStringLiteral("DataCabinet/"));
}

std::optional<QString> UserNameProblem(const QString& name) {
  if (name.trimmed().isEmpty()) return QStringLiteral("the name is empty");
  if (name == "." || name == "..") return QStringLiteral("the name is a folder name");
  for (const QChar c : name) {
    if (c == u'/' || c == u'\\') return QStringLiteral("the name holds a path separator");
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
      return QStringLiteral("the name holds a control character");
    }
    if (QStringLiteral(":*?\"<>|").contains(c)) {
      return QStringLiteral("the name holds a character a file name cannot");
    }
  }
  static const QStringList kReserved = {"CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4",
                                        "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2",
                                        "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
  const QString stem = name.section(u'.', 0, 0).trimmed().toUpper();
  if (kReserved.contains(stem)) return QStringLiteral("the name is a reserved device name");
  if (auto bad = cp932::FirstUnencodable(name)) {
    return QStringLiteral("the character %1 cannot be stored").arg(*bad);
  }
  if (cp932::ByteLength(name) > 22) return QStringLiteral("the name is longer than 22 bytes");
  return std::nullopt;
}
