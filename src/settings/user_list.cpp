#include "settings/user_list.h"

#include <limits>

#include "core/csv_file.h"
#include "core/current_user.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "core/user_name_check.h"
#include "keywords/keyword_files.h"
#include "platform/atomic_file.h"
#include "platform/grid.h"
#include "platform/runtime_error.h"
#include "platform/units.h"

void LoadUserList(SharedState& state, FlexGrid& grid) {
  using namespace userlist;

  CloseOnExit closer(state, filenum::kEmployee);
  Open_社員(state);
  if (state.EmployeeCount == 0) {
    WriteEmployeeRecord(state, 1,
                        EmployeeRecord{kSampleEmployeeNo, kSampleUserName, kSampleDepartment});
    state.files.Close(filenum::kEmployee);
    // Opened again so that state.EmployeeCount, read just below, counts the record just written.
    Open_社員(state);
  }
  const int count = state.EmployeeCount;

  grid.SetRows(count + 1);
  grid.SetCols(kColumns);
  grid.SetCellForeColor(0, 0, count, kColumns - 1, PaletteColor(kPaletteBlack));
  grid.SetCellBackColor(1, 1, count, kColumns - 1, PaletteColor(kPaletteBrightWhite));
  grid.SetTextMatrix(0, kEmployeeNo, QStringLiteral("社員番号"));
  grid.SetTextMatrix(0, kName, QStringLiteral("氏名"));
  grid.SetTextMatrix(0, kDepartment, QStringLiteral("所属部署"));
  grid.SetTextMatrix(0, kRecord, QStringLiteral("Rec7"));
  grid.SetColHidden(kRecord, true);

  // Record counts down while row counts up: with 3 records, row 1 shows record 3 and row 3 shows
  // record 1.
  for (int record = count, row = 1; record >= 1; --record, ++row) {
    const EmployeeRecord employee = ReadEmployeeRecord(state, record);
    grid.SetTextMatrix(row, kEmployeeNo, employee.社員番号);
    grid.SetTextMatrix(row, kName, employee.氏名);
    grid.SetTextMatrix(row, kDepartment, employee.所属部署);
    grid.SetTextMatrix(row, kRecord, QString::number(record));
  }
  for (int row = 1; row <= count; ++row) grid.SetTextMatrix(row, kRowNumber, QString::number(row));
  grid.SetCellForeColor(count, kEmployeeNo, count, kRecord, kSampleUserRowColor);
  state.files.Close(filenum::kEmployee);

  grid.SetAllColWidths(1500);
  grid.SetColWidth(kRowNumber, 600);
  grid.SetColWidth(kRecord, 100);
  grid.SetAllRowHeights(350);
  grid.SetColAlignment(kRowNumber, Qt::AlignRight);
  grid.SetColAlignment(kEmployeeNo, Qt::AlignRight);
  grid.SetColAlignment(kName, Qt::AlignLeft);
  grid.SetColAlignment(kDepartment, Qt::AlignLeft);
  grid.SetCellAlignment(0, kEmployeeNo, 0, kRecord, Qt::AlignHCenter);
  grid.SetEditable(true);
}

// The range is tested on the double, before the cast, because converting a value that int cannot
// hold is undefined. "12" gives 12; "3000000000" gives 0 and so counts as not yet stored.
int UserRowRecord(const UserRow& row) {
  const double value = LeadingValue(row.record);
  if (value < 1 || value > std::numeric_limits<int32_t>::max()) return 0;
  return int(value);
}

// The record text passes through unchanged, so a new row is still recognised as new afterwards.
UserRow NormalizedUserRow(const UserRow& row) {
  UserRow out = row;
  out.employeeNo = NormalizeKeyword(row.employeeNo).trimmed();
  out.name = NormalizeKeyword(row.name);
  out.name.remove(u' ');
  out.name.remove(QChar(0x3000));
  out.department = row.department.trimmed();
  return out;
}

namespace {

// A row as the employee file gives it back once it is saved.
EmployeeRecord StoredForm(const UserRow& row) {
  // The trip through the record's bytes applies to the texts what storing them would, such as the
  // loss of what does not fit a field.
  return EmployeeRecord::FromBytes(
      EmployeeRecord{row.employeeNo, row.name, row.department}.ToBytes());
}

}  // namespace

QString UserRowsRefusal(const std::vector<UserRow>& rows) {
  for (const UserRow& row : rows) {
    if (row.employeeNo.isEmpty() || row.name.isEmpty() || row.department.isEmpty()) {
      return QStringLiteral("空欄がある場合は登録出来ません。　処理を中止します。");
    }
  }
  // Compared as stored: two texts the file would hold alike are one number or one name.
  std::vector<EmployeeRecord> stored;
  stored.reserve(rows.size());
  for (const UserRow& row : rows) stored.push_back(StoredForm(row));
  // The first matching pair ends the search: if rows 1 and 2 share a name and rows 3 and 4 a
  // number, the message is about the name.
  for (std::size_t i = 0; i < stored.size(); ++i) {
    for (std::size_t j = 0; j < stored.size(); ++j) {
      if (i == j) continue;
      if (stored[i].社員番号 == stored[j].社員番号) {
        return QStringLiteral("重複した社番は登録出来ません。　処理を中止します。");
      }
      if (stored[i].氏名 == stored[j].氏名) {
        return QStringLiteral("重複した氏名は登録出来ません。　処理を中止します。");
      }
    }
  }
  // Registered users already name their files; only a new row brings a new file name.
  for (const UserRow& row : rows) {
    if (UserRowRecord(row) != 0) continue;
    const QString problem = CheckUserName(row.name);
    if (!problem.isEmpty()) return problem;
    const struct {
      QString item;
      const QString& text;
      int width;
    } fields[] = {{QStringLiteral("社員番号"), row.employeeNo, kEmployeeNoBytes},
                  {QStringLiteral("所属部署"), row.department, kDepartmentBytes}};
    for (const auto& field : fields) {
      if (!CsvTextAllowed(field.text)) {
        return kCsvTextRefusal + QStringLiteral("　処理を中止します。");
      }
      const QString fieldProblem = CheckEmployeeField(field.item, field.text, field.width);
      if (!fieldProblem.isEmpty()) return fieldProblem;
    }
  }
  return QString();
}

void RemoveEmployeeRecord(SharedState& state, int record) {
  CloseOnExit closer(state, filenum::kEmployee);
  Open_社員(state);
  const int count = state.EmployeeCount;
  if (record < 1 || record > count) {
    throw RunTimeError(errnum::kSubscript, QStringLiteral("社員_DB.dat のレコード %1").arg(record));
  }
  const QString path = state.files.PathOf(filenum::kEmployee);
  QByteArray kept;
  kept.reserve(qsizetype(count - 1) * kEmployeeRecordLength);
  for (int k = 1; k <= count; ++k) {
    if (k != record) kept += state.files.Read(filenum::kEmployee, k);
  }
  state.files.Close(filenum::kEmployee);
  WriteFileAtomicallyThrough(path, EmployeeTempFilePath(state), kept);
  state.EmployeeCount = count - 1;
}

QString EmployeeTempFilePath(const SharedState& state) {
  return state.DataCabinet() + QStringLiteral("社員_DB_Temp.dat");
}
