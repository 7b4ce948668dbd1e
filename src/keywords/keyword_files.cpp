/*
 * Converts keyword and employee records between texts and fixed-width bytes, and moves them
 * through state.files by record number. The offsets and widths in a FromBytes repeat those of its
 * ToBytes, so a change of layout has to touch both. Classifications, keywords and work forms are
 * written one record at a time, while employee records, even a single one, go through a rewrite of
 * the whole file.
 */
#include "keywords/keyword_files.h"

#include "core/record_files.h"
#include "core/shared_state.h"
#include "platform/cp932.h"
#include "platform/record_file.h"

namespace {

// The encoded text must be exactly `width` bytes long: QByteArray::replace would otherwise move
// the fields behind it and change the record's length.
void PutText(QByteArray& bytes, int offset, int width, const QString& text) {
  bytes.replace(offset, width, cp932::EncodeField(text, width));
}

}  // namespace

QByteArray ClassificationRecord::ToBytes() const {
  // Three fields of 62 bytes fill the record: 62 + 62 + 62 = 186.
  QByteArray bytes(kClassRecordLength, ' ');
  PutText(bytes, 0, 62, 大分類);
  PutText(bytes, 62, 62, 中分類);
  PutText(bytes, 124, 62, ノクタ);
  return bytes;
}

ClassificationRecord ClassificationRecord::FromBytes(const QByteArray& raw) {
  ClassificationRecord r;
  r.大分類 = TakeText(raw, 0, 62);
  r.中分類 = TakeText(raw, 62, 62);
  r.ノクタ = TakeText(raw, 124, 62);
  return r;
}

QByteArray KeywordRecord::ToBytes() const {
  return cp932::EncodeField(keyword, kKeywordRecordLength);
}

KeywordRecord KeywordRecord::FromBytes(const QByteArray& raw) {
  return KeywordRecord{TakeText(raw, 0, kKeywordRecordLength)};
}

QByteArray WorkFormRecord::ToBytes() const {
  return cp932::EncodeField(name, kWorkFormRecordLength);
}

WorkFormRecord WorkFormRecord::FromBytes(const QByteArray& raw) {
  return WorkFormRecord{TakeText(raw, 0, kWorkFormRecordLength)};
}

QByteArray EmployeeRecord::ToBytes() const {
  // The fields take 22 + 22 + 62 = 106 bytes, so the third one starts at 44.
  QByteArray bytes(kEmployeeRecordLength, ' ');
  PutText(bytes, 0, 22, 社員番号);
  PutText(bytes, 22, 22, 氏名);
  PutText(bytes, 44, 62, 所属部署);
  return bytes;
}

EmployeeRecord EmployeeRecord::FromBytes(const QByteArray& raw) {
  EmployeeRecord r;
  r.社員番号 = TakeText(raw, 0, 22);
  r.氏名 = TakeText(raw, 22, 22);
  r.所属部署 = TakeText(raw, 44, 62);
  return r;
}

ClassificationRecord ReadClassificationRecord(SharedState& state, qint64 record) {
  return ClassificationRecord::FromBytes(state.files.Read(filenum::kClass, record));
}

void WriteClassificationRecord(SharedState& state, qint64 record,
                               const ClassificationRecord& data) {
  state.files.Write(filenum::kClass, record, data.ToBytes());
}

// Projects and destinations share one layout, so the file number alone decides which list is read.
KeywordRecord ReadKeywordRecord(SharedState& state, int fileNumber, qint64 record) {
  return KeywordRecord::FromBytes(state.files.Read(fileNumber, record));
}

void WriteKeywordRecord(SharedState& state, int fileNumber, qint64 record,
                        const KeywordRecord& data) {
  state.files.Write(fileNumber, record, data.ToBytes());
}

WorkFormRecord ReadWorkFormRecord(SharedState& state, qint64 record) {
  return WorkFormRecord::FromBytes(state.files.Read(filenum::kWorkForm, record));
}

void WriteWorkFormRecord(SharedState& state, qint64 record, const WorkFormRecord& data) {
  state.files.Write(filenum::kWorkForm, record, data.ToBytes());
}

EmployeeRecord ReadEmployeeRecord(SharedState& state, qint64 record) {
  return EmployeeRecord::FromBytes(state.files.Read(filenum::kEmployee, record));
}

void WriteEmployeeRecord(SharedState& state, qint64 record, const EmployeeRecord& data) {
  WriteEmployeeRecords(state, {{record, data}});
}

// The records are all encoded first and handed over in a single Rewrite. One Rewrite per record
// would replace the file several times, and a failure in between would leave just some of the
// changes in it.
void WriteEmployeeRecords(SharedState& state,
                          const std::vector<std::pair<qint64, EmployeeRecord>>& records) {
  std::vector<RecordFiles::NumberedRecord> numbered;
  numbered.reserve(records.size());
  for (const auto& [record, data] : records) numbered.push_back({record, data.ToBytes()});
  state.files.Rewrite(filenum::kEmployee, numbered);
}
