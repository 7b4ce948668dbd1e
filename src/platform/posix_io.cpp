/*
 * Repeats positioned writes and syncs until they finish or fail, without moving the descriptor's
 * file position.
 */
#include "platform/posix_io.h"

#include <unistd.h>

#include <cerrno>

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
