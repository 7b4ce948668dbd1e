#pragma once

#include <QString>
#include <exception>
#include <new>

#include "core/messages.h"
#include "platform/runtime_error.h"

class SharedState;

namespace guard_detail {
// Turns whatever was thrown into the program's run-time error.
inline RunTimeError AsRunTimeError(std::exception_ptr thrown) {
  try {
    std::rethrow_exception(thrown);
  } catch (const RunTimeError& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return RunTimeError(errnum::kOutOfMemory);
  } catch (const std::exception& e) {
    return RunTimeError(errnum::kInternal, QString::fromUtf8(e.what()));
  } catch (...) {
    return RunTimeError(errnum::kInternal);
  }
}
}  // namespace guard_detail

// Runs a procedure that owns a location text: an error is reported with that text and the
// procedure ends there, leaving done what it did. Answers false when it stopped on an error.
template <typename F>
bool WithLocation(SharedState& state, const QString& location, F&& body) {
  try {
    body();
    return true;
  } catch (...) {
    ShowErrorReport(state, location, guard_detail::AsRunTimeError(std::current_exception()));
    return false;
  }
}

// Runs one step of a procedure that ignores its errors and goes on with the next step.
template <typename F>
bool IgnoreErrors(F&& body) noexcept {
  try {
    body();
    return true;
  } catch (...) {
    return false;
  }
}

// Sets a flag for as long as it lives, and clears it however the scope ends: the busy guards of
// procedures whose pauses let other clicks in.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

// The location text shown for an error that no procedure on the way handled.
inline const QString kUnhandledLocation = QStringLiteral(" イベント処理 :  0000");

// Wraps every event handler: nothing thrown ever leaves a Qt slot or ends the program.
template <typename F>
void HandleEvent(SharedState& state, F&& body) noexcept {
  try {
    WithLocation(state, kUnhandledLocation, std::forward<F>(body));
  } catch (...) {
    // The report itself failed (no message service left): nothing more can be shown.
  }
}
