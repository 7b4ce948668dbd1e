/*
 * Scoped objects make file operations of the test process fail on purpose. The fsync and fdatasync
 * defined here stand in front of the C library's and both ask SyncFails, which reads file-level
 * variables that SyncFault and SyncObserver set and clear. Those variables exist once per process
 * and have no lock, so scopes of one kind do not nest: the end of either clears the shared values.
 * The other scopes change kernel state instead: resource limits, a folder's mode and effective
 * capabilities.
 */
#include "support/file_faults.h"

#include <dlfcn.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <csignal>

namespace {

// The privileges that let root write where the permissions forbid it.
constexpr unsigned kOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool GetCaps(__user_cap_data_struct (&data)[2]) {
  // Version 3 spreads 64 capability bits over two structs, hence the array of two; pid 0 means the
  // calling thread.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capget, &header, data) == 0;
}

bool SetCaps(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capset, &header, data) == 0;
}

int syncError = 0;
std::function<void()> atEachSync;
std::function<bool(int)> failsFor;
std::function<void(int)> observer;

// Runs the scopes' hooks and answers whether the sync of `fd` is to fail.
bool SyncFails(int fd) {
  if (observer) observer(fd);
  if (atEachSync) atEachSync();
  // The hooks have run by now, even if the sync then goes through.
  if (syncError == 0 || (failsFor && !failsFor(fd))) return false;
  errno = syncError;
  return true;
}

template <typename Call>
Call NextInLine(const char* name) {
  // RTLD_NEXT skips this program's own definition; an ordinary lookup would find it again and
  // recurse.
  return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  static const auto next = NextInLine<int (*)(int)>("fsync");
  return SyncFails(fd) ? -1 : next(fd);
}

extern "C" int fdatasync(int fd) {
  static const auto next = NextInLine<int (*)(int)>("fdatasync");
  return SyncFails(fd) ? -1 : next(fd);
}

SyncFault::SyncFault(int err, std::function<void()> atEach) {
  syncError = err;
  atEachSync = std::move(atEach);
}

SyncFault::SyncFault(int err, std::function<bool(int fd)> picks) {
  syncError = err;
  failsFor = std::move(picks);
}

SyncFault::~SyncFault() {
  syncError = 0;
  atEachSync = nullptr;
  failsFor = nullptr;
}

bool IsFolderDescriptor(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

SyncObserver::SyncObserver(std::function<void(int fd)> beforeEachSync) {
  observer = std::move(beforeEachSync);
}

SyncObserver::~SyncObserver() {
  observer = nullptr;
}

ScopedLimit::ScopedLimit(int resource, rlim_t soft) : resource_(resource) {
  getrlimit(resource_, &saved_);
  rlimit lowered = saved_;
  // The hard limit stays as it was, so the destructor may raise the soft one again without
  // privilege.
  lowered.rlim_cur = soft;
  ok_ = setrlimit(resource_, &lowered) == 0;
}

ScopedLimit::~ScopedLimit() {
  setrlimit(resource_, &saved_);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
    : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)), limit_(RLIMIT_FSIZE, bytes) {}

FileSizeLimit::~FileSizeLimit() {
  std::signal(SIGXFSZ, oldHandler_);
}

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : folder_(folder) {
  const QByteArray path = QFile::encodeName(folder);
  struct stat st {};
  if (::stat(path.constData(), &st) != 0) return;
  savedMode_ = st.st_mode & 07777;
  // Clears the write bits of owner, group and others: 0755 becomes 0555.
  if (::chmod(path.constData(), savedMode_ & ~0222u) != 0) return;
  __user_cap_data_struct caps[2] = {};
  if (!GetCaps(caps)) return;
  savedEffective_[0] = caps[0].effective;
  savedEffective_[1] = caps[1].effective;
  if (caps[0].effective & kOverrides) {
    // Only the effective set shrinks; the permitted set keeps the bits, which lets the destructor
    // raise them again.
    caps[0].effective &= ~kOverrides;
    if (!SetCaps(caps)) return;
    capsLowered_ = true;
  }
  ok_ = true;
}

ReadOnlyFolder::~ReadOnlyFolder() {
  // Capabilities come back before the chmod, which needs CAP_FOWNER when another user owns the
  // folder.
  if (capsLowered_) {
    __user_cap_data_struct caps[2] = {};
    if (GetCaps(caps)) {
      caps[0].effective = savedEffective_[0];
      caps[1].effective = savedEffective_[1];
      SetCaps(caps);
    }
  }
  ::chmod(QFile::encodeName(folder_).constData(), savedMode_);
}
