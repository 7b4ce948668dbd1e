#include "platform/runtime_error.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {

struct NumberedText {
  int number;
  const char16_t* text;
};

// The texts of the numbers the program raises. The error report replaces some of them with
// texts and remedies of its own (53, 68, 70, 75, 76).
constexpr NumberedText kTexts[] = {
    {errnum::kInvalidCall, u"プロシージャの呼び出し、または引数が不正です。"},
    {errnum::kOverflow, u"オーバーフローしました。"},
    {errnum::kOutOfMemory, u"メモリが不足しています。"},
    {errnum::kSubscript, u"インデックスが有効範囲にありません。"},
    {errnum::kTypeMismatch, u"型が一致しません。"},
    {errnum::kInternal, u"内部エラーです。"},
    {errnum::kBadFileNumber, u"ファイル名または番号が不正です。"},
    {errnum::kFileNotFound, u"ファイルが見つかりません。"},
    {errnum::kDeviceIO, u"デバイス I/O エラーです。"},
    {errnum::kBadRecordLength, u"レコード長が一致しません。"},
    {errnum::kDiskFull, u"ディスクの空き容量が不足しています。"},
    {errnum::kInputPastEnd, u"ファイルにこれ以上データがありません。"},
    {errnum::kBadRecordNumber, u"レコード番号が不正です。"},
    {errnum::kTooManyFiles, u"ファイルが多すぎます。"},
    {errnum::kDeviceUnavailable, u"デバイスが準備されていません。"},
    {errnum::kNoAccess, u"フォルダまたはファイルにアクセス出来ません。"},
    {errnum::kPermissionDenied, u"書き込みできません。"},
    {errnum::kPathFileAccess, u"パス名が無効です。"},
    {errnum::kPathNotFound, u"パスが見つかりません。"},
};

}  // namespace

QString RunTimeErrorText(int number) {
  for (const NumberedText& entry : kTexts) {
    if (entry.number == number) return QString::fromUtf16(entry.text);
  }
  return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
}

RunTimeError::RunTimeError(int number, QString detail)
    : number_(number), detail_(std::move(detail)) {
  description_ = RunTimeErrorText(number_);
  if (!detail_.isEmpty()) description_ += u' ' + detail_;
  what_ = std::to_string(number_) + ": " + description_.toStdString();
}

RunTimeError FileError(int errnoValue, const QString& path, FileAccess access) {
  const QString where = QDir::toNativeSeparators(path);
  switch (errnoValue) {
    case ENOENT: {
      // A missing file and a missing folder read alike to errno; tell them apart by the folder.
      const QFileInfo info(path);
      if (!info.absoluteDir().exists()) return RunTimeError(errnum::kPathNotFound, where);
      return RunTimeError(errnum::kFileNotFound, where);
    }
    case ENOTDIR:
      return RunTimeError(errnum::kPathNotFound, where);
    // Refused by the permissions or by a read-only drive: no file is in use, so neither 70 nor 75,
    // whose report tells the user to close one.
    case EACCES:
    case EPERM:
      if (access == FileAccess::Read) {
        return RunTimeError(errnum::kNoAccess,
                            QStringLiteral("読み込みが許可されていません: ") + where);
      }
      return RunTimeError(errnum::kNoAccess,
                          QStringLiteral("書き込みが許可されていません: ") + where);
    case EROFS:
      return RunTimeError(errnum::kNoAccess,
                          QStringLiteral("読み取り専用のドライブです: ") + where);
    case EBUSY:
    case ETXTBSY:
      return RunTimeError(errnum::kPermissionDenied, where);
    case ENODEV:
    case ENXIO:
      return RunTimeError(errnum::kDeviceUnavailable, where);
    case EIO:
      return RunTimeError(errnum::kDeviceIO);
    // A file that may grow no further leaves the user the same remedy as a full disk: make room.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return RunTimeError(errnum::kDiskFull);
    case EMFILE:
    case ENFILE:
      return RunTimeError(errnum::kTooManyFiles);
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
    case ELOOP:
    case EEXIST:
      return RunTimeError(errnum::kPathFileAccess, where);
    default:
      return RunTimeError(errnum::kPathFileAccess,
                          QString::fromLocal8Bit(std::strerror(errnoValue)) + ": " + where);
  }
}

void ThrowSubscriptError(const char* table, long long index) {
  throw RunTimeError(errnum::kSubscript,
                     QStringLiteral("%1(%2)").arg(QString::fromUtf8(table)).arg(index));
}
