#include "support/file_faults.h"

#include <csignal>

ScopedLimit::ScopedLimit(int resource, rlim_t soft) : resource_(resource) {
  getrlimit(resource_, &saved_);
  rlimit lowered = saved_;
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
