#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// The program's title: every message box without a title of its own carries it.
inline const QString kProgramTitle = QStringLiteral("ぽのろノクタ管理");

enum class MsgIcon { None, Information, Question, Exclamation, Stop };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { None, Ok, Yes, No };

struct MessageRequest {
  QString text;
  QString title = kProgramTitle;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  int timeoutMs = 0;  // > 0: the box closes itself after this long, answering Ok
  QWidget* owner = nullptr;
};

// Modal message boxes and the input box.
class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual MsgResult Show(const MessageRequest& request) = 0;
  // Returns the text typed, or nullopt when the user cancelled.
  virtual std::optional<QString> Input(const QString& prompt, const QString& title,
                                       const QString& defaultText) = 0;
};

// Ticking that runs as long as its handle lives.
class Ticks {
 public:
  virtual ~Ticks() = default;
};

// Wall-clock time for dates and times of day shown to the user, and the ticks of the timers that
// show it: a timer ticks on the same clock that it reads, so a test that steps its clock steps its
// timers too.
class ClockService {
 public:
  virtual ~ClockService() = default;
  virtual QDateTime Now() const = 0;
  QDate Today() const { return Now().date(); }
  // Calls `tick` every `intervalMs` milliseconds from now on, between other events, until the
  // answer is destroyed. An interval below 1 ms never ticks.
  virtual std::unique_ptr<Ticks> Every(int intervalMs, std::function<void()> tick) = 0;
};

// A pause for visual feedback: at least `seconds` pass, measured on a steady clock, while pending
// window events keep being processed. Zero or fewer seconds return at once.
class WaitService {
 public:
  virtual ~WaitService() = default;
  virtual void Wait(double seconds) = 0;
  // The program is ending: the wait under way returns at its next check, every later one at once.
  void StopAll() { stopped_ = true; }
  bool Stopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

// Plays a .wav file without blocking; silent and harmless without an audio device.
class SoundService {
 public:
  virtual ~SoundService() = default;
  // False when the file cannot be played (missing or unreadable).
  virtual bool Play(const QString& path) = 0;
  // Stops and releases the sound of `path`; one that is not playing is left alone.
  virtual void Close(const QString& path) = 0;
};

// Opens a document with the desktop's associated program. Returns a code above 32 on success and
// 32 or less on failure, as callers test it.
class ShellService {
 public:
  virtual ~ShellService() = default;
  virtual int Open(const QString& path) = 0;
};

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;
  // Empties the clipboard.
  virtual void Clear() = 0;
  // Puts a picture on the clipboard, in place of what it held.
  virtual void SetImage(const QImage& image) = 0;
};

// What Acquire found.
enum class InstanceLockResult {
  kHeld,           // this process holds the lock
  kHeldElsewhere,  // another running process holds it
  kUnavailable,    // the folder cannot hold a lock (missing and not makeable, not writable)
};

// One running program per data folder: the lock lives in the folder it protects, so that every
// copy started on the same data finds it, whatever its temp folder. Acquire is called at every
// start-up and re-initialisation; once this process holds the lock it keeps it and Acquire keeps
// answering kHeld. A lock left by a process that has died is taken over.
class InstanceLockService {
 public:
  virtual ~InstanceLockService() = default;
  virtual InstanceLockResult Acquire(const QString& dataFolder) = 0;
};
