#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

class Form1;
class MDIForm1;
class SharedState;

// The reminder sounds in VoiceHelp: one when the main window comes back from the task bar, the
// other when it is already open.
inline const QString kRestoredChime = QStringLiteral("ポップアップ1.wav");
inline const QString kOpenChime = QStringLiteral("ポップアップ2.wav");

// The minute of the hour at which the reminder sounds, read from the text of setting 13 as Val
// reads it; none for a value outside 0..59, a fraction, or a text too long to read.
std::optional<int> ReminderMinute(const QString& settingText);

// The registration screen's timer event. Every tick writes the date line and the clock of the
// main window; once an hour, in second 1 of the minute that setting 13 names, it reminds the user
// to register work: a chime, and a minimised main window comes back with the registration screen
// in front and maximised.
class HourlyReminder : public QObject {
  Q_OBJECT

 public:
  HourlyReminder(SharedState& state, MDIForm1& main, Form1& registration);

  // Form1.Timer1's event.
  void Timer1_Timer();

 private:
  void Remind();

  SharedState& state_;
  MDIForm1& main_;
  Form1& registration_;
  // The minute in which the reminder last sounded: it sounds once in it, also when a tick comes
  // again while the reminder itself waits.
  QDateTime lastMinute_;
};
