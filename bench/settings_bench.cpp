// Saving the setting values and the display items: each runs the whole start-up sequence again
// (waits taking no time) over an entry file of the largest size, 32,767 records.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/program.h"
#include "bench_support.h"
#include "core/qt_program_services.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "settings/settings_screen.h"

namespace {

class NoWaits : public WaitService {
 public:
  void Wait(double) override { QCoreApplication::processEvents(); }
};

// Answers every question Yes and every notice at once.
class YesMessages : public MessageService {
 public:
  MsgResult Show(const MessageRequest& request) override {
    return request.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
  }
  std::optional<QString> Input(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
};

struct SavedProgram {
  QTemporaryDir dir;
  std::unique_ptr<SharedState> state;
  std::unique_ptr<Program> program;

  SavedProgram() {
    Services services = MakeQtServices();
    services.waits = std::make_unique<NoWaits>();
    services.messages = std::make_unique<YesMessages>();
    state = std::make_unique<SharedState>(dir.path(), std::move(services));
    program = std::make_unique<Program>(*state);
    program->StartupInit();  // the first start: sample data, settings, holiday file
    bench::WriteEntryFile(*state, bench::kMaxRecords);
    program->StartupInit();
  }
};

void BM_SaveSettingValues(benchmark::State& bench) {
  SavedProgram saved;
  Form4& screen = saved.program->SettingsScreen();
  screen.Command15[2]->click();
  for (auto _ : bench) {
    screen.Frame3->Command25->click();
  }
  bench.counters["records"] = saved.state->MainCount;
}
BENCHMARK(BM_SaveSettingValues)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveDisplayItems(benchmark::State& bench) {
  SavedProgram saved;
  Form4& screen = saved.program->SettingsScreen();
  screen.Command15[6]->click();
  for (auto _ : bench) {
    screen.Frame4->Command14->click();
  }
  bench.counters["records"] = saved.state->MainCount;
}
BENCHMARK(BM_SaveDisplayItems)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::Run(argc, argv);
}
