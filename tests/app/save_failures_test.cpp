// Every save of the running program on a disk that takes no byte more, on one that stops part
// way through what the save writes, and on one that fails the sync after the writes (a
// write-back error): the save reports the error and the file keeps its old bytes, whole; what
// the program holds in memory does not claim the failed save either. The full disk is played by
// the file-size limit of the test process, the failing sync by SyncFault; with room on the disk,
// the same saves store their changes, and what they wrote lasts through a power cut. So do they
// on a file system that cannot sync a folder: it keeps no such promise, and that is no failure.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <cerrno>
#include <functional>

#include "app/program.h"
#include "calendar/company_holiday_panel.h"
#include "calendar/holiday_list.h"
#include "core/main_window.h"
#include "core/record_files.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "keywords/keyword_files.h"
#include "keywords/keyword_panel.h"
#include "keywords/keyword_tables.h"
#include "platform/grid.h"
#include "registration/day_copy_window.h"
#include "registration/registration_screen.h"
#include "registration/show_entry.h"
#include "registration/time_picker_panel.h"
#include "reports/report_screen.h"
#include "settings/display_items_panel.h"
#include "settings/setting_values_panel.h"
#include "settings/settings_screen.h"
#include "settings/user_list.h"
#include "settings/users_panel.h"
#include "support/durability.h"
#include "support/file_faults.h"
#include "support/grid_clicks.h"
#include "support/grid_typing.h"
#include "support/qstring_print.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace {

// kFoldersUnsyncable: a file system whose folders cannot be synced (fsync answers EINVAL), as
// VirtualBox shared folders and some network and FUSE file systems are.
enum class Disk { kHasRoom, kFull, kStopsPartWay, kFailsAtSync, kFoldersUnsyncable };

class SaveFailureTest;

struct SaveCase {
  const char* name;
  const char* file;  // what the save writes, under the program folder
  // Brings the program to where the save can be made; runs before the old bytes are taken.
  std::function<void(SaveFailureTest&)> prepare;
  // The user's save, its questions answered Yes.
  std::function<void(SaveFailureTest&)> save;
  // A file-size limit inside the bytes the save writes, from the size of the old file.
  std::function<rlim_t(qint64 oldSize)> partWay;
};

class SaveFailureTest : public ::testing::TestWithParam<std::tuple<SaveCase, Disk>> {
 public:
  SaveFailureTest() {
    // Late in the evening, after every sample entry of the day.
    program.Clock().Set(QDateTime(QDate(2026, 12, 16), QTime(22, 7)));
    app = std::make_unique<Program>(state());
    started = app->StartupInit();
    program.Messages().ClearBoxes();
  }

  SharedState& state() { return program.State(); }
  Form4& settings() { return app->SettingsScreen(); }
  Form1& registration() { return app->RegistrationScreen(); }
  UsersPanel& users() { return *settings().Frame31; }
  void Yes() { program.Messages().Answer(MsgResult::Yes); }

  // A second registered user, 山田.
  void RegisterYamada() {
    Open_社員(state());
    WriteEmployeeRecord(state(), state().EmployeeCount + 1, {"1001", "山田", "総務部"});
    state().files.Close(filenum::kEmployee);
  }
  int UserRowOf(const QString& name) {
    FlexGrid& list = *users().VSFlexGrid31;
    for (int r = 1; r < list.Rows(); ++r) {
      if (list.TextMatrix(r, userlist::kName) == name) return r;
    }
    ADD_FAILURE() << "no row of " << name.toStdString();
    return 0;
  }

  // Changes the text of the keyword with the highest record number, the last in the file.
  void EditLastKeyword(int kind, int textCol, int recordCol) {
    KeywordPanel& panel = *registration().Frame1;
    FlexGrid& grid = *panel.VSFlexGrid1;
    panel.Command5[2]->click();
    panel.Command1[kind]->click();
    QApplication::processEvents();
    int last = 1;
    for (int r = 1; r < grid.Rows(); ++r) {
      if (grid.TextMatrix(r, recordCol).toInt() > grid.TextMatrix(last, recordCol).toInt()) {
        last = r;
      }
    }
    TypeIntoCell(grid, last, textCol, "変更した");
    panel.Command2->click();
  }

  // A new entry from 22:00 to 23:00 today, saved with 新規登録.
  void SaveNewEntry() {
    Form1& form = registration();
    form.Command12[2]->click();
    QApplication::processEvents();
    FlexGrid& endList = *form.Frame6->VSFlexGrid6[2];
    clicks::PressCell(endList, 2, 0);  // 01時間後
    clicks::PressCell(endList, 2, 2);  // 00分
    Yes();
    form.Command10[1]->click();
  }

  // The entries of the day the registration screen shows, copied to a free day.
  void CopyDay(const QString& source, const QString& target) {
    registration().Label8[1]->setText(source);
    state().ops.OpenDayCopy(DayCopySourceLine(source), target);
    Yes();
    app->DayCopyWindow().Command1->click();
  }

  // The report list of one day, written to its workbook.
  void ExportReportOf(const QString& day) {
    Form3& report = app->ReportScreen();
    app->Main().Picture3_Click(kReportScreen);
    report.Text1[1]->setText(day);
    report.Text1[2]->setText(day);
    report.ShowReportPeriod();
    report.Xls出力1->click();
  }

  TestProgram program;
  std::unique_ptr<Program> app;
  bool started = false;
};

void PrintTo(const SaveCase& save, std::ostream* os) {
  *os << save.name;
}

void PrintTo(Disk disk, std::ostream* os) {
  *os << (disk == Disk::kHasRoom        ? "room"
          : disk == Disk::kFull         ? "full"
          : disk == Disk::kStopsPartWay ? "stops part way"
          : disk == Disk::kFailsAtSync  ? "fails at the sync"
                                        : "folders unsyncable");
}

rlim_t Half(qint64 oldSize) {
  return rlim_t(oldSize / 2);
}

const SaveCase kSaves[] = {
    {"Settings", "DataCabinet/各種設定.csv", nullptr,
     [](SaveFailureTest& t) {
       t.settings().Command15[2]->click();
       t.settings().Frame3->Text1[setting::kWorkStart]->setText("10:00");
       t.Yes();
       t.settings().Frame3->Command25->click();
     },
     Half},
    {"DisplaySets", "DataCabinet/表示設定.csv", nullptr,
     [](SaveFailureTest& t) {
       t.settings().Command15[6]->click();
       FlexGrid& items = *t.settings().Frame4->VSFlexGrid3;
       items.SetRowCol(4, 2);
       t.settings().Frame4->VSFlexGrid3_KeyDown(Qt::Key_Space);
       t.Yes();
       t.settings().Frame4->Command14->click();
     },
     Half},
    {"CurrentUser", "DataCabinet/User.csv", [](SaveFailureTest& t) { t.RegisterYamada(); },
     [](SaveFailureTest& t) {
       t.settings().Command15[5]->click();
       t.users().VSFlexGrid31->SetRow(t.UserRowOf("山田"));
       t.Yes();
       t.users().Command32->click();
     },
     Half},
    {"CompanyHolidays", "DataCabinet/休日.csv", nullptr,
     [](SaveFailureTest& t) {
       t.settings().Command15[1]->click();
       CompanyHolidayPanel& panel = *t.settings().Frame2;
       panel.VSFlexGrid1->SetRowCol(2, holidaylist::kMark);
       panel.ToggleHolidayKey(Qt::Key_Space);
       t.Yes();
       panel.Command8->click();
     },
     Half},
    // The keyword lists and the employee file were written record by record: the limit lies
    // inside the changed record.
    {"Classifications", "SAMPLE_Data/分類_DB.dat", nullptr,
     [](SaveFailureTest& t) {
       t.EditLastKeyword(1, keywordcol::k大分類, keywordcol::kClassRecord);
     },
     [](qint64 oldSize) { return rlim_t(oldSize - kClassRecordLength / 2); }},
    {"Projects", "SAMPLE_Data/プロジェクト_DB.dat", nullptr,
     [](SaveFailureTest& t) {
       t.EditLastKeyword(2, keywordcol::kKeyword, keywordcol::kKeywordRecord);
     },
     [](qint64 oldSize) { return rlim_t(oldSize - kKeywordRecordLength / 2); }},
    {"Destinations", "SAMPLE_Data/提出先_DB.dat", nullptr,
     [](SaveFailureTest& t) {
       t.EditLastKeyword(3, keywordcol::kKeyword, keywordcol::kKeywordRecord);
     },
     [](qint64 oldSize) { return rlim_t(oldSize - kKeywordRecordLength / 2); }},
    {"UserRegistration", "DataCabinet/社員_DB.dat", [](SaveFailureTest& t) { t.RegisterYamada(); },
     [](SaveFailureTest& t) {
       t.Yes();
       t.settings().Command15[4]->click();
       FlexGrid& list = *t.users().VSFlexGrid31;
       list.SetTextMatrix(1, userlist::kEmployeeNo, "1002");
       list.SetTextMatrix(1, userlist::kName, "田中");
       list.SetTextMatrix(1, userlist::kDepartment, "営業部");
       t.Yes();
       t.users().Command34->click();
     },
     [](qint64 oldSize) { return rlim_t(oldSize + kEmployeeRecordLength / 2); }},
    {"UserDeletion", "DataCabinet/社員_DB.dat", [](SaveFailureTest& t) { t.RegisterYamada(); },
     [](SaveFailureTest& t) {
       t.Yes();
       t.settings().Command15[4]->click();
       t.users().VSFlexGrid31->SetRow(t.UserRowOf("山田"));
       t.Yes();
       t.users().Command31->click();
     },
     [](qint64 oldSize) { return rlim_t((oldSize - kEmployeeRecordLength) / 2); }},
    {"NewEntry", "SAMPLE_Data/Main_Data/SAMPLE太郎.dat", nullptr,
     [](SaveFailureTest& t) { t.SaveNewEntry(); },
     [](qint64 oldSize) { return rlim_t(oldSize + kHdataLength / 2); }},
    {"CorrectedEntry", "SAMPLE_Data/Main_Data/SAMPLE太郎.dat",
     [](SaveFailureTest& t) { t.SaveNewEntry(); },
     [](SaveFailureTest& t) {
       t.registration().VSFlexGrid2->SetTextMatrix(item::k会社用備考, 2, "修正した");
       t.Yes();
       t.registration().Command10[2]->click();
     },
     // Inside the corrected record, the last one.
     [](qint64 oldSize) { return rlim_t(oldSize - kHdataLength / 2); }},
    // Every copy of the day is undone, also the first: the limit lies inside it.
    {"DayCopy", "SAMPLE_Data/Main_Data/SAMPLE太郎.dat", nullptr,
     [](SaveFailureTest& t) { t.CopyDay("2026/12/15", "2026/12/16"); },
     [](qint64 oldSize) { return rlim_t(oldSize + kHdataLength / 2); }},
    {"Workbook", "表示出力_01.xls", [](SaveFailureTest& t) { t.ExportReportOf("2026/12/16"); },
     [](SaveFailureTest& t) { t.ExportReportOf("2026/12/15"); }, Half},
};

// The files in the folder of `path`, hidden ones too.
QStringList FilesBeside(const QString& path) {
  return QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// What a save left beside its file that was not there before and is no data file (a save may
// make the data files of a user it switches to): temp files of any name.
QStringList LeftBeside(const QString& path, const QStringList& before) {
  static const QRegularExpression dataFile(R"(^[^.].*(?<!_Temp)\.(dat|csv|xls)$)");
  QStringList left;
  for (const QString& name : FilesBeside(path)) {
    if (!before.contains(name) && !dataFile.match(name).hasMatch()) left << name;
  }
  return left;
}

// Whether two day-slot tables hold the same entries in every slot.
bool SameSlots(const DaySlotTable& a, const DaySlotTable& b) {
  for (int day = 0; day < DaySlotTable::kDays; ++day) {
    for (int slot = 0; slot < DaySlotTable::kSlots; ++slot) {
      for (const auto layer : {DaySlotTable::Layer::WorkForm, DaySlotTable::Layer::Record}) {
        if (a.Get(day, slot, layer) != b.Get(day, slot, layer)) return false;
      }
    }
  }
  return true;
}

std::vector<QStringList> ErrorReports(const MessageDouble& messages) {
  std::vector<QStringList> reports;
  for (const RecordedBox& box : messages.Boxes()) {
    if (box.title == "エラー発生表示") reports.push_back(box.lines);
  }
  return reports;
}

TEST_P(SaveFailureTest, TheSaveSaysTheDiskIsFullAndTheOldBytesStayWhole) {
  const auto& [save, disk] = GetParam();
  ASSERT_TRUE(started);
  if (save.prepare) save.prepare(*this);
  ASSERT_EQ(program.Messages().PendingAnswers(), 0);
  program.Messages().ClearBoxes();
  const QString path = program.Folder() + QString::fromUtf8(save.file);
  const QByteArray old = ReadAll(path);
  ASSERT_FALSE(old.isEmpty());
  const QStringList filesBefore = FilesBeside(path);
  const DaySlotTable slotsBefore = state().daySlots;
  const int32_t entriesBefore = state().MainCount;
  DurabilityWatch watch(program.Folder());
  {
    const rlim_t limit = disk == Disk::kFull           ? 0
                         : disk == Disk::kStopsPartWay ? save.partWay(old.size())
                                                       : RLIM_INFINITY;
    FileSizeLimit fileSize(limit);
    ASSERT_TRUE(fileSize.ok());
    const bool foldersOnly = disk == Disk::kFoldersUnsyncable;
    SyncFault sync(disk == Disk::kFailsAtSync ? EIO
                   : foldersOnly              ? EINVAL
                                              : 0,
                   [&](int fd) { return !foldersOnly || IsFolderDescriptor(fd); });
    // Notices after the save are answered by themselves: the report is what counts.
    program.Messages().SetTolerant(true);
    save.save(*this);
    program.Messages().SetTolerant(false);
  }

  EXPECT_EQ(program.Messages().PendingAnswers(), 0) << "every question was asked";
  const std::vector<QStringList> reports = ErrorReports(program.Messages());
  EXPECT_EQ(LeftBeside(path, filesBefore), QStringList());
  if (disk == Disk::kHasRoom || disk == Disk::kFoldersUnsyncable) {
    EXPECT_TRUE(reports.empty()) << reports.front().join(" / ").toStdString();
    EXPECT_NE(ReadAll(path), old);
    // And what the save wrote, made or removed lasts through a power cut right after it.
    const QStringList notDurable = watch.NotDurable({QStringLiteral("instance.lock")});
    EXPECT_TRUE(notDurable.isEmpty()) << notDurable.join(", ").toStdString();
    return;
  }
  ASSERT_EQ(reports.size(), 1u);
  if (disk == Disk::kFailsAtSync) {
    EXPECT_EQ(reports[0].value(2), "　エラー番号： 57");
    EXPECT_EQ(reports[0].value(3), "　エラー内容： デバイス I/O エラーです。");
  } else {
    EXPECT_EQ(reports[0].value(2), "　エラー番号： 61");
    EXPECT_EQ(reports[0].value(3), "　エラー内容： ディスクの空き容量が不足しています。");
  }
  EXPECT_EQ(ReadAll(path), old);
  EXPECT_EQ(state().MainCount, entriesBefore);
  EXPECT_TRUE(SameSlots(state().daySlots, slotsBefore)) << "the day-slot table claims the save";
}

// Not a file in use, which the report would tell the user to close: a folder that cannot be
// written.
TEST_F(SaveFailureTest, ASaveIntoAFolderThatCannotBeWrittenSaysSo) {
  ASSERT_TRUE(started);
  const QString folder = program.Folder() + "DataCabinet";
  const QString path = folder + "/各種設定.csv";
  const QByteArray old = ReadAll(path);
  {
    ReadOnlyFolder readOnly(folder);
    ASSERT_TRUE(readOnly.ok());
    program.Messages().SetTolerant(true);
    kSaves[0].save(*this);
    program.Messages().SetTolerant(false);
  }
  const std::vector<QStringList> reports = ErrorReports(program.Messages());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].value(2), "　エラー番号： 69");
  EXPECT_EQ(
      reports[0].value(3),
      "　エラー内容： フォルダまたはファイルにアクセス出来ません。 書き込みが許可されていません: " +
          QDir::toNativeSeparators(path));
  EXPECT_EQ(reports[0].value(4), "　エラー処置： ");
  EXPECT_EQ(ReadAll(path), old);
}

INSTANTIATE_TEST_SUITE_P(
    EverySave, SaveFailureTest,
    ::testing::Combine(::testing::ValuesIn(kSaves),
                       ::testing::Values(Disk::kHasRoom, Disk::kFull, Disk::kStopsPartWay,
                                         Disk::kFailsAtSync, Disk::kFoldersUnsyncable)),
    [](const ::testing::TestParamInfo<std::tuple<SaveCase, Disk>>& info) {
      const Disk disk = std::get<1>(info.param);
      return std::string(std::get<0>(info.param).name) +
             (disk == Disk::kHasRoom        ? "_DiskWithRoom"
              : disk == Disk::kFull         ? "_FullDisk"
              : disk == Disk::kStopsPartWay ? "_StopsPartWay"
              : disk == Disk::kFailsAtSync  ? "_FailsAtSync"
                                            : "_FoldersUnsyncable");
    });

}  // namespace
