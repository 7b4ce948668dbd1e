// The whole start-up sequence (a re-initialisation, waits taking no time) over an entry file of
// the largest size: 32,767 records.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "app/program.h"
#include "bench_support.h"
#include "core/qt_program_services.h"
#include "core/record_files.h"
#include "core/shared_state.h"

namespace {

class NoWaits : public WaitService {
 public:
  void Wait(double) override { QCoreApplication::processEvents(); }
};

void BM_StartupInit(benchmark::State& bench) {
  QTemporaryDir dir;
  Services services = MakeQtServices();
  services.waits = std::make_unique<NoWaits>();
  SharedState state(dir.path(), std::move(services));
  Program program(state);
  program.StartupInit();  // the first start: sample data, settings, holiday file
  bench::WriteEntryFile(state, bench::kMaxRecords);
  for (auto _ : bench) {
    program.StartupInit();
  }
  bench.counters["records"] = state.MainCount;
}
BENCHMARK(BM_StartupInit)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::Run(argc, argv);
}
