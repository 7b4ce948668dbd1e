#include "core/shared_state.h"

#include "core/text_helpers.h"

SharedState::SharedState(const QString& programFolder, Services services)
    : programFolder_(programFolder), services_(std::move(services)) {
  AddBackslash(programFolder_);
}

QString SharedState::DataCabinet() const { return programFolder_ + "DataCabinet/"; }
