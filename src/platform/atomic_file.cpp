#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <optional>

#include "platform/posix_io.h"
#include "platform/runtime_error.h"

namespace {

// Hidden, so that it stays out of the user's way, and marked, so that the start-up sweep can
// tell it from the user's own copies beside the data.
constexpr QLatin1String kTempMarker(".ponoro-tmp-");
constexpr int kTempSuffixLength = 6;
constexpr int kTempNameTries = 100;

bool IsTempSuffixChar(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// A fresh temp name beside `target`: `.<name>.ponoro-tmp-XXXXXX` in its folder, where a rename
// over the target stays atomic.
QString RandomTempPath(const QString& target) {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const QFileInfo info(target);
  QString name = QStringLiteral(".") + info.fileName() + kTempMarker;
  for (int i = 0; i < kTempSuffixLength; ++i) {
    name += QChar::fromLatin1(kChars[QRandomGenerator::global()->bounded(62)]);
  }
  return info.dir().filePath(name);
}

// A link is written through to its target, so that the link stays a link.
QString ResolvedTarget(const QString& path) {
  const QFileInfo info(path);
  return info.isSymLink() ? info.symLinkTarget() : path;
}

int CreateExclusive(const QString& path) {
  int fd;
  do {
    fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Fills the open temp file `fd` at `tempPath` and renames it to `target`. Answers 0 or the errno
// of the step that failed; on failure the temp file is gone.
int FillAndRename(int fd, const QString& tempPath, const QString& target,
                  std::optional<mode_t> mode, const QByteArray& bytes) {
  // The new file keeps the permissions of the one it replaces.
  if (mode) ::fchmod(fd, *mode);
  // The temp file is new and empty: its bytes go from its start.
  int err = WriteAllAt(fd, bytes, 0);
  if (err == 0) err = SyncFile(fd);
  if (::close(fd) != 0 && err == 0) err = errno;
  const QByteArray temp = QFile::encodeName(tempPath);
  if (err == 0 && ::rename(temp.constData(), QFile::encodeName(target).constData()) != 0) {
    err = errno;
  }
  if (err != 0) {
    ::unlink(temp.constData());
    return err;
  }
  // The rename cannot be taken back: a failed sync of the folder leaves the new file in place.
  return SyncFolderAt(QFileInfo(target).absolutePath());
}

// The mode of the file to be replaced, nullopt when there is none. Refuses a folder and a file
// the user may not write.
std::optional<mode_t> CheckTarget(const QString& path, const QString& target) {
  struct stat st {};
  if (::stat(QFile::encodeName(target).constData(), &st) != 0) return std::nullopt;
  if (S_ISDIR(st.st_mode)) throw FileError(EISDIR, path);
  if (::faccessat(AT_FDCWD, QFile::encodeName(target).constData(), W_OK, AT_EACCESS) != 0) {
    throw FileError(errno, path);
  }
  return mode_t(st.st_mode & 07777);
}

}  // namespace

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  const QString target = ResolvedTarget(path);
  const std::optional<mode_t> mode = CheckTarget(path, target);
  QString tempPath;
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < kTempNameTries; ++tries) {
    tempPath = RandomTempPath(target);
    fd = CreateExclusive(tempPath);
    if (fd < 0 && errno != EEXIST) throw FileError(errno, path);
  }
  if (fd < 0) throw FileError(EEXIST, path);
  if (const int err = FillAndRename(fd, tempPath, target, mode, bytes)) throw FileError(err, path);
}

void WriteFileAtomicallyThrough(const QString& path, const QString& tempPath,
                                const QByteArray& bytes) {
  const QString target = ResolvedTarget(path);
  const std::optional<mode_t> mode = CheckTarget(path, target);
  if (::unlink(QFile::encodeName(tempPath).constData()) != 0 && errno != ENOENT) {
    throw FileError(errno, tempPath);
  }
  const int fd = CreateExclusive(tempPath);
  if (fd < 0) throw FileError(errno, tempPath);
  if (const int err = FillAndRename(fd, tempPath, target, mode, bytes)) throw FileError(err, path);
}

bool IsTempFileName(const QString& fileName) {
  const qsizetype markerAt = fileName.size() - kTempSuffixLength - kTempMarker.size();
  // A leading dot and at least one character of the target's name before the marker.
  if (markerAt < 2 || !fileName.startsWith(u'.') ||
      QStringView(fileName).mid(markerAt, kTempMarker.size()) != kTempMarker) {
    return false;
  }
  for (qsizetype i = fileName.size() - kTempSuffixLength; i < fileName.size(); ++i) {
    if (!IsTempSuffixChar(fileName[i])) return false;
  }
  return true;
}

int RemoveLeftoverTempFiles(const QString& folder) {
  int removed = 0;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (IsTempFileName(name) && QFile::remove(dir.filePath(name))) ++removed;
  }
  return removed;
}
