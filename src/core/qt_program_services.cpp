/*
 * Builds a Services value whose members each own a newly made Qt or system implementation, and
 * hands the whole set to the caller.
 */
#include "core/qt_program_services.h"

#include "platform/qt_services.h"

Services MakeQtServices() {
  Services services;
  services.messages = std::make_unique<QtMessageService>();
  services.clock = std::make_unique<SystemClock>();
  services.waits = std::make_unique<SteadyWaits>();
  services.sound = std::make_unique<QtSound>();
  services.shell = std::make_unique<DesktopShell>();
  services.clipboard = std::make_unique<QtClipboard>();
  services.instanceLock = std::make_unique<LockFileInstanceLock>();
  return services;
}
