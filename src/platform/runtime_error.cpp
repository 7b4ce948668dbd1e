#include "platform/runtime_error.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

RunTimeError::RunTimeError(int number, QString description)
    : number_(number), description_(std::move(description)) {
  what_ = std::to_string(number_) + ": " + description_.toStdString();
}

RunTimeError FileError(int errnoValue, const QString& path) {
  const QString where = QDir::toNativeSeparators(path);
  switch (errnoValue) {
    case ENOENT: {
      // A missing file and a missing folder read alike to errno; tell them apart by the folder.
      const QFileInfo info(path);
      if (!info.absoluteDir().exists()) {
        return RunTimeError(errnum::kPathNotFound, "Path not found: " + where);
      }
      return RunTimeError(errnum::kFileNotFound, "File not found: " + where);
    }
    case ENOTDIR:
      return RunTimeError(errnum::kPathNotFound, "Path not found: " + where);
    case EACCES:
    case EPERM:
    case EBUSY:
    case ETXTBSY:
      return RunTimeError(errnum::kPermissionDenied, "Permission denied: " + where);
    case ENODEV:
    case ENXIO:
      return RunTimeError(errnum::kDeviceUnavailable, "Device unavailable: " + where);
    case EIO:
      return RunTimeError(errnum::kDeviceIO, QStringLiteral("デバイス I/O エラーです。"));
    // A file that may grow no further leaves the user the same remedy as a full disk: make room.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return RunTimeError(errnum::kDiskFull,
                          QStringLiteral("ディスクの空き容量が不足しています。"));
    case EMFILE:
    case ENFILE:
      return RunTimeError(errnum::kTooManyFiles, QStringLiteral("ファイルが多すぎます。"));
    // A read-only file system is no file in use (70, whose report tells the user to close it).
    // The run-time has no number of its own for it; it refuses a write to a read-only file as
    // a path/file access error, so 75.
    case EROFS:
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
    case ELOOP:
    case EEXIST:
      return RunTimeError(errnum::kPathFileAccess, "Path/File access error: " + where);
    default:
      return RunTimeError(errnum::kPathFileAccess,
                          QString::fromLocal8Bit(std::strerror(errnoValue)) + ": " + where);
  }
}

void ThrowSubscriptError(const char* table, long long index) {
  throw RunTimeError(errnum::kSubscript, QString("Subscript out of range: %1(%2)")
                                             .arg(QString::fromUtf8(table))
                                             .arg(index));
}
