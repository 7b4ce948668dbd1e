#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/record_file.h"

class SharedState;

// File numbers of the record files; one number never refers to two files at once.
namespace filenum {
inline constexpr int kClass = 1;
inline constexpr int kProject = 2;
inline constexpr int kDestination = 3;
inline constexpr int kWorkForm = 4;
inline constexpr int kEmployee = 7;
inline constexpr int kMain = 8;
}  // namespace filenum

// Names of the record files in their folders.
namespace recordfile {
inline const QString kClass = QStringLiteral("分類_DB.dat");
inline const QString kProject = QStringLiteral("プロジェクト_DB.dat");
inline const QString kDestination = QStringLiteral("提出先_DB.dat");
inline const QString kWorkForm = QStringLiteral("勤務形態_DB.dat");
inline const QString kEmployee = QStringLiteral("社員_DB.dat");
}  // namespace recordfile

// Record lengths in bytes.
inline constexpr int kClassRecordLength = 186;
inline constexpr int kKeywordRecordLength = 62;
inline constexpr int kWorkFormRecordLength = 22;
inline constexpr int kEmployeeRecordLength = 106;
inline constexpr int kHdataLength = 176;

// The width in bytes of each remark of the work-entry record.
inline constexpr int kRemarkBytes = 62;

// A text field of `width` bytes at `offset` of a record as plain text: its bytes up to the first
// NUL, decoded from code page 932, trimmed of spaces at both ends (TrimField). Bytes beyond the
// end of a short record read as missing.
QString TakeText(const QByteArray& bytes, int offset, int width);

// The openers: each makes its folder, closes its number, opens (creating) its file and sets its
// record count. Failures are RunTimeErrors for the caller to report.
void Open_分類(SharedState& state);
void Open_プロジェクト(SharedState& state);
void Open_提出先(SharedState& state);
void Open_勤務形態(SharedState& state);
void Open_社員(SharedState& state);
void Open_MainData(SharedState& state);

// Closes a file number when the scope that opened it ends, however it ends.
class CloseOnExit {
 public:
  CloseOnExit(SharedState& state, int fileNumber) : state_(state), fileNumber_(fileNumber) {}
  ~CloseOnExit();
  CloseOnExit(const CloseOnExit&) = delete;
  CloseOnExit& operator=(const CloseOnExit&) = delete;

 private:
  SharedState& state_;
  int fileNumber_;
};

// The entry file of user `userName` in the Main_Data folder of `dataFolder`, checked to lie
// inside that folder: a user name becomes a file name, so one that would lead elsewhere is
// refused (error 75).
QString UserEntryFilePath(const QString& dataFolder, const QString& userName);

// The current user's entry file: UserEntryFilePath for DataFolder and the current user.
QString MainDataPath(const SharedState& state);

// The work-entry record as stored: 176 little-endian bytes.
struct Hdata {
  static constexpr int32_t kNoDueDate = -999;

  QString employeeNo;           // 社員番号, 22 bytes
  int16_t classRec = 0;         // 大分類/中分類/ノクタ: record in 分類_DB.dat
  int16_t projectRec = 0;       // プロジェクト
  int16_t destinationRec = 0;   // 提出先
  int16_t workFormRec = 0;      // 勤務形態, 1..15
  int16_t reserved = 0;         // 予備
  int16_t A7 = 0;               // 勤務日 as a DayNumber
  int16_t startMin = 0;         // 開始時刻, minutes since midnight
  int16_t endMin = 0;           // 終了時刻, up to 1440
  int32_t workMinutes = 0;      // 勤務時間
  int32_t dueDay = kNoDueDate;  // 提出納期 as a DayNumber
  int16_t progress = 0;         // 進捗度％
  int16_t completion = 0;  // 完了フラグ: 2 空白, 3 未, 4 保留, 5 中止, 6 完了, 0 other
  QString companyRemark;   // 会社用備考, 62 bytes
  QString personalRemark;  // 個人用備考, 62 bytes
  QByteArray lineEnd = QByteArray("\r\n", 2);

  QByteArray ToBytes() const;
  // 社員番号 comes back through TrimField; the remarks keep their leading spaces and lose only
  // what follows a NUL and the padding behind the text. `bytes` shorter than a record reads as
  // zeros.
  static Hdata FromBytes(const QByteArray& bytes);
  // True when the due date names a day (0..5844); anything else reads as no due date.
  bool HasDueDate() const { return dueDay >= 0 && dueDay <= 5844; }
};

Hdata ReadHdata(SharedState& state, qint64 record);
// A saved entry is on the disk when this returns (RecordFiles::Write).
void WriteHdata(SharedState& state, qint64 record, const Hdata& data);

// Enters the slots an entry occupies into the day-slot table (both layers): from start/15 to
// end/15 - 1 of its work day. Slots outside the table and record numbers that do not fit in 16
// bits are not entered; answers false when anything was left out for that reason.
bool EnterDaySlots(SharedState& state, const Hdata& data, qint64 record);

// Clears the day-slot table and enters every stored entry of the current user, in record order
// (where stored entries overlap, the higher record number keeps the slot). Entries that lie
// outside the table are left out; answers how many were.
int BuildDaySlotTable(SharedState& state);
