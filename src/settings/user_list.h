#pragma once

#include <QColor>

class Form4;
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

// Fills the user list from the employee file, newest record first, so that the last row is
// record 1. An empty or missing file first gets the sample user as record 1. Errors go to the
// caller; the employee file is closed however the load ends.
void LoadUserList(SharedState& state, Form4& screen);
