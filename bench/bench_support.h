#pragma once
// What the benchmarks share: keyword tables, an entry file of the largest size, and a main.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

#include "core/record_files.h"
#include "core/shared_state.h"
#include "platform/posix_io.h"

namespace bench {

// The most records an entry file can hold.
inline constexpr int kMaxRecords = 32767;

// Tables of the sample lists' sizes: 55 classifications, 20 projects and destinations, 15 forms.
inline void FillKeywords(SharedState& state) {
  KeywordTables& k = state.keywords;
  k.ClassTable.assign(1001, {});
  k.ClassTable[0] = {"未選択*未選択*未選択", "未選択", "未選択", "未選択"};
  for (int i = 1; i <= 55; ++i) {
    const QString n = QString::number(i);
    k.ClassTable[std::size_t(i)] = {"大" + n + "*中" + n + "*ノクタ" + n, "大" + n, "中" + n,
                                    "ノクタ" + n};
  }
  k.ProjectList.assign(1001, QString());
  k.DestinationList.assign(1001, QString());
  k.ProjectList[0] = k.DestinationList[0] = "未選択";
  for (int i = 1; i <= 20; ++i) {
    k.ProjectList[std::size_t(i)] = QString("PJ-%1").arg(i);
    k.DestinationList[std::size_t(i)] = QString("提出先%1").arg(i);
  }
  k.WorkFormList.assign(16, QString());
  k.WorkFormList[0] = "未選択";
  for (int i = 1; i <= 15; ++i) k.WorkFormList[std::size_t(i)] = QString("形態%1").arg(i);
  state.ClassCount = 55;
  state.ProjectCount = state.DestinationCount = 20;
  state.WorkFormCount = 15;
}

// Writes the current user's entry file with `records` entries: six a day, 90 minutes each, in
// the order they were saved, with every field filled.
inline void WriteEntryFile(SharedState& state, int records) {
  MakeFolders(state.DataFolder + "Main_Data/");
  QFile file(MainDataPath(state));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  std::mt19937 random(7);
  QByteArray bytes;
  bytes.reserve(qsizetype(records) * kHdataLength);
  for (int r = 1; r <= records; ++r) {
    Hdata h;
    h.employeeNo = "771414";
    h.classRec = int16_t(random() % 56);
    h.projectRec = int16_t(random() % 21);
    h.destinationRec = int16_t(random() % 21);
    h.workFormRec = int16_t(1 + random() % 15);
    h.A7 = int16_t(r / 6);
    h.startMin = int16_t(480 + (r % 6) * 90);
    h.endMin = int16_t(h.startMin + 90);
    h.workMinutes = 90;
    h.dueDay = random() % 4 == 0 ? Hdata::kNoDueDate : h.A7 + 10;
    h.progress = int16_t(random() % 5 * 25);
    h.completion = int16_t(2 + random() % 5);
    h.companyRemark = "会社用の備考です";
    h.personalRemark = r % 3 == 0 ? QString("個人用メモ %1").arg(r) : QString();
    bytes += h.ToBytes();
  }
  file.write(bytes);
}

// The sample user in the program folder's DataCabinet, with the bench keyword tables and an entry
// file of `records` records.
inline void SetUpSampleUser(SharedState& state, int records) {
  state.DataFolder = state.ProgramFolder() + "DataCabinet/";
  state.CurrentUserName = "SAMPLE太郎";
  state.CurrentEmployeeNo = "771414";
  state.CurrentDepartment = "購買部購買1課";
  FillKeywords(state);
  WriteEntryFile(state, records);
}

// Resident memory in kB from /proc/self/status ("VmRSS", "VmHWM").
inline long StatusKb(const char* key) {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(key))
      return line.mid(qsizetype(strlen(key)) + 1).trimmed().split(' ')[0].toLong();
  }
  return -1;
}

// The most memory added on top of what the process held at Start(): free heap is handed back
// first, so that reused free blocks cannot hide an allocation, then the high-water mark of resident
// memory is reset, to be read by PeakBytes().
class MemoryWatch {
 public:
  void Start() {
    malloc_trim(0);
    QFile clear("/proc/self/clear_refs");
    ok_ = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    before_ = StatusKb("VmRSS:");
  }
  double PeakBytes() const { return ok_ ? double(StatusKb("VmHWM:") - before_) * 1024 : -1; }

 private:
  bool ok_ = false;
  long before_ = 0;
};

// Runs `call` once per iteration, timing only the call; returns the largest peak of them.
template <typename F>
double TimeAndWatch(benchmark::State& state, F&& call) {
  double peak = 0;
  MemoryWatch watch;
  for (auto _ : state) {
    state.PauseTiming();
    watch.Start();
    state.ResumeTiming();
    call();
    state.PauseTiming();
    peak = std::max(peak, watch.PeakBytes());
    state.ResumeTiming();
  }
  return peak;
}

// The counters of a workbook export: its size and the peak memory it took on top, also per byte
// of the file.
inline void ReportSize(benchmark::State& state, double fileBytes, double peakBytes) {
  state.counters["file_MB"] = fileBytes / 1e6;
  state.counters["peak_MB"] = peakBytes / 1e6;
  state.counters["peak_per_file"] = peakBytes / fileBytes;
}

// Runs the benchmarks, on the offscreen platform unless another one is asked for.
inline int Run(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Runs the benchmarks on the offscreen platform with one Fixture, made after the QApplication
// and reachable through `slot` while they run.
template <typename Fixture>
int RunWithFixture(int argc, char** argv, Fixture*& slot) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  auto made = std::make_unique<Fixture>();
  slot = made.get();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  slot = nullptr;
  return 0;
}

}  // namespace bench
