// Saving an entry into an entry file at the top of its size: 32,766 records, the save adding the
// 32,767th, and a correction that rewrites the oldest record in place. Each save syncs its record
// to the disk, so the figures are those of the disk under the temp folder (TMPDIR). The entry list
// reload that follows a save is not part of this (it has a benchmark of its own).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>
#include <random>

#include "bench_support.h"
#include "core/date_time.h"
#include "core/qt_program_services.h"
#include "core/record_files.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/grid.h"
#include "registration/entry_save.h"

namespace {

constexpr int kStoredRecords = 32766;
constexpr int kNewDay = 5800;  // a day no stored entry uses

// Answers every question Yes; counts the other boxes, which a save should not show here.
class YesMessages : public MessageService {
 public:
  MsgResult Show(const MessageRequest& request) override {
    if (request.buttons == MsgButtons::YesNo) return MsgResult::Yes;
    ++unexpected;
    last = request.text;
    return MsgResult::Ok;
  }
  std::optional<QString> Input(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  int unexpected = 0;
  QString last;
};

class Fixture {
 public:
  Fixture() : state_(dir_.path() + "/", MakeServices()) {
    bench::SetUpSampleUser(state_, kStoredRecords);
    // The save reloads the entry list afterwards; that load has a benchmark of its own.
    state_.ops.LoadEntryList = [] {};
    BuildDaySlotTable(state_);

    for (int i = 1; i <= 4; ++i) {
      labels_[std::size_t(i)] = std::make_unique<QLabel>();
      controls_.Label8[std::size_t(i)] = labels_[std::size_t(i)].get();
    }
    grid_.SetRows(21);
    grid_.SetCols(3);
    clock_.SetRows(97);
    clock_.SetCols(4);
    clock_.SetFixedCols(0);
    controls_.VSFlexGrid2 = &grid_;
    controls_.VSFlexGrid3 = &clock_;
    controls_.修正保存 = &button_;
  }

  static Services MakeServices() {
    Services services = MakeQtServices();
    services.messages = std::make_unique<YesMessages>();
    return services;
  }

  // The screen as it stands before a save: header values and the items of the entry grid.
  void Compose(int day, const QString& start, const QString& end, const QString& work,
               const QString& rec8) {
    labels_[1]->setText(DayNumberToDate(day));
    labels_[2]->setText(start);
    labels_[3]->setText(end);
    labels_[4]->setText(work);
    const QString values[] = {"",
                              "771414",
                              "SAMPLE太郎",
                              "購買部",
                              "大3",
                              "中3",
                              "作業3",
                              "PJ-7",
                              "提出先2",
                              "",
                              "",
                              "",
                              "形態4",
                              "",
                              "",
                              "2030/01/31",
                              "50%",
                              "未",
                              "会社用の備考",
                              "個人用の備考",
                              rec8};
    for (int r = 1; r <= 20; ++r) grid_.SetTextMatrix(r, 2, values[r]);
  }

  // Back to 32,766 records with the added one's quarter hours free.
  void DropAddedRecord() {
    state_.files.CloseAll();
    QFile(MainDataPath(state_)).resize(qint64(kStoredRecords) * kHdataLength);
    for (int s = 0; s < DaySlotTable::kSlots; ++s) state_.daySlots.Occupy(kNewDay, s, 0, 0);
  }

  SharedState& State() { return state_; }
  const EntryControls& Controls() const { return controls_; }
  // The boxes other than the question shown so far, and the text of the last.
  int Unexpected() { return Boxes().unexpected; }
  QString LastUnexpected() { return Boxes().last; }

 private:
  YesMessages& Boxes() { return static_cast<YesMessages&>(state_.Messages()); }

  QTemporaryDir dir_;
  SharedState state_;
  std::array<std::unique_ptr<QLabel>, 5> labels_;
  FlexGrid grid_;
  FlexGrid clock_;
  QPushButton button_;
  EntryControls controls_;
};

// Made in main() once the application exists, and gone before it goes.
Fixture* fixture = nullptr;

void BM_SaveNewEntryIntoFullSizedFile(benchmark::State& bench) {
  Fixture& f = *fixture;
  int saved = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    f.DropAddedRecord();
    f.Compose(kNewDay, "09:07", "10:52", "02:00", QString());
    bench.ResumeTiming();
    if (SaveEntry(f.State(), f.Controls(), kSaveNew)) ++saved;
  }
  if (saved != bench.iterations() || f.State().CurrentEntryNo != kStoredRecords + 1 ||
      f.Unexpected() != 0) {
    bench.SkipWithError(
        ("the save did not store record 32,767: " + f.LastUnexpected()).toStdString().c_str());
  }
  f.DropAddedRecord();
}
BENCHMARK(BM_SaveNewEntryIntoFullSizedFile)->Unit(benchmark::kMicrosecond);

// Record 1 lies on the first day, so the search for its old quarter hours crosses the whole table.
void BM_CorrectOldestEntryInPlace(benchmark::State& bench) {
  Fixture& f = *fixture;
  int saved = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    f.Compose(0, "09:30", "11:00", "01:30", "1");
    bench.ResumeTiming();
    if (SaveEntry(f.State(), f.Controls(), kSaveCorrection)) ++saved;
  }
  if (saved != bench.iterations() || f.Unexpected() != 0) {
    bench.SkipWithError(
        ("the correction was not stored: " + f.LastUnexpected()).toStdString().c_str());
  }
}
BENCHMARK(BM_CorrectOldestEntryInPlace)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithFixture(argc, argv, fixture);
}
