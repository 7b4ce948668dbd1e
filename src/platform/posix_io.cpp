#include "platform/posix_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>

#include "platform/runtime_error.h"

int WriteAllAt(int fd, const QByteArray& bytes, qint64 offset) {
  qint64 done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    // After a short write, say 4096 of 10000 bytes, the next pass writes the other 5904 at offset
    // + 4096.
    done += n;
  }
  return 0;
}

int SyncFileData(int fd) {
  while (::fdatasync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int SyncFile(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

int SyncFolderAt(const QString& folder) {
  int fd;
  do {
    fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  const int err = SyncFile(fd);
  ::close(fd);
  // ENOTSUP and EOPNOTSUPP are one number on Linux, two on some other systems.
  return err == EINVAL || err == ENOTSUP || err == EOPNOTSUPP ? 0 : err;
}

void SyncFolder(const QString& folder) {
  if (const int err = SyncFolderAt(folder)) throw FileError(err, folder);
}

void MakeFolders(const QString& path) {
  if (path.isEmpty()) return;
  // The missing levels, from the deepest up to the first that is there.
  QStringList missing;
  QString level = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  while (!QFileInfo(level).exists()) {
    missing.prepend(level);
    const QString above = QFileInfo(level).absolutePath();
    if (above == level) break;
    level = above;
  }
  QStringList made;
  for (const QString& folder : missing) {
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && errno != EEXIST) break;
    made << folder;
  }
  if (made.isEmpty()) return;
  // Deepest first, then each folder above it: a new folder's name is in the one above.
  QStringList toSync(made.crbegin(), made.crend());
  toSync << QFileInfo(made.first()).absolutePath();
  for (const QString& folder : toSync) {
    const int err = SyncFolderAt(folder);
    if (err == 0) continue;
    // A new folder whose name may not last is taken away again, deepest first: left standing,
    // the next call would find it there and sync nothing.
    for (auto it = made.crbegin(); it != made.crend(); ++it) {
      ::rmdir(QFile::encodeName(*it).constData());
    }
    throw FileError(err, folder);
  }
}
