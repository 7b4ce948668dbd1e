#include "registration/reminder.h"

#include <cmath>
#include <optional>

#include "core/guard.h"
#include "core/main_window.h"
#include "core/messages.h"
#include "core/mouse_help.h"
#include "core/setting_rows.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "platform/clock_timer.h"
#include "registration/registration_screen.h"

std::optional<int> ReminderMinute(const QString& settingText) {
  double m = 0;
  if (!IgnoreErrors([&] { m = LeadingValue(settingText); })) return std::nullopt;
  if (!(m >= 0 && m <= 59) || m != std::floor(m)) return std::nullopt;
  return int(m);
}

HourlyReminder::HourlyReminder(SharedState& state, MDIForm1& main, Form1& registration)
    : QObject(&registration), state_(state), main_(main), registration_(registration) {
  connect(registration.Timer1, &ClockTimer::Timer, this, [this] { Timer1_Timer(); });
}

void HourlyReminder::Timer1_Timer() {
  HandleEvent(state_, [&] {
    const QDateTime now = state_.Clock().Now();
    main_.ShowDateAndClock(now);

    // A setting that cannot be read switches the reminder off for this tick: an error box twice
    // a second would leave the program unusable.
    std::optional<int> minute;
    IgnoreErrors([&] { minute = ReminderMinute(state_.SettingValue(setting::kPopupMinute)); });
    if (!minute) return;
    const QTime time = now.time();
    if (time.minute() != *minute || time.second() != 1) return;
    const QDateTime thisMinute(now.date(), QTime(time.hour(), time.minute()));
    if (thisMinute == lastMinute_) return;
    // Marked before the reminder waits: a tick inside that wait must not sound it again.
    lastMinute_ = thisMinute;
    Remind();
  });
}

void HourlyReminder::Remind() {
  QString folder = state_.ProgramFolder();
  const QString voices = AddBackslash(folder) + QStringLiteral("VoiceHelp/");
  if (main_.isMinimized()) {
    main_.Restore();
    state_.mouseHelp.CurrentVoiceFile = voices + kRestoredChime;
    PlayVoice(state_, state_.mouseHelp.CurrentVoiceFile);
    main_.ShowMaximised(&registration_);
  } else {
    state_.mouseHelp.CurrentVoiceFile = voices + kOpenChime;
    PlayVoice(state_, state_.mouseHelp.CurrentVoiceFile);
  }
  WaitSeconds(state_, 0.5);
}
