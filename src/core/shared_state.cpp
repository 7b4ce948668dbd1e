#include "core/shared_state.h"

#include "core/text_helpers.h"
#include "platform/runtime_error.h"

SharedState::SharedState(const QString& programFolder, Services services)
    : programFolder_(programFolder), services_(std::move(services)) {
  AddBackslash(programFolder_);
}

QString SharedState::DataCabinet() const {
  return programFolder_ + "DataCabinet/";
}

void ThrowNotInstalled(const char* operation) {
  throw RunTimeError(errnum::kInternal,
                     QStringLiteral("Operation not installed: ") + QString::fromUtf8(operation));
}

QStringList Operations::Missing() const {
  QStringList missing;
  auto check = [&](const auto& op) {
    if (!op) missing << QString::fromUtf8(op.Name());
  };
  check(LoadEntryList);
  check(SettingValue);
  check(SetEntryCounter);
  check(SetDayCopySource);
  check(OpenDayCopy);
  check(RefreshWholeDay);
  check(ShowWholeDay);
  check(OpenRegistrationForEntry);
  check(ShowEntryFromList);
  check(FillReportWhenEmpty);
  check(ShowReportPeriod);
  check(全データ処理);
  check(OpenMonthComparison);
  check(HideMonthComparison);
  check(OpenChartScreen);
  check(HideChartScreen);
  check(EndProgram);
  check(StartupInit);
  check(ShowCalendarYearMonth);
  return missing;
}
