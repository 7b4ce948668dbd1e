// The company-holiday panel over the whole holiday file (9,131 dates): saving the list, which
// writes the file whole and both layers of the holiday table, and the opening that lists it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QWidget>

#include "bench_support.h"
#include "calendar/company_holiday_panel.h"
#include "calendar/holiday_file.h"
#include "calendar/holiday_list.h"
#include "core/qt_program_services.h"
#include "core/shared_state.h"
#include "platform/grid.h"

namespace {

// Answers every question Yes, as the user saving would.
class YesToEverything : public MessageService {
 public:
  MsgResult Show(const MessageRequest& request) override {
    return request.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
  }
  std::optional<QString> Input(const QString&, const QString&, const QString& text) override {
    return text;
  }
};

class NoWaits : public WaitService {
 public:
  void Wait(double) override { QCoreApplication::processEvents(); }
};

struct Fixture {
  Fixture() {
    Services services = MakeQtServices();
    services.messages = std::make_unique<YesToEverything>();
    services.waits = std::make_unique<NoWaits>();
    state = std::make_unique<SharedState>(dir.path(), std::move(services));
    state->ops.ShowCalendarYearMonth = [] {};
    LoadHolidayFile(*state);  // the file of a first start
    panel = new CompanyHolidayPanel(*state, &screen, [] {});
  }
  QTemporaryDir dir;
  QWidget screen;
  std::unique_ptr<SharedState> state;
  CompanyHolidayPanel* panel = nullptr;
};

Fixture* fixture = nullptr;

void BM_OpenCompanyHolidayPanel(benchmark::State& bench) {
  for (auto _ : bench) fixture->panel->会社休日設定();
  bench.counters["rows"] = fixture->panel->VSFlexGrid1->Rows() - 1;
}
BENCHMARK(BM_OpenCompanyHolidayPanel)->Unit(benchmark::kMillisecond);

void BM_SaveCompanyHolidays(benchmark::State& bench) {
  fixture->panel->会社休日設定();
  // Every Saturday off as well, so that a fair share of the rows is painted.
  fixture->panel->Check2[7]->setChecked(true);
  fixture->panel->Command7_Click();
  for (auto _ : bench) fixture->panel->Command8_Click();
  bench.counters["lines"] = fixture->state->HolidayLineCount;
  bench.counters["rows"] = fixture->panel->VSFlexGrid1->Rows() - 1;
}
BENCHMARK(BM_SaveCompanyHolidays)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithFixture(argc, argv, fixture);
}
