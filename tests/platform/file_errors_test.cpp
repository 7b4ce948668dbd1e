#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <functional>

#include "platform/atomic_file.h"
#include "platform/posix_io.h"
#include "platform/record_file.h"
#include "platform/runtime_error.h"
#include "support/durability.h"
#include "support/file_faults.h"
#include "support/qstring_print.h"
#include "support/test_files.h"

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
      {"read-only file system", EROFS, 69, nullptr},
      {"access", EACCES, 69, nullptr},
      {"not permitted", EPERM, 69, nullptr},
      {"busy", EBUSY, errnum::kPermissionDenied, nullptr},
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

// Whether the new bytes stay in a write buffer until the end (small) or pass through it, and
// whether the disk takes none of them or stops part way: the old file stays whole every time.
TEST_F(FileFailureTest, FailedRewriteLeavesTheOldFileWhole) {
  struct Case {
    const char* name;
    int newSize;
    rlim_t limit;
  };
  const Case cases[] = {
      {"small, full disk", 100, 0},
      {"small, part way", 100, 50},
      {"large, full disk", 100000, 0},
      {"large, part way", 100000, 50000},
  };
  const QString path = PathOf("各種設定.csv");
  const QByteArray old(3000, 'o');
  for (const Case& c : cases) {
    WriteFileAtomically(path, old);
    int number = 0;
    {
      FileSizeLimit limit(c.limit);
      ASSERT_TRUE(limit.ok());
      number = ErrorNumberOf([&] { WriteFileAtomically(path, QByteArray(c.newSize, 'n')); });
    }
    EXPECT_EQ(number, 61) << c.name;
    EXPECT_EQ(Slurp(path), old) << c.name;
    EXPECT_EQ(Entries(), QStringList({"各種設定.csv"})) << c.name << ": no temp file is left";
  }

  int number = 0;
  {
    ScopedLimit limit(RLIMIT_NOFILE, LowestFreeDescriptor());
    ASSERT_TRUE(limit.ok());
    number = ErrorNumberOf([&] { WriteFileAtomically(path, "new"); });
  }
  EXPECT_EQ(number, 67);
  EXPECT_EQ(Slurp(path), old);
  EXPECT_EQ(Entries(), QStringList({"各種設定.csv"}));
}

TEST_F(FileFailureTest, RewriteKeepsThePermissionsAndWritesThroughALink) {
  const QString path = PathOf("User.csv");
  WriteFileAtomically(path, "old");
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
  WriteFileAtomically(path, "new");
  EXPECT_EQ(Slurp(path), "new");
  const QFile::Permissions others =
      QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
  EXPECT_TRUE(QFile::permissions(path) & QFile::WriteOwner);
  EXPECT_FALSE(QFile::permissions(path) & others);

  const QString link = PathOf("link.csv");
  ASSERT_TRUE(QFile::link(path, link));
  WriteFileAtomically(link, "through");
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(Slurp(path), "through");
}

TEST_F(FileFailureTest, RewriteThroughANamedTempFileReplacesAStaleOneAndLeavesNone) {
  const QString path = PathOf("社員_DB.dat");
  const QString temp = PathOf("社員_DB_Temp.dat");
  WriteFileAtomically(path, QByteArray(212, 'o'));
  WriteAll(temp, "stale");
  WriteFileAtomicallyThrough(path, temp, QByteArray(106, 'n'));
  EXPECT_EQ(Slurp(path), QByteArray(106, 'n'));
  EXPECT_EQ(Entries(), QStringList({"社員_DB.dat"}));

  int number = 0;
  {
    FileSizeLimit limit(50);
    ASSERT_TRUE(limit.ok());
    number = ErrorNumberOf([&] { WriteFileAtomicallyThrough(path, temp, QByteArray(106, 'x')); });
  }
  EXPECT_EQ(number, 61);
  EXPECT_EQ(Slurp(path), QByteArray(106, 'n'));
  EXPECT_EQ(Entries(), QStringList({"社員_DB.dat"}));
}

TEST_F(FileFailureTest, AFolderThatCannotBeWrittenIsToldSoAndNotAsAFileToClose) {
  const QString folder = PathOf("DataCabinet");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + "/各種設定.csv";
  WriteFileAtomically(path, "old");
  RecordFiles files;
  RunTimeError rewrite(0, {});
  RunTimeError open(0, {});
  {
    ReadOnlyFolder readOnly(folder);
    ASSERT_TRUE(readOnly.ok());
    try {
      WriteFileAtomically(path, "new");
    } catch (const RunTimeError& e) {
      rewrite = e;
    }
    try {
      files.Open(7, folder + "/社員_DB.dat", 106);
    } catch (const RunTimeError& e) {
      open = e;
    }
  }
  for (const RunTimeError& e : {rewrite, open}) {
    EXPECT_EQ(e.number(), 69) << e.what();
    EXPECT_TRUE(
        e.description().startsWith("フォルダまたはファイルにアクセス出来ません。 "
                                   "書き込みが許可されていません: "))
        << e.what();
    EXPECT_TRUE(e.description().contains(folder)) << e.what();
  }
  EXPECT_EQ(Slurp(path), "old");
  EXPECT_EQ(FileError(EROFS, path).description(),
            "フォルダまたはファイルにアクセス出来ません。 読み取り専用のドライブです: " + path);
  EXPECT_EQ(FileError(EACCES, path, FileAccess::Read).description(),
            "フォルダまたはファイルにアクセス出来ません。 読み込みが許可されていません: " + path);
}

// Temp files carry a marker of the program's own; whatever a person names a file beside the
// data (a backup, a dated copy, a note) stays, also when it looks like a six-letter suffix.
TEST(TempFileNames, OnlyNamesWithTheProgramsMarkerAreTakenForLeftovers) {
  const struct {
    const char* name;
    bool leftover;
  } cases[] = {
      {".各種設定.csv.ponoro-tmp-aBcDeF", true},
      {".社員_DB.dat.ponoro-tmp-Ab12Z9", true},
      {".休日.csv.ponoro-tmp-000000", true},
      {".表示出力_01.xls.ponoro-tmp-QQQQQQ", true},
      {"各種設定.csv", false},
      {"社員_DB.dat.backup", false},
      {"各種設定.csv.before", false},
      {"休日.csv.mynote", false},
      {"各種設定.csv.aBcDeF", false},
      {"各種設定.csv.bak", false},
      {"各種設定.csv~", false},
      {"社員_DB.dat.2026-12-01", false},
      {".各種設定.csv", false},
      {".各種設定.csv.swp", false},
      {".各種設定.csv.ABCDEF", false},
      {"各種設定.csv.ponoro-tmp-aBcDeF", false},
      {".ponoro-tmp-aBcDeF", false},
      {".各種設定.csv.ponoro-tmp-aBcDe", false},
      {".各種設定.csv.ponoro-tmp-aBcDeFG", false},
      {".各種設定.csv.ponoro-tmp-aB-DeF", false},
      {".各種設定.csv.ponoro-tmp-ＡＢＣＤＥＦ", false},
      {".各種設定.csv.ponoro-tmp-aBcDeF.bak", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsTempFileName(QString::fromUtf8(c.name)), c.leftover) << c.name;
  }

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QStringList kept;
  int leftovers = 0;
  for (const auto& c : cases) {
    WriteAll(dir.filePath(QString::fromUtf8(c.name)), "x");
    if (c.leftover) {
      ++leftovers;
    } else {
      kept << QString::fromUtf8(c.name);
    }
  }
  // A folder is no temp file, whatever its name.
  ASSERT_TRUE(QDir(dir.path()).mkdir(".各種設定.csv.ponoro-tmp-FOLDER"));
  kept << ".各種設定.csv.ponoro-tmp-FOLDER";
  EXPECT_EQ(RemoveLeftoverTempFiles(dir.path()), leftovers);
  kept.sort();
  QStringList left =
      QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  left.sort();
  EXPECT_EQ(left, kept);
}

// The temp file a rewrite writes through, as it stands while it is synced: hidden, beside the
// target (also for a link, beside the file it points to), and a leftover for the sweep.
TEST_F(FileFailureTest, ARewritesTempFileIsOneTheSweepTakes) {
  const QString target = PathOf("data/社員_DB.dat");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("data"));
  WriteAll(target, "old");
  const QString link = PathOf("link.dat");
  ASSERT_TRUE(QFile::link(target, link));
  for (const QString& path : {target, link}) {
    QStringList seen;
    {
      SyncFault watch(0, [&] {
        const QStringList now = QDir(PathOf("data")).entryList(QDir::Files | QDir::Hidden);
        if (seen.isEmpty()) seen = now;
      });
      WriteFileAtomically(path, QFile::encodeName(path));
    }
    seen.removeAll("社員_DB.dat");
    ASSERT_EQ(seen.size(), 1) << path.toStdString();
    EXPECT_TRUE(seen[0].startsWith(".社員_DB.dat.")) << seen[0].toStdString();
    EXPECT_TRUE(IsTempFileName(seen[0])) << seen[0].toStdString();
    EXPECT_EQ(Slurp(target), QFile::encodeName(path));
    EXPECT_EQ(QDir(PathOf("data")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"社員_DB.dat"}));

    WriteAll(PathOf("data/" + seen[0]), "cut short");
    EXPECT_EQ(RemoveLeftoverTempFiles(PathOf("data")), 1);
    EXPECT_EQ(Slurp(target), QFile::encodeName(path));
  }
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

// A record that the disk takes only in part, or that the sync after the write finds the disk
// could not keep (a write-back error, no room when the cache is written out): a new one is cut
// off again, a rewritten one gets its old bytes back, so that the file holds whole records of
// before, and the error tells what went wrong.
TEST_F(FileFailureTest, FailedRecordWriteLeavesOnlyTheWholeRecordsOfBefore) {
  struct Case {
    const char* name;
    qint64 record;
    rlim_t limit;
    int syncError;  // the sync fails with it; 0 for none
    int number;
  };
  const Case cases[] = {
      {"append, full disk", 4, 0, 0, 61},
      {"append, part way", 4, 3 * 176 + 100, 0, 61},
      {"correction, full disk", 2, 0, 0, 61},
      {"correction, part way", 2, 176 + 100, 0, 61},
      {"append after a cut-off record, part way", 4, 3 * 176 + 100, 0, 61},
      {"append, i/o error at the sync", 4, RLIM_INFINITY, EIO, 57},
      {"correction, i/o error at the sync", 2, RLIM_INFINITY, EIO, 57},
      {"append after a cut-off record, i/o error at the sync", 4, RLIM_INFINITY, EIO, 57},
      {"append, no room at the sync", 4, RLIM_INFINITY, ENOSPC, 61},
      {"correction, quota at the sync", 2, RLIM_INFINITY, EDQUOT, 61},
      // What a folder's sync may answer on some file systems is a failure for a file's.
      {"append, EINVAL at the sync", 4, RLIM_INFINITY, EINVAL, errnum::kPathFileAccess},
  };
  for (const Case& c : cases) {
    const QString path = PathOf("Main.dat");
    QByteArray old = QByteArray(176, 'a') + QByteArray(176, 'b') + QByteArray(176, 'c');
    if (QByteArray(c.name).contains("cut-off")) old += QByteArray(60, 'z');
    WriteAll(path, old);
    RecordFiles files;
    files.Open(8, path, 176);
    int number = 0;
    {
      FileSizeLimit limit(c.limit);
      ASSERT_TRUE(limit.ok());
      SyncFault sync(c.syncError);
      number = ErrorNumberOf([&] { files.Write(8, c.record, QByteArray(176, 'n')); });
    }
    EXPECT_EQ(number, c.number) << c.name;
    EXPECT_EQ(files.Count(8), 3) << c.name;
    files.Close(8);
    EXPECT_EQ(Slurp(path), old.left(3 * 176)) << c.name;
  }
}

// A rewrite gives the bytes that writing the records in place one by one gives: the records over
// the old ones, a new one after the last whole record (over a cut-off one).
TEST_F(FileFailureTest, RecordRewriteGivesTheBytesOfWritesInPlaceOrLeavesTheFileAsItWas) {
  const QString path = PathOf("プロジェクト_DB.dat");
  const QByteArray old =
      QByteArray(62, 'a') + QByteArray(62, 'b') + QByteArray(62, 'c') + QByteArray(20, 'z');
  WriteAll(path, old);
  RecordFiles files;
  files.Open(2, path, 62);
  files.Rewrite(2, {{4, QByteArray(62, 'N')}, {2, QByteArray(62, 'B')}, {4, QByteArray(62, 'M')}});
  EXPECT_EQ(files.Count(2), 4);
  EXPECT_EQ(files.Read(2, 4), QByteArray(62, 'M'));
  const QByteArray written =
      QByteArray(62, 'a') + QByteArray(62, 'B') + QByteArray(62, 'c') + QByteArray(62, 'M');
  EXPECT_EQ(Slurp(path), written);

  // A number past the next record names none; nothing is written.
  EXPECT_EQ(ErrorNumberOf([&] {
              files.Rewrite(2, {{1, QByteArray(62, 'x')}, {6, QByteArray(62, 'x')}});
            }),
            63);
  int number = 0;
  {
    FileSizeLimit limit(100);
    ASSERT_TRUE(limit.ok());
    number = ErrorNumberOf([&] { files.Rewrite(2, {{1, QByteArray(62, 'x')}}); });
  }
  EXPECT_EQ(number, 61);
  EXPECT_EQ(Slurp(path), written);
  EXPECT_EQ(files.Read(2, 1), QByteArray(62, 'a')) << "the number still reads the file";
  files.Close(2);
  EXPECT_EQ(Entries(), QStringList({"プロジェクト_DB.dat"}));
}

}  // namespace

namespace {

// What the program makes lasts before it says so: a new record file is synced with its folder
// when it is made, new folders with the folder above them, a rewrite with its folder after the
// rename; a failed sync of any of them is reported as the failed write it is.
class CreationSyncTest : public FileFailureTest {
 protected:
  // The paths synced while `call` runs, relative to the temp folder (a folder with a closing /,
  // the temp folder itself as "./").
  template <typename Call>
  QStringList SyncedBy(Call call) {
    const DurabilityWatch watch(dir_.path());
    call();
    return watch.Syncs();
  }
};

TEST_F(CreationSyncTest, ANewRecordFileIsSyncedWithItsFolderAndAnOldOneIsNot) {
  RecordFiles files;
  EXPECT_EQ(SyncedBy([&] { files.Open(8, PathOf("Main.dat"), 176); }),
            QStringList({"Main.dat", "./"}));
  EXPECT_EQ(SyncedBy([&] { files.Open(8, PathOf("Main.dat"), 176); }), QStringList());
  files.Close(8);
}

TEST_F(CreationSyncTest, NewFoldersAreSyncedUpToTheFirstThatWasThere) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("cabinet"));
  EXPECT_EQ(SyncedBy([&] { MakeFolders(PathOf("cabinet/Main_Data/more")); }),
            QStringList({"cabinet/Main_Data/more/", "cabinet/Main_Data/", "cabinet/"}));
  EXPECT_TRUE(QFileInfo(PathOf("cabinet/Main_Data/more")).isDir());
  EXPECT_EQ(SyncedBy([&] { MakeFolders(PathOf("cabinet/Main_Data/")); }), QStringList());
}

TEST_F(CreationSyncTest, AFailedSyncOfWhatWasMadeIsReported) {
  struct Case {
    const char* name;
    bool foldersOnly;
    std::function<void(const QString& folder)> make;
  };
  const Case cases[] = {
      {"new record file, its own sync", false,
       [](const QString& folder) {
         RecordFiles files;
         files.Open(8, folder + "/Main.dat", 176);
       }},
      {"new record file, the folder's sync", true,
       [](const QString& folder) {
         RecordFiles files;
         files.Open(8, folder + "/Main.dat", 176);
       }},
      {"new folders", true,
       [](const QString& folder) { MakeFolders(folder + "/SAMPLE_Data/Main_Data"); }},
      {"rewrite, the folder's sync after the rename", true,
       [](const QString& folder) { WriteFileAtomically(folder + "/User.csv", "new"); }},
  };
  for (const Case& c : cases) {
    const QString folder = PathOf(QString::fromUtf8(c.name));
    ASSERT_TRUE(QDir().mkpath(folder));
    int number = 0;
    {
      SyncFault sync(EIO, [&](int fd) { return !c.foldersOnly || IsFolderDescriptor(fd); });
      number = ErrorNumberOf([&] { c.make(folder); });
    }
    EXPECT_EQ(number, 57) << c.name;
  }
  // The rename cannot be taken back: the new file stands, and no temp file is left beside it.
  const QString renamed = PathOf("rewrite, the folder's sync after the rename");
  EXPECT_EQ(Slurp(renamed + "/User.csv"), "new");
  EXPECT_EQ(QDir(renamed).entryList(QDir::Files | QDir::Hidden), QStringList({"User.csv"}));
}

// A creation whose sync failed leaves nothing behind: the next attempt makes it anew and syncs
// it, where a leftover would be found there, taken for lasting and never synced.
TEST_F(CreationSyncTest, ARetryAfterAFailedSyncSyncsWhatItMakes) {
  const struct {
    const char* name;
    int failingSync;  // 1 for the first sync of the attempt
    std::function<void(const QString& folder)> make;
    QStringList synced;  // by a creation, relative to the folder it is made in
  } cases[] = {
      {"record file, its own sync",
       1,
       [](const QString& folder) { RecordFiles().Open(8, folder + "/Main.dat", 176); },
       {"Main.dat", ""}},
      {"record file, the folder's sync",
       2,
       [](const QString& folder) { RecordFiles().Open(8, folder + "/Main.dat", 176); },
       {"Main.dat", ""}},
      {"folders, the deepest one's sync",
       1,
       [](const QString& folder) { MakeFolders(folder + "/SAMPLE_Data/Main_Data"); },
       {"SAMPLE_Data/Main_Data/", "SAMPLE_Data/", ""}},
      {"folders, the sync of the folder above them",
       3,
       [](const QString& folder) { MakeFolders(folder + "/SAMPLE_Data/Main_Data"); },
       {"SAMPLE_Data/Main_Data/", "SAMPLE_Data/", ""}},
  };
  for (const auto& c : cases) {
    const QString name = QString::fromUtf8(c.name);
    ASSERT_TRUE(QDir(dir_.path()).mkdir(name));
    const QStringList before = QDir(PathOf(name)).entryList(QDir::AllEntries | QDir::Hidden);
    int number = 0;
    {
      int syncs = 0;
      SyncFault sync(EIO, [&](int) { return ++syncs == c.failingSync; });
      number = ErrorNumberOf([&] { c.make(PathOf(name)); });
    }
    EXPECT_EQ(number, 57) << c.name;
    EXPECT_EQ(QDir(PathOf(name)).entryList(QDir::AllEntries | QDir::Hidden), before) << c.name;

    QStringList expected;
    for (const QString& made : c.synced) expected << name + "/" + made;
    EXPECT_EQ(SyncedBy([&] { c.make(PathOf(name)); }), expected) << c.name;
  }
}

// Some file systems keep no promise for a folder (VirtualBox shared folders, some network and
// FUSE file systems): fsync of a folder answers EINVAL or ENOTSUP there, and nothing the program
// does can make its names last more. That is no failure; every other answer for a folder is one,
// and a file's own sync takes none of these answers for a success (see the record writes above).
TEST_F(CreationSyncTest, AFolderSyncTheFileSystemCannotDoIsNoFailure) {
  const struct {
    const char* name;
    int err;
    int number;
  } faults[] = {
      {"EINVAL", EINVAL, 0}, {"ENOTSUP", ENOTSUP, 0}, {"EOPNOTSUPP", EOPNOTSUPP, 0},
      {"EIO", EIO, 57},      {"ENOSPC", ENOSPC, 61},
  };
  const struct {
    const char* name;
    std::function<void(const QString& folder)> make;
    const char* made;  // what stands afterwards when nothing failed
  } makings[] = {
      {"new record file",
       [](const QString& folder) {
         RecordFiles files;
         files.Open(8, folder + "/Main.dat", 176);
       },
       "Main.dat"},
      {"new folders", [](const QString& folder) { MakeFolders(folder + "/SAMPLE_Data/Main_Data"); },
       "SAMPLE_Data/Main_Data"},
      {"new file written whole",
       [](const QString& folder) { WriteFileAtomically(folder + "/User.csv", "new"); }, "User.csv"},
      {"folder synced", [](const QString& folder) { SyncFolder(folder); }, "."},
  };
  for (const auto& fault : faults) {
    for (const auto& making : makings) {
      const QString name = QString::fromUtf8(fault.name) + ", " + making.name;
      const QString folder = PathOf(name);
      ASSERT_TRUE(QDir().mkpath(folder));
      int number = 0;
      {
        SyncFault sync(fault.err, [](int fd) { return IsFolderDescriptor(fd); });
        number = ErrorNumberOf([&] { making.make(folder); });
      }
      EXPECT_EQ(number, fault.number) << name.toStdString();
      if (fault.number == 0) {
        EXPECT_TRUE(QFileInfo::exists(folder + "/" + making.made)) << name.toStdString();
      }
    }
  }
}

}  // namespace
