#include "core/current_user.h"

#include <QFileInfo>

#include "core/csv_file.h"
#include "core/guard.h"
#include "core/shared_state.h"
#include "core/user_name_check.h"
#include "platform/cp932.h"
#include "platform/posix_io.h"

namespace {

void SetSampleUser(SharedState& state) {
  state.CurrentUserName = kSampleUserName;
  state.CurrentEmployeeNo = kSampleEmployeeNo;
  state.CurrentDepartment = kSampleDepartment;
}

}  // namespace

// Built on DataCabinet, not on DataFolder, because DataFolder itself depends on the user this file
// names.
QString CurrentUserFilePath(const SharedState& state) {
  return state.DataCabinet() + QStringLiteral("User.csv");
}

void SaveCurrentUser(const SharedState& state) {
  MakeFolders(state.DataCabinet());
  CsvWriter writer;
  writer.AddLine({CsvField::Quoted(state.CurrentUserName),
                  CsvField::Quoted(state.CurrentEmployeeNo),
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
    problem = QStringLiteral("User.csv にユーザーがありません");
  } else if (first->problem != CsvProblem::None) {
    problem =
        QStringLiteral("User.csv %1 行目: %2").arg(first->number).arg(CsvProblemText(*first, 3));
  } else if (first->fields.size() < 3) {
    problem = QStringLiteral("User.csv %1 行目: 項目が %2 個あります（3 個のはずです）")
                  .arg(first->number)
                  .arg(first->fields.size());
  } else if (const QString bad = CheckUserName(first->fields[0]); !bad.isEmpty()) {
    problem = QStringLiteral("User.csv: ") + bad;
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
  state.DataFolder = state.ProgramFolder() + (state.CurrentUserName == kSampleUserName
                                                  ? QStringLiteral("SAMPLE_Data/")
                                                  : QStringLiteral("DataCabinet/"));
}
