#include "platform/runtime_error.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

RunTimeError::RunTimeError(int number, QString description)
    : number_(number), description_(std::move(description)) {
  what_ = std::to_string(number_) + ": " + description_.toStdString();
}

RunTimeError FileError(int errnoValue, const QString& path, FileAccess access) {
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
    // Refused by the permissions or by a read-only drive: no file is in use, so neither 70 nor 75,
    // whose report tells the user to close one.
    case EACCES:
    case EPERM:
      if (access == FileAccess::Read) {
        return RunTimeError(
            errnum::kNoAccess,
            QStringLiteral("ファイルを読み込めません（読み込みが許可されていません）: ") + where);
      }
      return RunTimeError(
          errnum::kNoAccess,
          QStringLiteral(
              "フォルダまたはファイルに書き込めません（書き込みが許可されていません）: ") +
              where);
    case EROFS:
      return RunTimeError(
          errnum::kNoAccess,
          QStringLiteral("フォルダまたはファイルに書き込めません（読み取り専用のドライブです）: ") +
              where);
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
  throw RunTimeError(
      errnum::kSubscript,
      QString("Subscript out of range: %1(%2)").arg(QString::fromUtf8(table)).arg(index));
}
