#pragma once

#include <QColor>
#include <QString>
#include <vector>

class FlexGrid;
class SharedState;

// Columns of the user list `Form4.VSFlexGrid31`.
namespace userlist {
inline constexpr int kRowNumber = 0;
inline constexpr int kEmployeeNo = 1;  // 社員番号
inline constexpr int kName = 2;        // 氏名
inline constexpr int kDepartment = 3;  // 所属部署
inline constexpr int kRecord = 4;      // Rec7: the record number in 社員_DB.dat, hidden
inline constexpr int kColumns = 5;
}  // namespace userlist

// The text colour of the last row, the sample user of record 1.
inline const QColor kSampleUserRowColor{64, 64, 64};

// Fills the user list `grid` (the users panel's VSFlexGrid31) from the employee file, newest record
// first, so that the last row is record 1. An empty or missing file first gets the sample user as
// record 1. Errors go to the caller; the employee file is closed however the load ends.
void LoadUserList(SharedState& state, FlexGrid& grid);

// One row of the user list as the save and the delete read it: columns 1 to 4.
struct UserRow {
  QString employeeNo;  // 社員番号
  QString name;        // 氏名
  QString department;  // 所属部署
  QString record;      // Rec7: empty or "0" for a row not yet in the file
};

// The record number a row's Rec7 names; 0 for a row not yet in the file.
int UserRowRecord(const UserRow& row);

// The texts the save stores: 社員番号 normalised (NormalizeKeyword), 氏名 normalised with every
// space removed (full-width ones become half-width first, so both kinds go), 所属部署 with the
// spaces of both kinds trimmed from its ends; 社員番号 is trimmed the same way.
UserRow NormalizedUserRow(const UserRow& row);

// Why the (normalised) rows cannot be saved, as the message to show; an empty text when they can.
// In this order: a blank field in any row; two rows of the same 社員番号, else of the same 氏名,
// as the employee file would hold them (the first such pair); a new row whose 氏名 cannot name a
// file (CheckUserName), or whose other texts hold a double quote or a line break (User.csv could
// not hold them) or cannot be stored whole in their fields (CheckEmployeeField).
QString UserRowsRefusal(const std::vector<UserRow>& rows);

// Removes record `record` (1..EmployeeCount) from the employee file: the records after it move
// down by one. The remaining records are written to 社員_DB_Temp.dat, which then takes the name
// 社員_DB.dat in one rename, so a kill or a failure leaves the file as it was or as it is meant.
void RemoveEmployeeRecord(SharedState& state, int record);

// DataCabinet/社員_DB_Temp.dat, through which RemoveEmployeeRecord writes.
QString EmployeeTempFilePath(const SharedState& state);
