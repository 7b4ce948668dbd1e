/*
 * Checks the record files and what is built from them: opening and creating files, the 176-byte
 * layout of an Hdata entry, reading and writing by record number, and the table of quarter hours
 * per day. Opening a file under its number comes first; reads and writes then use that number and
 * a record counted from 1. Hdata turns into bytes and back on the way, and the day table is filled
 * from the stored entries. Paths depend on DataFolder and CurrentUserName in the shared state,
 * which tests change before opening.
 */
#include "core/record_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "core/shared_state.h"
#include "platform/cp932.h"
#include "platform/runtime_error.h"
#include "support/test_program.h"

namespace {

class RecordFilesTest : public ::testing::Test {
 protected:
  RecordFilesTest() {
    state().CurrentUserName = QStringLiteral("山田");
    state().DataFolder = program.Folder() + "DataCabinet/";
  }
  SharedState& state() { return program.State(); }
  // The user name is fixed here while the folder follows DataFolder, so the path still names the
  // file of 山田 after a test changes CurrentUserName.
  QString mainPath() { return state().DataFolder + "Main_Data/山田.dat"; }
  void writeBytes(const QString& path, int size) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed assertion leaves this helper only, not the calling test. The file is closed when f
    // goes out of scope, so its full size is there before the next open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, '\x20'));
  }

  TestProgram program;
};

TEST_F(RecordFilesTest, UserWithoutEntryFileGetsAnEmptyOne) {
  Open_MainData(state());
  EXPECT_EQ(state().MainCount, 0);
  EXPECT_TRUE(QFileInfo(mainPath()).isFile());
  EXPECT_EQ(QFileInfo(mainPath()).size(), 0);
}

TEST_F(RecordFilesTest, CountIsWholeRecordsOnly) {
  // A record takes 176 bytes and a part at the end is ignored: 527 / 176 gives 2, because the
  // third record lacks one byte.
  const struct {
    int bytes;
    int count;
  } cases[] = {{352, 2}, {353, 2}, {527, 2}, {175, 0}, {176, 1}};
  for (const auto& c : cases) {
    writeBytes(mainPath(), c.bytes);
    Open_MainData(state());
    EXPECT_EQ(state().MainCount, c.count) << c.bytes << " bytes";
  }
}

TEST_F(RecordFilesTest, OpenersUseTheirFoldersAndCreateThem) {
  // The first three files follow DataFolder; 勤務形態 and 社員 stay in DataCabinet even though
  // DataFolder now points to SAMPLE_Data.
  state().DataFolder = program.Folder() + "SAMPLE_Data/";
  Open_分類(state());
  Open_プロジェクト(state());
  Open_提出先(state());
  Open_勤務形態(state());
  Open_社員(state());
  for (const QString& path : {program.Folder() + "SAMPLE_Data/分類_DB.dat",
                              program.Folder() + "SAMPLE_Data/プロジェクト_DB.dat",
                              program.Folder() + "SAMPLE_Data/提出先_DB.dat",
                              program.Folder() + "DataCabinet/勤務形態_DB.dat",
                              program.Folder() + "DataCabinet/社員_DB.dat"}) {
    EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
  }
  EXPECT_EQ(state().files.PathOf(filenum::kClass), program.Folder() + "SAMPLE_Data/分類_DB.dat");
}

TEST_F(RecordFilesTest, ReopeningANumberClosesItsOtherFile) {
  Open_分類(state());
  const QString first = state().files.PathOf(filenum::kClass);
  // One file number holds one file at a time, so after the folder changes a second open must swap
  // the file, not keep the old one under kClass.
  state().DataFolder = program.Folder() + "SAMPLE_Data/";
  Open_分類(state());
  EXPECT_NE(state().files.PathOf(filenum::kClass), first);
  EXPECT_TRUE(state().files.IsOpen(filenum::kClass));
}

TEST(Hdata, BytesOfTheDocumentedExample) {
  Hdata h;
  h.employeeNo = "771414";
  h.A7 = 1;  // 2020/01/02
  h.startMin = 540;
  h.endMin = 600;
  h.workMinutes = 60;
  const QByteArray bytes = h.ToBytes();
  ASSERT_EQ(bytes.size(), 176);
  // Text is padded with spaces and numbers are little-endian: 540 is 0x021C and is stored as 1c
  // 02.
  EXPECT_EQ(bytes.mid(0, 22), QByteArray("771414") + QByteArray(16, ' '));
  EXPECT_EQ(bytes.mid(32, 2).toHex(' '), "01 00");
  EXPECT_EQ(bytes.mid(34, 2).toHex(' '), "1c 02");
  EXPECT_EQ(bytes.mid(36, 2).toHex(' '), "58 02");
  EXPECT_EQ(bytes.mid(38, 4).toHex(' '), "3c 00 00 00");
  // No due day was set; these four bytes read as -999.
  EXPECT_EQ(bytes.mid(42, 4).toHex(' '), "19 fc ff ff");
  EXPECT_EQ(bytes.mid(174, 2).toHex(' '), "0d 0a");
  EXPECT_EQ(bytes.mid(50, 124), QByteArray(124, ' '));
}

TEST(Hdata, RoundTripsEveryField) {
  Hdata h;
  h.employeeNo = "E-01";
  h.classRec = 55;
  h.projectRec = 20;
  h.destinationRec = 3;
  h.workFormRec = 15;
  // 5843 is 2035/12/31, counting from day 0 at 2020/01/01.
  h.A7 = 5843;
  h.startMin = 0;
  h.endMin = 1440;
  h.workMinutes = 1440;
  h.dueDay = 5844;
  h.progress = 100;
  h.completion = 6;
  h.companyRemark = QString::fromUtf8("社内向け～メモ");
  h.personalRemark = QString::fromUtf8("髙橋さん①");
  const Hdata back = Hdata::FromBytes(h.ToBytes());
  // The remarks hold ～, 髙 and ①, which CP932 can store but plain Shift_JIS tables lack or map
  // differently. Comparing whole records also covers the fields not compared by name.
  EXPECT_EQ(back.ToBytes(), h.ToBytes());
  EXPECT_EQ(back.companyRemark, h.companyRemark);
  EXPECT_EQ(back.personalRemark, h.personalRemark);
  EXPECT_EQ(back.dueDay, 5844);
  EXPECT_TRUE(back.HasDueDate());
}

// The remarks are shown and saved back as they were typed: spaces in front are part of the
// text, the padding behind it is not, and a record stored again comes out byte for byte.
TEST(Hdata, RemarksKeepTheirLeadingSpacesOtherTextsAreTrimmed) {
  const struct {
    const char* name;
    QByteArray field;  // 62 bytes as stored
    QString expected;
  } cases[] = {
      {"leading spaces", cp932::EncodeField(QStringLiteral("  先頭に空白"), 62),
       QStringLiteral("  先頭に空白")},
      {"ideographic space", cp932::EncodeField(QStringLiteral("　字下げ"), 62),
       QStringLiteral("　字下げ")},
      {"only spaces", QByteArray(62, ' '), QString()},
      {"cut at NUL", QByteArray(" a") + QByteArray(60, '\0'), QStringLiteral(" a")},
  };
  for (const auto& c : cases) {
    QByteArray bytes = Hdata().ToBytes();
    bytes.replace(0, 22, cp932::EncodeField(QStringLiteral("  771414"), 22));
    bytes.replace(50, 62, c.field);
    bytes.replace(112, 62, c.field);
    const Hdata h = Hdata::FromBytes(bytes);
    EXPECT_EQ(h.companyRemark, c.expected) << c.name;
    EXPECT_EQ(h.personalRemark, c.expected) << c.name;
    EXPECT_EQ(h.employeeNo, "771414") << c.name;
    // Storing must settle after one pass: the remarks written from a read record read and write
    // back the same, even where the original held NULs, which the byte-for-byte check below leaves
    // out.
    EXPECT_EQ(h.ToBytes().mid(50, 124), Hdata::FromBytes(h.ToBytes()).ToBytes().mid(50, 124))
        << c.name;
    if (!c.field.contains('\0')) {
      EXPECT_EQ(h.ToBytes().mid(50, 124), c.field + c.field) << c.name << ": stored again as read";
    }
  }
}

// Every text field of every record file is read through one rule: its bytes up to the first NUL,
// decoded, and trimmed of half-width spaces at both ends.
TEST(TakeText, ReadsAFieldUpToItsFirstNulTrimmed) {
  // The lengths 14 and 7 are given because a plain C string would end at its first NUL. Cutting
  // comes before decoding: 0x81 begins a two-byte character, but the NUL after it ends the field,
  // so it stands alone and decodes to 0x1A.
  const struct {
    const char* name;
    QByteArray field;  // 22 bytes as stored
    QString expected;
  } cases[] = {
      {"padded", cp932::EncodeField(QStringLiteral("  771414"), 22), QStringLiteral("771414")},
      {"double-byte", cp932::EncodeField(QStringLiteral("架空 太郎"), 22),
       QStringLiteral("架空 太郎")},
      {"full-width spaces kept", cp932::EncodeField(QStringLiteral("　様"), 22),
       QStringLiteral("　様")},
      {"NUL then leftovers", QByteArray("771414\0ab\x01 xyz", 14).leftJustified(22, ' '),
       QStringLiteral("771414")},
      {"lead byte before NUL", QByteArray("77\x81\0ABC", 7).leftJustified(22, 'Z'),
       QStringLiteral("77\x1A")},
      {"NUL first", QByteArray(22, '\0'), QString()},
      {"spaces only", QByteArray(22, ' '), QString()},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.field.size(), 22) << c.name;
    const QByteArray record = QByteArray(10, 'x') + c.field + QByteArray(10, 'y');
    EXPECT_EQ(TakeText(record, 10, 22), c.expected) << c.name;
    // The entry file's employee number reads the same way.
    QByteArray entry = Hdata().ToBytes();
    entry.replace(0, 22, c.field);
    EXPECT_EQ(Hdata::FromBytes(entry).employeeNo, c.expected) << c.name;
  }
}

TEST(Hdata, GarbageReadsWithoutFailing) {
  // A day with all bits set reads as -1. A record cut to 2 bytes yields the text it has and 0 for
  // the day that would follow.
  QByteArray bytes(176, '\xFF');
  bytes[5] = '\0';
  const Hdata h = Hdata::FromBytes(bytes);
  EXPECT_EQ(h.A7, -1);
  EXPECT_FALSE(h.HasDueDate());
  const Hdata shortOne = Hdata::FromBytes(QByteArray("12", 2));
  EXPECT_EQ(shortOne.employeeNo, "12");
  EXPECT_EQ(shortOne.A7, 0);
}

TEST_F(RecordFilesTest, WriteAppendsAndRewritesInPlace) {
  Open_MainData(state());
  Hdata a;
  a.employeeNo = "1";
  a.A7 = 10;
  WriteHdata(state(), 1, a);
  a.A7 = 11;
  WriteHdata(state(), 2, a);
  a.A7 = 12;
  WriteHdata(state(), 1, a);
  // Record 2 was written one past the end and so appended; the second write to 1 replaced it
  // without moving 2. Opening again takes the count from the file.
  Open_MainData(state());
  EXPECT_EQ(state().MainCount, 2);
  EXPECT_EQ(ReadHdata(state(), 1).A7, 12);
  EXPECT_EQ(ReadHdata(state(), 2).A7, 11);
  EXPECT_EQ(ReadHdata(state(), 3).A7, 0) << "beyond the end reads as an empty record";
  EXPECT_THROW(ReadHdata(state(), 0), RunTimeError);
}

TEST_F(RecordFilesTest, ManyRecordsInOneReadAreTheRecordsReadOneByOne) {
  Open_MainData(state());
  for (int k = 1; k <= 4; ++k) {
    Hdata h;
    h.A7 = int16_t(100 + k);
    h.companyRemark = QString::number(k);
    WriteHdata(state(), k, h);
  }
  // A range is cut at the end of the file: asking for 10 from record 3 of 4 gives 2, and starting
  // at 5 gives none.
  const struct {
    qint64 first;
    qint64 count;
    qint64 records;  // whole records answered
  } cases[] = {{1, 4, 4}, {2, 2, 2}, {3, 10, 2}, {5, 1, 0}, {1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first * 100 + c.count);
    const QByteArray bytes = state().files.ReadRecords(filenum::kMain, c.first, c.count);
    ASSERT_EQ(bytes.size(), c.records * kHdataLength);
    for (qint64 k = 0; k < c.records; ++k) {
      EXPECT_EQ(bytes.mid(k * kHdataLength, kHdataLength),
                state().files.Read(filenum::kMain, c.first + k));
    }
  }
  EXPECT_THROW(state().files.ReadRecords(filenum::kMain, 0, 1), RunTimeError);
}

TEST_F(RecordFilesTest, UserNameThatLeavesMainDataIsRefused) {
  for (const QString& name : {QString("../x"), QString("a/b"), QString(""), QString("../../y")}) {
    state().CurrentUserName = name;
    try {
      Open_MainData(state());
      ADD_FAILURE() << "opened for " << name.toStdString();
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), errnum::kPathFileAccess);
    }
  }
  // The name "../x" would have landed beside Main_Data, in DataFolder itself.
  EXPECT_FALSE(QFileInfo(state().DataFolder + "x.dat").exists());
}

TEST_F(RecordFilesTest, FileThatCannotBeOpenedIsARunTimeError) {
  QDir().mkpath(mainPath());  // a folder where the file should be
  try {
    Open_MainData(state());
    ADD_FAILURE() << "a folder opened as a file";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), errnum::kPathFileAccess);
  }
}

TEST(DaySlots, EntryOccupiesItsQuarterHoursOnly) {
  TestProgram program;
  SharedState& s = program.State();
  Hdata h;
  h.A7 = 1;
  h.workFormRec = 3;
  h.startMin = 540;
  h.endMin = 720;  // 09:00-12:00: slots 36..47
  // A slot is 15 minutes and the end is exclusive: 540 / 15 = 36 and 720 / 15 = 48, so slot 48
  // stays free for a following entry.
  EXPECT_TRUE(EnterDaySlots(s, h, 7));
  EXPECT_EQ(s.daySlots.Get(1, 35, DaySlotTable::Layer::Record), 0);
  EXPECT_EQ(s.daySlots.Get(1, 36, DaySlotTable::Layer::Record), 7);
  EXPECT_EQ(s.daySlots.Get(1, 47, DaySlotTable::Layer::WorkForm), 3);
  EXPECT_EQ(s.daySlots.Get(1, 48, DaySlotTable::Layer::Record), 0);

  h.startMin = 0;
  h.endMin = 15;
  EnterDaySlots(s, h, 8);
  EXPECT_EQ(s.daySlots.Get(1, 0, DaySlotTable::Layer::Record), 8);
  h.startMin = 1425;
  h.endMin = 1440;
  EnterDaySlots(s, h, 9);
  EXPECT_EQ(s.daySlots.Get(1, 95, DaySlotTable::Layer::Record), 9);
  EXPECT_EQ(s.daySlots.Get(1, 96, DaySlotTable::Layer::Record), 0);
}

TEST(DaySlots, OutOfRangeIsNeverWritten) {
  TestProgram program;
  SharedState& s = program.State();
  Hdata h;
  h.workFormRec = 1;
  h.A7 = 5845;
  h.startMin = 0;
  h.endMin = 60;
  EXPECT_FALSE(EnterDaySlots(s, h, 1));
  h.A7 = -1;
  EXPECT_FALSE(EnterDaySlots(s, h, 1));
  h.A7 = 0;
  h.endMin = 1500;  // runs past slot 96
  // 1500 / 15 = 100, so slots 0 to 99 are asked for. Those up to 96 are still written, and false
  // tells that part of the entry was left out.
  EXPECT_FALSE(EnterDaySlots(s, h, 1));
  EXPECT_EQ(s.daySlots.Get(0, 96, DaySlotTable::Layer::Record), 1);
  EXPECT_FALSE(EnterDaySlots(s, h, 32768)) << "record numbers are 16-bit";
  EXPECT_EQ(s.daySlots.Get(5845, 0, DaySlotTable::Layer::Record), 0);
  EXPECT_FALSE(s.daySlots.Set(0, 97, DaySlotTable::Layer::Record, 1));
  s.daySlots.Clear();
  EXPECT_EQ(s.daySlots.Get(0, 0, DaySlotTable::Layer::Record), 0);
}

}  // namespace

namespace {

// A user whose entry file cannot be opened must not inherit the quarter hours of the user
// before: the overlap check and the day clock read this table.
TEST_F(RecordFilesTest, DaySlotTableIsEmptyAfterAFailedOpen) {
  const struct {
    const char* name;
    std::function<void()> breakIt;
  } cases[] = {
      {"name leaves Main_Data", [&] { state().CurrentUserName = QStringLiteral("../x"); }},
      {"folder in place of the file", [&] { QDir().mkpath(mainPath()); }},
  };
  for (const auto& c : cases) {
    // Name and folder are reset on each pass, or the bad name of the first case would make the
    // second fail for the wrong reason.
    state().CurrentUserName = QStringLiteral("山田");
    QDir(state().DataFolder + "Main_Data").removeRecursively();
    state().daySlots.Occupy(100, 10, 3, 99);  // left from the user before
    c.breakIt();
    // The table has to be emptied although the open throws; clearing it after a successful open
    // would be too late.
    EXPECT_THROW(BuildDaySlotTable(state()), RunTimeError) << c.name;
    EXPECT_EQ(state().daySlots.Get(100, 10, DaySlotTable::Layer::Record), 0) << c.name;
    EXPECT_EQ(state().daySlots.Get(100, 10, DaySlotTable::Layer::WorkForm), 0) << c.name;
  }
}

TEST_F(RecordFilesTest, DaySlotBuildFollowsTheStoredEntriesAndClearsTheOldOnes) {
  state().daySlots.Occupy(100, 10, 1, 99);  // left from another user
  Open_MainData(state());
  auto write = [&](int record, int day, int start, int end) {
    Hdata h;
    h.A7 = int16_t(day);
    // The work form repeats the record number, so either layer tells which entry holds a slot.
    h.workFormRec = int16_t(record);
    h.startMin = int16_t(start);
    h.endMin = int16_t(end);
    WriteHdata(state(), record, h);
  };
  write(1, 1, 540, 720);
  write(2, 1, 600, 660);  // overlaps record 1: the higher number keeps the slot
  write(3, 6000, 0, 60);  // outside the table
  write(4, 2, 600, 600);  // end equals start: occupies nothing
  // Closed here, so the build has to open the file itself; it must also leave it closed, as the
  // last check shows.
  state().files.Close(filenum::kMain);
  EXPECT_EQ(BuildDaySlotTable(state()), 1);
  using L = DaySlotTable::Layer;
  EXPECT_EQ(state().daySlots.Get(100, 10, L::Record), 0);
  EXPECT_EQ(state().daySlots.Get(1, 36, L::Record), 1);
  // Record 1 covers slots 36 to 47 and record 2 slots 40 to 43, so 2 holds those four and 1 shows
  // again from 44.
  EXPECT_EQ(state().daySlots.Get(1, 40, L::Record), 2);
  EXPECT_EQ(state().daySlots.Get(1, 43, L::WorkForm), 2);
  EXPECT_EQ(state().daySlots.Get(1, 44, L::Record), 1);
  EXPECT_EQ(state().daySlots.Get(2, 40, L::Record), 0);
  EXPECT_FALSE(state().files.IsOpen(filenum::kMain));
}

}  // namespace
