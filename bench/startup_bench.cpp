// The whole start-up sequence (waits taking no time): a re-initialisation over an entry file of
// the largest size, 32,767 records, and a first start in an empty program folder, which writes
// the holiday file, the settings and the sample data and makes them durable.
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

// The first start's notices close themselves; here they are closed at once.
class ClosedAtOnce : public MessageService {
 public:
  MsgResult Show(const MessageRequest&) override { return MsgResult::Ok; }
  std::optional<QString> Input(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
};

void BM_FirstStart(benchmark::State& bench) {
  for (auto _ : bench) {
    bench.PauseTiming();
    {
      QTemporaryDir dir;
      Services services = MakeQtServices();
      services.waits = std::make_unique<NoWaits>();
      services.messages = std::make_unique<ClosedAtOnce>();
      SharedState state(dir.path(), std::move(services));
      Program program(state);
      bench.ResumeTiming();
      program.StartupInit();
      bench.PauseTiming();
    }
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::Run(argc, argv);
}
