// The whole start-up sequence (a re-initialisation, waits taking no time) over an entry file of
// the largest size: 32,767 records.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "app/program.h"
#include "core/qt_program_services.h"
#include "core/record_files.h"
#include "core/shared_state.h"

namespace {

constexpr int kRecords = 32767;

class NoWaits : public WaitService {
 public:
  void Wait(double) override { QCoreApplication::processEvents(); }
};

void WriteLargeEntryFile(SharedState& state) {
  QFile file(MainDataPath(state));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  std::mt19937 random(7);
  QByteArray bytes;
  bytes.reserve(kRecords * kHdataLength);
  for (int r = 1; r <= kRecords; ++r) {
    Hdata h;
    h.employeeNo = "771414";
    h.classRec = int16_t(1 + random() % 55);
    h.projectRec = int16_t(1 + random() % 20);
    h.destinationRec = int16_t(random() % 21);
    h.workFormRec = int16_t(1 + random() % 15);
    h.A7 = int16_t(r / 6);
    h.startMin = int16_t(480 + (r % 6) * 60);
    h.endMin = int16_t(h.startMin + 60);
    h.workMinutes = 60;
    h.companyRemark = "ベンチマーク";
    bytes += h.ToBytes();
  }
  file.write(bytes);
}

void BM_StartupInit(benchmark::State& bench) {
  QTemporaryDir dir;
  Services services = MakeQtServices();
  services.waits = std::make_unique<NoWaits>();
  SharedState state(dir.path(), std::move(services));
  Program program(state);
  program.StartupInit();  // the first start: sample data, settings, holiday file
  WriteLargeEntryFile(state);
  for (auto _ : bench) {
    program.StartupInit();
  }
  bench.counters["records"] = state.MainCount;
}
BENCHMARK(BM_StartupInit)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
