#pragma once

#include <sys/resource.h>

#include <QString>
#include <functional>

// Lowers a resource limit of this process for one scope and puts it back afterwards.
class ScopedLimit {
 public:
  ScopedLimit(int resource, rlim_t soft);
  ~ScopedLimit();
  ScopedLimit(const ScopedLimit&) = delete;
  ScopedLimit& operator=(const ScopedLimit&) = delete;
  bool ok() const { return ok_; }

 private:
  int resource_;
  rlimit saved_{};
  bool ok_ = false;
};

// For one scope no file of this process can hold a byte past `bytes`: a write fails there as on
// a full disk, part way through (EFBIG), and a limit of 0 takes no byte at all. The signal such
// a write raises, which would end the test program, is ignored meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool ok() const { return limit_.ok(); }

 private:
  void (*oldHandler_)(int);
  ScopedLimit limit_;
};

// For one scope `folder` cannot be written: its write permission is taken away, and a test run
// as root sets aside its privilege of writing regardless.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const QString& folder);
  ~ReadOnlyFolder();
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  bool ok() const { return ok_; }

 private:
  QString folder_;
  unsigned savedMode_ = 0;
  bool capsLowered_ = false;
  unsigned savedEffective_[2] = {0, 0};
  bool ok_ = false;
};

// For one scope every fsync and fdatasync of this process first runs `atEachSync` (when given)
// and then fails with `err` (0 lets it go through to the disk): a disk that reports a write-back
// error (EIO) or runs out of room only when the cache is written out (ENOSPC). The test programs
// take these two calls from here, in front of the C library.
class SyncFault {
 public:
  explicit SyncFault(int err, std::function<void()> atEachSync = nullptr);
  // Fails only the syncs of the descriptors `failsFor` picks; the others go through.
  SyncFault(int err, std::function<bool(int fd)> failsFor);
  ~SyncFault();
  SyncFault(const SyncFault&) = delete;
  SyncFault& operator=(const SyncFault&) = delete;
};

// For one scope `beforeEachSync` is called with the descriptor of every fsync and fdatasync of
// this process, just before the sync is made (and before a SyncFault of the same scope decides
// on it).
class SyncObserver {
 public:
  explicit SyncObserver(std::function<void(int fd)> beforeEachSync);
  ~SyncObserver();
  SyncObserver(const SyncObserver&) = delete;
  SyncObserver& operator=(const SyncObserver&) = delete;
};

// Whether `fd` is a folder's: for a SyncFault that fails the syncs of folders only.
bool IsFolderDescriptor(int fd);
