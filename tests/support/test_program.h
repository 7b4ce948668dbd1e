#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/shared_state.h"
#include "support/doubles.h"

// A program folder of its own in a temp dir, and a SharedState on it with every service doubled.
class TestProgram {
 public:
  TestProgram();

  SharedState& State() { return *state_; }
  QString Folder() const { return state_->ProgramFolder(); }
  MessageDouble& Messages() { return *messages_; }
  ScriptedClock& Clock() { return *clock_; }
  NoTimeWaits& Waits() { return *waits_; }
  RecordingSound& Sound() { return *sound_; }
  RecordingShell& Shell() { return *shell_; }
  RecordingClipboard& Clipboard() { return *clipboard_; }
  FakeInstanceLock& InstanceLock() { return *lock_; }

 private:
  QTemporaryDir dir_;
  MessageDouble* messages_;
  ScriptedClock* clock_;
  NoTimeWaits* waits_;
  RecordingSound* sound_;
  RecordingShell* shell_;
  RecordingClipboard* clipboard_;
  FakeInstanceLock* lock_;
  std::unique_ptr<SharedState> state_;
};
