#include "settings/sample_data.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLabel>

#include "core/current_user.h"
#include "core/date_time.h"
#include "core/guard.h"
#include "core/holiday_table.h"
#include "core/messages.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "keywords/keyword_files.h"
#include "keywords/sample_lists.h"
#include "platform/atomic_file.h"
#include "platform/posix_io.h"
#include "platform/runtime_error.h"

namespace {

constexpr int kSampleDays = 180;
constexpr int kFirstStart = 480;  // 08:00; the first entry starts one to four quarters later
constexpr int kLatestEnd = 1320;  // 22:00
constexpr int kLunchFrom = 720;   // 12:00
constexpr int kLunchMinutes = 60;
constexpr int kLunchWorkForm = 10;  // 昼休
constexpr int32_t kNoDue = 6845;    // outside the day range, so it reads as no due date
const QString kRemark = QStringLiteral("サンプルデータ");
const QString kLunchRemark = QStringLiteral("昼休");

// Without a label the pending events are still processed, which keeps the window alive during the
// run. A click handled here could ask for the generation again; the SampleGenerationRunning test
// turns that away.
void ShowProgress(QLabel* label, const QString& text) {
  if (label) {
    label->setText(text);
    label->setVisible(true);
  }
  QCoreApplication::processEvents();
}

// A sample file is built whole in memory and written in one go: synced once, its name with it.
void WriteSampleFile(const QString& path, const QByteArray& bytes) {
  MakeFolders(QFileInfo(path).absolutePath());
  WriteFileAtomically(path, bytes);
}

void WriteKeywordFiles(SharedState& state) {
  const KeywordTables& k = state.keywords;
  const QString& folder = state.DataFolder;

  QByteArray classes;
  // The place in the file is the record number that entries store, so the records must follow
  // table order from 1; index 0 is not written.
  for (int r = 1; r <= kSampleClassCount; ++r) {
    const auto& row = k.SampleClassList.at(std::size_t(r));
    classes += ClassificationRecord{row[0], row[1], row[2]}.ToBytes();
  }
  WriteSampleFile(folder + recordfile::kClass, classes);

  QByteArray projects;
  for (int r = 1; r <= kSampleProjectCount; ++r) {
    projects += KeywordRecord{k.SampleProjectList.at(std::size_t(r))}.ToBytes();
  }
  WriteSampleFile(folder + recordfile::kProject, projects);

  QByteArray destinations;
  for (int r = 1; r <= kSampleDestinationCount; ++r) {
    destinations += KeywordRecord{k.SampleDestinationList.at(std::size_t(r))}.ToBytes();
  }
  WriteSampleFile(folder + recordfile::kDestination, destinations);

  // The work forms serve every user: records 1 to 15 are replaced, any further ones stay, and
  // the file is replaced whole as every rewrite is.
  std::vector<RecordFiles::NumberedRecord> forms;
  for (int r = 1; r <= kSampleWorkFormCount; ++r) {
    forms.push_back({r, WorkFormRecord{k.WorkFormNames.at(std::size_t(r))}.ToBytes()});
  }
  {
    // The inner block closes the work-form file before the employee file is opened.
    CloseOnExit closer(state, filenum::kWorkForm);
    Open_勤務形態(state);
    state.files.Rewrite(filenum::kWorkForm, forms);
  }

  CloseOnExit closer(state, filenum::kEmployee);
  Open_社員(state);
  WriteEmployeeRecord(state, 1,
                      EmployeeRecord{kSampleEmployeeNo, kSampleUserName, kSampleDepartment});
}

// 在宅 and 出社 are drawn far more often than the other forms.
int16_t WorkFormOf(int draw) {
  // Of the draws 1 to 30, 1 to 15 stand for themselves, 16 to 25 become form 1 and 26 to 30 form
  // 2. Form 1 thus has 11 chances in 30, form 2 has 6 and each other form one.
  if (draw <= 15) return int16_t(draw);
  return draw <= 25 ? 1 : 2;
}

// Draws one day's entries and appends their records to `records`.
void GenerateDay(SharedState& state, int16_t day, QByteArray& records) {
  SampleRandom& random = state.random;
  // Two to seven entries are planned, but the 22:00 limit can end the day sooner. The lunch record
  // is not counted among them.
  const int entries = random.Draw(6) + 1;
  int t = random.Draw(4) * 15 + kFirstStart;
  bool hadLunch = false;

  for (int e = 1; e <= entries; ++e) {
    Hdata h;
    h.employeeNo = kSampleEmployeeNo;
    h.A7 = day;
    h.classRec = int16_t(random.Draw(kSampleClassCount));
    h.projectRec = int16_t(random.Draw(kSampleProjectCount));
    h.destinationRec = int16_t(random.Draw(kSampleDestinationCount));
    h.workFormRec = WorkFormOf(random.Draw(30));
    h.reserved = 0;
    const int start = t;
    // An entry lasts 15 to 300 minutes and the next begins where it ends: a start at 495 (08:15)
    // with a draw of 8 ends at 615, so the next one starts at 10:15.
    const int end = t + random.Draw(20) * 15;
    t = end;
    // An end at exactly 1320 is still kept. The entry that passes it is dropped whole, as nothing
    // has been appended for it yet.
    if (end > kLatestEnd) break;  // the day ends with the entry before

    h.startMin = int16_t(start);
    h.endMin = int16_t(end);
    h.workMinutes = end - start;
    // Forms 1 and 2 get a due day one to seven days after the work day.
    h.dueDay = (h.workFormRec == 1 || h.workFormRec == 2) ? day + random.Draw(7) : kNoDue;
    h.companyRemark = kRemark;
    records += h.ToBytes();

    // Lunch follows the first entry that ends at noon or later: an end at 750 gives lunch from 750
    // to 810. No check against 22:00 is needed, since that entry starts by 705 and ends by 1005,
    // so lunch is over by 1065 (17:45). A day that ends before noon gets none.
    if (!hadLunch && t >= kLunchFrom) {
      Hdata lunch;
      lunch.employeeNo = kSampleEmployeeNo;
      lunch.A7 = day;
      lunch.workFormRec = kLunchWorkForm;
      lunch.startMin = int16_t(t);
      lunch.endMin = int16_t(t + kLunchMinutes);
      lunch.workMinutes = kLunchMinutes;
      lunch.dueDay = kNoDue;
      lunch.companyRemark = kLunchRemark;
      records += lunch.ToBytes();
      t += kLunchMinutes;
      hadLunch = true;
    }
  }
}

bool IsCompanyDayOff(const SharedState& state, const QDate& date) {
  return !state.holidays.Get(date.year(), date.month(), date.day(), HolidayTable::kCompany)
              .isEmpty();
}

}  // namespace

void サンプルデータ生成(SharedState& state, QLabel* progressLabel) {
  if (state.SampleGenerationRunning) return;
  // Holds the flag until the function is left, by a throw as well, so that a failed run does not
  // block the next.
  FlagScope running(state.SampleGenerationRunning);

  ShowProgress(progressLabel, QStringLiteral("Setup Now"));
  SetSampleKeywords(state);

  QString folder = state.ProgramFolder();
  state.DataFolder = AddBackslash(folder) + kSampleDataFolderName;
  // Files still open from the earlier data folder are closed, so that later openings follow the
  // new DataFolder and the deletions below meet no open file.
  state.files.CloseAll();

  const QString sampleFolder = state.DataFolder;
  const QString stale[] = {
      sampleFolder + recordfile::kClass,
      sampleFolder + recordfile::kProject,
      sampleFolder + recordfile::kDestination,
      sampleFolder + recordfile::kWorkForm,
      sampleFolder + recordfile::kEmployee,
      sampleFolder + QStringLiteral("Main_Data/") + kSampleUserName + QStringLiteral(".dat"),
  };
  for (const QString& path : stale) {
    // The pause comes only after a real deletion: at most 6 x 0.5 = 3 seconds, and none when the
    // folder is empty.
    if (DeleteIfExists(path)) WaitSeconds(state, 0.5);
  }

  WriteKeywordFiles(state);

  // The entries carry this employee number, and MainDataPath below has only the state to work
  // from, so the user must be set before it is called.
  state.CurrentEmployeeNo = kSampleEmployeeNo;
  state.CurrentUserName = kSampleUserName;
  state.CurrentDepartment = kSampleDepartment;

  const QDate d0 = state.Clock().Today().addDays(-kSampleDays);
  QByteArray entries;
  for (int i = 1; i <= kSampleDays; ++i) {
    ShowProgress(progressLabel, QStringLiteral("%1/%2").arg(i).arg(kSampleDays));
    // i = 1 gives the day 180 days ago and i = 180 gives yesterday; today gets no entries.
    const QDate date = d0.addDays(i - 1);
    const int day = DayNumberOf(date);
    if (day < 0) {
      ShowText(state, QStringLiteral("警告：Hdata.A7 が異常です。 ") +
                          QString::number(DayNumberOf(d0) - 1) + QStringLiteral("    ") +
                          QString::number(i));
    }
    // A day outside the day-indexed tables would be stored with a work day no screen can hold.
    if (day < kFirstDay || day > kLastDay) continue;
    if (IsCompanyDayOff(state, date)) continue;
    GenerateDay(state, int16_t(day), entries);
  }
  // Written once after the loop, also when no day produced an entry; the file is then empty.
  WriteSampleFile(MainDataPath(state), entries);

  SetMsgLines(state, {QStringLiteral("サンプルデータの初期化が完了しました。")});
  MessageRequest notice;
  notice.text = BuildMessage(state);
  notice.title = QStringLiteral("サンプルデータの初期化");
  notice.icon = MsgIcon::Question;
  notice.buttons = MsgButtons::Ok;
  notice.timeoutMs = 3000;
  state.MsgAnswer = state.Messages().Show(notice);

  if (progressLabel) progressLabel->setVisible(false);
}
