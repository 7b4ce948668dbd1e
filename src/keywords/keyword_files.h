#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

class SharedState;

// The records of the keyword files and of the employee file, read and written as explicit
// code page 932 bytes: each text field has a fixed width, padded with spaces; reading cuts a
// field at its first NUL and trims spaces on both sides (no other normalisation).

// A record of 分類_DB.dat (file 1): 186 bytes.
struct ClassificationRecord {
  QString 大分類;  // bytes 0-61
  QString 中分類;  // bytes 62-123
  QString ノクタ;  // bytes 124-185

  QByteArray ToBytes() const;
  // Bytes beyond `bytes` read as NULs, so a short or empty record reads as empty texts.
  static ClassificationRecord FromBytes(const QByteArray& bytes);
};

// A record of プロジェクト_DB.dat (file 2) or 提出先_DB.dat (file 3): 62 bytes.
struct KeywordRecord {
  QString keyword;

  QByteArray ToBytes() const;
  static KeywordRecord FromBytes(const QByteArray& bytes);
};

// A record of 勤務形態_DB.dat (file 4): 22 bytes.
struct WorkFormRecord {
  QString name;

  QByteArray ToBytes() const;
  static WorkFormRecord FromBytes(const QByteArray& bytes);
};

// A record of 社員_DB.dat (file 7): 106 bytes.
struct EmployeeRecord {
  QString 社員番号;  // bytes 0-21
  QString 氏名;      // bytes 22-43
  QString 所属部署;  // bytes 44-105

  QByteArray ToBytes() const;
  static EmployeeRecord FromBytes(const QByteArray& bytes);
};

// Record access by number (from 1) on a file opened by its opener (Open_分類 and the others).
// A record beyond the end of the file reads as empty texts; writing past the end extends the
// file, synced (RecordFiles::Write). Failures are RunTimeErrors.
ClassificationRecord ReadClassificationRecord(SharedState& state, qint64 record);
void WriteClassificationRecord(SharedState& state, qint64 record, const ClassificationRecord& data);

// `fileNumber` is filenum::kProject or filenum::kDestination.
KeywordRecord ReadKeywordRecord(SharedState& state, int fileNumber, qint64 record);
void WriteKeywordRecord(SharedState& state, int fileNumber, qint64 record,
                        const KeywordRecord& data);

WorkFormRecord ReadWorkFormRecord(SharedState& state, qint64 record);
void WriteWorkFormRecord(SharedState& state, qint64 record, const WorkFormRecord& data);

EmployeeRecord ReadEmployeeRecord(SharedState& state, qint64 record);
// The employee file is replaced whole at every write (RecordFiles::Rewrite), so that a kill or a
// full disk leaves the users of before or those of after, never some of each; a record may
// extend the file by one record at most.
void WriteEmployeeRecord(SharedState& state, qint64 record, const EmployeeRecord& data);
// Several records, in order, in one replacement of the file.
void WriteEmployeeRecords(SharedState& state,
                          const std::vector<std::pair<qint64, EmployeeRecord>>& records);
