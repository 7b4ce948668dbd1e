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
    case EROFS:
      return RunTimeError(errnum::kPermissionDenied, "Permission denied: " + where);
    case ENODEV:
    case ENXIO:
    case EIO:
      return RunTimeError(errnum::kDeviceUnavailable, "Device unavailable: " + where);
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
