#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>

#include "platform/atomic_file.h"
#include "platform/record_file.h"
#include "platform/runtime_error.h"

namespace {

struct ErrnoCase {
  const char* name;
  int err;
  int number;
  const char* description;  // checked where the report shows the description itself
};

TEST(FileError, EachFailureKeepsItsOwnNumber) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("x.dat");
  const ErrnoCase cases[] = {
      {"disk full", ENOSPC, 61, "ディスクの空き容量が不足しています。"},
      {"quota", EDQUOT, 61, "ディスクの空き容量が不足しています。"},
      {"file size limit", EFBIG, 61, "ディスクの空き容量が不足しています。"},
      {"process files", EMFILE, 67, "ファイルが多すぎます。"},
      {"system files", ENFILE, 67, "ファイルが多すぎます。"},
      {"device i/o", EIO, 57, "デバイス I/O エラーです。"},
      {"read-only file system", EROFS, errnum::kPathFileAccess, nullptr},
      {"access", EACCES, errnum::kPermissionDenied, nullptr},
      {"missing file", ENOENT, errnum::kFileNotFound, nullptr},
      {"not a folder", ENOTDIR, errnum::kPathNotFound, nullptr},
      {"no device", ENODEV, errnum::kDeviceUnavailable, nullptr},
  };
  for (const ErrnoCase& c : cases) {
    const RunTimeError e = FileError(c.err, path);
    EXPECT_EQ(e.number(), c.number) << c.name;
    if (c.description) {
      EXPECT_EQ(e.description(), QString::fromUtf8(c.description)) << c.name;
    }
  }
}

// Lowers a resource limit of this process for one test and puts it back afterwards.
class ScopedLimit {
 public:
  ScopedLimit(int resource, rlim_t soft) : resource_(resource) {
    getrlimit(resource_, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = soft;
    ok_ = setrlimit(resource_, &lowered) == 0;
  }
  ~ScopedLimit() { setrlimit(resource_, &saved_); }
  bool ok() const { return ok_; }

 private:
  int resource_;
  rlimit saved_{};
  bool ok_ = false;
};

// A write past RLIMIT_FSIZE fails as a write to a full disk does, part way through; the signal
// it raises would end the test program.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes)
      : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)), limit_(RLIMIT_FSIZE, bytes) {}
  ~FileSizeLimit() { std::signal(SIGXFSZ, oldHandler_); }
  bool ok() const { return limit_.ok(); }

 private:
  void (*oldHandler_)(int);
  ScopedLimit limit_;
};

// No descriptor left: the next open fails with EMFILE.
rlim_t LowestFreeDescriptor() {
  const int fd = dup(0);
  close(fd);
  return rlim_t(fd);
}

class FileFailureTest : public ::testing::Test {
 protected:
  QString PathOf(const QString& name) { return dir_.filePath(name); }
  QByteArray Slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList Entries() { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }
  template <typename Call>
  int ErrorNumberOf(Call call) {
    try {
      call();
    } catch (const RunTimeError& e) {
      return e.number();
    }
    return 0;
  }

  QTemporaryDir dir_;
};

TEST_F(FileFailureTest, FailedRewriteLeavesTheOldFileWhole) {
  const QString path = PathOf("各種設定.csv");
  const QByteArray old(3000, 'o');
  WriteFileAtomically(path, old);
  int number = 0;
  {
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.ok());
    number = ErrorNumberOf([&] { WriteFileAtomically(path, QByteArray(100000, 'n')); });
  }
  EXPECT_EQ(number, 61);
  EXPECT_EQ(Slurp(path), old);
  EXPECT_EQ(Entries(), QStringList({"各種設定.csv"})) << "no temp file is left";

  {
    ScopedLimit limit(RLIMIT_NOFILE, LowestFreeDescriptor());
    ASSERT_TRUE(limit.ok());
    number = ErrorNumberOf([&] { WriteFileAtomically(path, "new"); });
  }
  EXPECT_EQ(number, 67);
  EXPECT_EQ(Slurp(path), old);
  EXPECT_EQ(Entries(), QStringList({"各種設定.csv"}));
}

TEST_F(FileFailureTest, RecordThatDoesNotFitIsADiskFullError) {
  RecordFiles files;
  const QString path = PathOf("Main.dat");
  files.Open(8, path, 176);
  files.Write(8, 1, QByteArray(176, 'a'));
  int number = 0;
  {
    FileSizeLimit limit(176 * 2);
    ASSERT_TRUE(limit.ok());
    files.Write(8, 2, QByteArray(176, 'b'));
    number = ErrorNumberOf([&] { files.Write(8, 3, QByteArray(176, 'c')); });
  }
  EXPECT_EQ(number, 61);
  files.Close(8);
  EXPECT_EQ(Slurp(path).left(352), QByteArray(176, 'a') + QByteArray(176, 'b'));

  {
    ScopedLimit limit(RLIMIT_NOFILE, LowestFreeDescriptor());
    ASSERT_TRUE(limit.ok());
    number = ErrorNumberOf([&] { files.Open(8, path, 176); });
  }
  EXPECT_EQ(number, 67);
}

}  // namespace
