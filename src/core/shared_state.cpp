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
                     QStringLiteral("組み込まれていない操作: ") + QString::fromUtf8(operation));
}

OperationEntry::OperationEntry(OperationList* list, const char* name) : name_(name) {
  // Runs before the derived operation exists, so only the pointer is kept and nothing virtual is
  // called.
  list->entries_.push_back(this);
}

QStringList OperationList::Missing() const {
  QStringList missing;
  for (const OperationEntry* entry : entries_) {
    if (!entry->Installed()) missing << QString::fromUtf8(entry->Name());
  }
  return missing;
}

QStringList OperationList::Names() const {
  QStringList names;
  for (const OperationEntry* entry : entries_) names << QString::fromUtf8(entry->Name());
  return names;
}
