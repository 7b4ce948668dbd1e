#include "platform/record_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "platform/runtime_error.h"

namespace {

void CheckNumber(int fileNumber) {
  if (fileNumber < 1 || fileNumber > RecordFiles::kMaxFileNumber) {
    throw RunTimeError(52, QString("Bad file name or number: %1").arg(fileNumber));
  }
}

}  // namespace

RecordFiles::RecordFiles() = default;
RecordFiles::~RecordFiles() {
  CloseAll();
}

qint64 RecordFiles::Open(int fileNumber, const QString& path, int recordLength) {
  CheckNumber(fileNumber);
  Close(fileNumber);
  if (recordLength <= 0) throw RunTimeError(errnum::kInvalidCall, "Bad record length");
  auto file = std::make_unique<QFile>(path);
  errno = 0;
  if (!file->open(QIODevice::ReadWrite)) {
    const int err = errno != 0 ? errno : (QFileInfo(path).isDir() ? EISDIR : EACCES);
    throw FileError(err, path);
  }
  slots_[fileNumber].file = std::move(file);
  slots_[fileNumber].recordLength = recordLength;
  return Count(fileNumber);
}

void RecordFiles::Close(int fileNumber) {
  CheckNumber(fileNumber);
  Slot& slot = slots_[fileNumber];
  if (slot.file) {
    slot.file->close();
    slot.file.reset();
  }
  slot.recordLength = 0;
}

void RecordFiles::CloseAll() {
  for (int n = 1; n <= kMaxFileNumber; ++n) Close(n);
}

bool RecordFiles::IsOpen(int fileNumber) const {
  return fileNumber >= 1 && fileNumber <= kMaxFileNumber && slots_[fileNumber].file != nullptr;
}

QString RecordFiles::PathOf(int fileNumber) const {
  return IsOpen(fileNumber) ? slots_[fileNumber].file->fileName() : QString();
}

const RecordFiles::Slot& RecordFiles::Checked(int fileNumber) const {
  CheckNumber(fileNumber);
  const Slot& slot = slots_[fileNumber];
  if (!slot.file) throw RunTimeError(52, QString("File number %1 is not open").arg(fileNumber));
  return slot;
}

qint64 RecordFiles::Count(int fileNumber) const {
  const Slot& slot = Checked(fileNumber);
  return slot.file->size() / slot.recordLength;
}

QByteArray RecordFiles::Read(int fileNumber, qint64 record) const {
  const Slot& slot = Checked(fileNumber);
  if (record < 1) throw RunTimeError(errnum::kBadRecordNumber, "Bad record number");
  QByteArray bytes(slot.recordLength, '\0');
  const qint64 offset = (record - 1) * slot.recordLength;
  if (offset >= slot.file->size()) return bytes;
  if (!slot.file->seek(offset)) throw FileError(EIO, slot.file->fileName());
  const qint64 got = slot.file->read(bytes.data(), slot.recordLength);
  if (got < 0) throw FileError(EIO, slot.file->fileName());
  return bytes;  // a short last record keeps zeros after what was there
}

QByteArray RecordFiles::ReadRecords(int fileNumber, qint64 first, qint64 count) const {
  const Slot& slot = Checked(fileNumber);
  if (first < 1) throw RunTimeError(errnum::kBadRecordNumber, "Bad record number");
  const qint64 offset = (first - 1) * slot.recordLength;
  const qint64 wanted = std::min(std::max<qint64>(count, 0) * slot.recordLength,
                                 std::max<qint64>(slot.file->size() - offset, 0));
  if (wanted == 0) return QByteArray();
  if (!slot.file->seek(offset)) throw FileError(EIO, slot.file->fileName());
  QByteArray bytes = slot.file->read(wanted);
  if (bytes.isNull() && slot.file->error() != QFileDevice::NoError) {
    throw FileError(EIO, slot.file->fileName());
  }
  return bytes;
}

void RecordFiles::Write(int fileNumber, qint64 record, const QByteArray& bytes) {
  const Slot& slot = Checked(fileNumber);
  if (record < 1) throw RunTimeError(errnum::kBadRecordNumber, "Bad record number");
  if (bytes.size() != slot.recordLength) {
    throw RunTimeError(59, QString("Bad record length: %1 bytes for records of %2")
                               .arg(bytes.size())
                               .arg(slot.recordLength));
  }
  const qint64 offset = (record - 1) * slot.recordLength;
  // A failure that sets no errno must not be reported by one left over from an earlier call.
  errno = 0;
  if (!slot.file->seek(offset) || slot.file->write(bytes) != bytes.size() || !slot.file->flush()) {
    throw FileError(errno != 0 ? errno : EIO, slot.file->fileName());
  }
}
