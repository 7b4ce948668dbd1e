/*
 * Builds a SharedState on a temporary folder with test doubles as its services, keeping a plain
 * pointer to each double for the accessors.
 */
#include "support/test_program.h"

TestProgram::TestProgram() {
  Services services;
  auto messages = std::make_unique<MessageDouble>();
  auto clock = std::make_unique<ScriptedClock>();
  auto waits = std::make_unique<NoTimeWaits>(clock.get());
  auto sound = std::make_unique<RecordingSound>();
  auto shell = std::make_unique<RecordingShell>();
  auto clipboard = std::make_unique<RecordingClipboard>();
  auto lock = std::make_unique<FakeInstanceLock>();
  // These pointers must be taken before the moves below, which leave the unique_ptrs null.
  messages_ = messages.get();
  clock_ = clock.get();
  waits_ = waits.get();
  sound_ = sound.get();
  shell_ = shell.get();
  clipboard_ = clipboard.get();
  lock_ = lock.get();
  services.messages = std::move(messages);
  services.clock = std::move(clock);
  services.waits = std::move(waits);
  services.sound = std::move(sound);
  services.shell = std::move(shell);
  services.clipboard = std::move(clipboard);
  services.instanceLock = std::move(lock);
  // state_ is declared last, so it is destroyed before dir_ removes the folder.
  state_ = std::make_unique<SharedState>(dir_.path(), std::move(services));
}
