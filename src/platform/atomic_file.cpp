#include "platform/atomic_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "platform/runtime_error.h"

namespace {

// QSaveFile does not report errno for every failure; fall back on what the path itself shows.
int ErrnoFor(const QString& path, int err) {
  if (err != 0) return err;
  const QFileInfo info(path);
  if (info.isDir()) return EISDIR;
  if (!info.absoluteDir().exists()) return ENOENT;
  return EACCES;
}

}  // namespace

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Never fall back on writing the target in place: that is the half-written file we avoid.
  file.setDirectWriteFallback(false);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) throw FileError(ErrnoFor(path, errno), path);
  errno = 0;
  if (file.write(bytes) != bytes.size()) {
    const int err = ErrnoFor(path, errno);
    file.cancelWriting();
    throw FileError(err, path);
  }
  errno = 0;
  if (!file.commit()) throw FileError(ErrnoFor(path, errno), path);
}
