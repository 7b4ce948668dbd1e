#include "platform/record_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "platform/atomic_file.h"
#include "platform/posix_io.h"
#include "platform/runtime_error.h"

namespace {

void CheckNumber(int fileNumber) {
  if (fileNumber < 1 || fileNumber > RecordFiles::kMaxFileNumber) {
    throw RunTimeError(52, QStringLiteral("ファイル番号 %1").arg(fileNumber));
  }
}

// Reads exactly `length` bytes at `offset`, or answers the errno of the failure (EIO for a file
// that ends before them).
int ReadExactlyAt(int fd, QByteArray& bytes, qint64 offset, int length) {
  bytes.resize(length);
  qint64 done = 0;
  while (done < length) {
    const ssize_t n = ::pread(fd, bytes.data() + done, size_t(length - done), off_t(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    done += n;
  }
  return 0;
}

}  // namespace

RecordFiles::RecordFiles() = default;
RecordFiles::~RecordFiles() {
  CloseAll();
}

qint64 RecordFiles::Open(int fileNumber, const QString& path, int recordLength) {
  CheckNumber(fileNumber);
  Close(fileNumber);
  if (recordLength <= 0)
    throw RunTimeError(errnum::kInvalidCall, QStringLiteral("レコード長 %1").arg(recordLength));
  auto file = std::make_unique<QFile>(path);
  struct stat st {};
  const bool created = ::lstat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT;
  errno = 0;
  // Unbuffered: a record reaches the file in the one write that Write makes, and a read never
  // serves bytes that a write has changed since.
  if (!file->open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
    const int err = errno != 0 ? errno : (QFileInfo(path).isDir() ? EISDIR : EACCES);
    throw FileError(err, path);
  }
  if (created) {
    QString failed = path;
    int err = SyncFile(file->handle());
    if (err == 0) {
      failed = QFileInfo(path).absolutePath();
      err = SyncFolderAt(failed);
    }
    if (err != 0) {
      // A new file whose name may not last is taken away again: left standing, the next open
      // would find it there and sync nothing.
      file->close();
      ::unlink(QFile::encodeName(path).constData());
      throw FileError(err, failed);
    }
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
  if (!slot.file)
    throw RunTimeError(52, QStringLiteral("ファイル番号 %1 は開かれていません").arg(fileNumber));
  return slot;
}

qint64 RecordFiles::Count(int fileNumber) const {
  const Slot& slot = Checked(fileNumber);
  return slot.file->size() / slot.recordLength;
}

QByteArray RecordFiles::Read(int fileNumber, qint64 record) const {
  const Slot& slot = Checked(fileNumber);
  if (record < 1)
    throw RunTimeError(errnum::kBadRecordNumber, QStringLiteral("レコード番号 %1").arg(record));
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
  if (first < 1)
    throw RunTimeError(errnum::kBadRecordNumber, QStringLiteral("レコード番号 %1").arg(first));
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

void RecordFiles::CheckRecord(const Slot& slot, qint64 record, const QByteArray& bytes) const {
  if (record < 1)
    throw RunTimeError(errnum::kBadRecordNumber, QStringLiteral("レコード番号 %1").arg(record));
  if (bytes.size() != slot.recordLength) {
    throw RunTimeError(
        59, QStringLiteral("%1 バイト (レコード長 %2)").arg(bytes.size()).arg(slot.recordLength));
  }
}

void RecordFiles::Write(int fileNumber, qint64 record, const QByteArray& bytes) {
  const Slot& slot = Checked(fileNumber);
  CheckRecord(slot, record, bytes);
  const QString path = slot.file->fileName();
  const int fd = slot.file->handle();
  const qint64 length = slot.recordLength;
  const qint64 offset = (record - 1) * length;
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw FileError(errno, path);
  const qint64 wholeEnd = qint64(st.st_size) / length * length;
  const bool rewrite = offset < wholeEnd;
  QByteArray old;
  if (rewrite) {
    if (const int err = ReadExactlyAt(fd, old, offset, slot.recordLength)) {
      throw FileError(err, path);
    }
  }
  int err = WriteAllAt(fd, bytes, offset);
  if (err == 0) err = SyncFileData(fd);
  if (err == 0) return;
  // What a failed write or sync left of the new record must not count: a rewritten record is
  // put back, a new one cut off. Either undo touches only bytes the file had or drops bytes it
  // gained, and goes to the disk as far as the disk still takes it.
  if (rewrite) {
    WriteAllAt(fd, old, offset);
  } else {
    while (::ftruncate(fd, off_t(wholeEnd)) != 0 && errno == EINTR) {
    }
  }
  SyncFileData(fd);
  throw FileError(err, path);
}

void RecordFiles::Rewrite(int fileNumber, const std::vector<NumberedRecord>& records) {
  const Slot& slot = Checked(fileNumber);
  for (const NumberedRecord& r : records) CheckRecord(slot, r.number, r.bytes);
  const QString path = slot.file->fileName();
  const int length = slot.recordLength;
  if (!slot.file->seek(0)) throw FileError(EIO, path);
  QByteArray image = slot.file->readAll();
  if (slot.file->error() != QFileDevice::NoError) throw FileError(EIO, path);
  for (const NumberedRecord& r : records) {
    // The whole file is built in memory: a number beyond the next record names none.
    if (r.number > image.size() / length + 1) {
      throw RunTimeError(errnum::kBadRecordNumber,
                         QString("Bad record number: %1 in a file of %2 records")
                             .arg(r.number)
                             .arg(image.size() / length));
    }
    const qsizetype offset = qsizetype(r.number - 1) * length;
    if (image.size() < offset + length) image.resize(offset + length);
    image.replace(offset, length, r.bytes);
  }
  // The number follows the file to its new bytes; after a failure it is opened again too, since
  // the new bytes may be in place when only the folder's sync failed.
  try {
    WriteFileAtomically(path, image);
  } catch (...) {
    Open(fileNumber, path, length);
    throw;
  }
  Open(fileNumber, path, length);
}
