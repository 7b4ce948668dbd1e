#pragma once

#include <QDateTime>
#include <QImage>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/services.h"

// A message box as the program showed it.
struct RecordedBox {
  QString title;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  QString text;
  QStringList lines;  // the text split at the line separators of built messages
  int timeoutMs = 0;
};

// Records every box and answers from a queue. A box the test did not queue an answer for fails
// the test; a self-closing box needs no answer.
class MessageDouble : public MessageService {
 public:
  void Answer(MsgResult answer) { answers_.push_back(answer); }
  void AnswerInput(std::optional<QString> text) { inputs_.push_back(std::move(text)); }
  // While tolerant, unexpected boxes are answered Ok (or No for a question) instead of failing.
  void SetTolerant(bool tolerant) { tolerant_ = tolerant; }

  MsgResult Show(const MessageRequest& request) override;
  std::optional<QString> Input(const QString& prompt, const QString& title,
                               const QString& defaultText) override;

  const std::vector<RecordedBox>& Boxes() const { return boxes_; }
  const RecordedBox& Last() const;
  void ClearBoxes() { boxes_.clear(); }
  int PendingAnswers() const { return int(answers_.size()); }

 private:
  std::deque<MsgResult> answers_;
  std::deque<std::optional<QString>> inputs_;
  std::vector<RecordedBox> boxes_;
  bool tolerant_ = false;
};

// A clock that stands still until the test moves it. Its timers tick only as the test advances
// it: each tick at its own moment, with Now() reading that moment, also when a tick advances the
// clock again (a wait inside a tick). Set() jumps without ticking; the timers then count their
// intervals from the new time.
class ScriptedClock : public ClockService {
 public:
  explicit ScriptedClock(QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(11, 5)))
      : now_(std::move(now)) {}
  QDateTime Now() const override { return now_; }
  void Set(const QDateTime& now);
  void AdvanceMs(qint64 ms);
  std::unique_ptr<Ticks> Every(int intervalMs, std::function<void()> tick) override;
  // Timers ticking on this clock now.
  int TimerCount() const;

  struct Timer {
    int intervalMs = 0;
    QDateTime due;
    std::function<void()> tick;
  };

 private:
  QDateTime now_;
  // Shared with the handles, which may outlive the clock.
  std::shared_ptr<std::vector<std::shared_ptr<Timer>>> timers_ =
      std::make_shared<std::vector<std::shared_ptr<Timer>>>();
};

// Takes no time: records the wait, moves the scripted clock on and processes pending events once.
class NoTimeWaits : public WaitService {
 public:
  explicit NoTimeWaits(ScriptedClock* clock) : clock_(clock) {}
  void Wait(double seconds) override;
  const std::vector<double>& Waits() const { return waits_; }
  // Runs at every wait with its index (0 first), before the wait processes pending events.
  void OnWait(std::function<void(int index)> action) { onWait_ = std::move(action); }

 private:
  ScriptedClock* clock_;
  std::function<void(int)> onWait_;
  std::vector<double> waits_;
};

class RecordingSound : public SoundService {
 public:
  bool Play(const QString& path) override;
  void Close(const QString& path) override { closed_ << path; }
  const QStringList& Played() const { return played_; }
  const QStringList& Closed() const { return closed_; }

 private:
  QStringList played_;
  QStringList closed_;
};

class RecordingShell : public ShellService {
 public:
  int Open(const QString& path) override {
    opened_ << path;
    return code_;
  }
  void SetCode(int code) { code_ = code; }
  const QStringList& Opened() const { return opened_; }

 private:
  QStringList opened_;
  int code_ = 42;
};

class RecordingClipboard : public ClipboardService {
 public:
  void Clear() override {
    image_ = QImage();
    ++clears_;
  }
  void SetImage(const QImage& image) override {
    image_ = image;
    ++count_;
  }
  // What the clipboard holds: a null image when it is empty.
  const QImage& Image() const { return image_; }
  int Count() const { return count_; }
  int Clears() const { return clears_; }

 private:
  QImage image_;
  int count_ = 0;
  int clears_ = 0;
};

class FakeInstanceLock : public InstanceLockService {
 public:
  InstanceLockResult Acquire(const QString& dataFolder) override {
    ++calls_;
    folder_ = dataFolder;
    return result_;
  }
  void SetHeldElsewhere(bool held) {
    result_ = held ? InstanceLockResult::kHeldElsewhere : InstanceLockResult::kHeld;
  }
  void SetUnavailable() { result_ = InstanceLockResult::kUnavailable; }
  int Calls() const { return calls_; }
  // The folder of the last Acquire.
  const QString& Folder() const { return folder_; }

 private:
  InstanceLockResult result_ = InstanceLockResult::kHeld;
  int calls_ = 0;
  QString folder_;
};
