/*
 * Stands in for the platform services in tests: requests are recorded, and replies come from what
 * the test set up beforehand. Message boxes and input boxes draw on separate queues, oldest entry
 * first. Time is simulated by two cooperating classes: a wait advances the scripted clock, the
 * clock runs the ticks that fall due, and a tick may wait again, so advancing has to work when
 * nested.
 */
#include "support/doubles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

namespace {

// Text without the separator comes back whole as one line, even when empty. One closing separator
// adds no line: two pieces each followed by it give two lines, not three.
QStringList SplitLines(const QString& text) {
  static const QString kSeparator = QStringLiteral("\r  \r");
  if (!text.contains(kSeparator)) return {text};
  QStringList lines = text.split(kSeparator);
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

MsgResult MessageDouble::Show(const MessageRequest& request) {
  RecordedBox box{request.title, request.icon,   request.buttons,
                  request.text,  SplitLines(request.text), request.timeoutMs};
  boxes_.push_back(box);
  // Only an empty queue lets a timed box close itself; a queued answer is used up by it like by
  // any other box.
  if (request.timeoutMs > 0 && answers_.empty()) return MsgResult::Ok;
  if (answers_.empty()) {
    if (!tolerant_) {
      ADD_FAILURE() << "unexpected message box \"" << request.title.toStdString() << "\": "
                    << box.lines.join(" / ").toStdString();
    }
    return request.buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
  }
  const MsgResult answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<QString> MessageDouble::Input(const QString& prompt, const QString& title,
                                            const QString&) {
  boxes_.push_back(RecordedBox{title, MsgIcon::None, MsgButtons::Ok, prompt, {prompt}, 0});
  if (inputs_.empty()) {
    if (!tolerant_) ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
    return std::nullopt;
  }
  std::optional<QString> text;
  // A queued nullopt is handed out as it is, so the caller sees the same result as with an empty
  // queue.
  text.swap(inputs_.front());
  inputs_.pop_front();
  return text;
}

const RecordedBox& MessageDouble::Last() const {
  static const RecordedBox kNone;
  if (boxes_.empty()) {
    ADD_FAILURE() << "no message box was shown";
    return kNone;
  }
  return boxes_.back();
}

namespace {

class ScriptedTicks : public Ticks {
 public:
  ScriptedTicks(std::weak_ptr<std::vector<std::shared_ptr<ScriptedClock::Timer>>> timers,
                std::shared_ptr<ScriptedClock::Timer> timer)
      : timers_(std::move(timers)), timer_(std::move(timer)) {}
  ~ScriptedTicks() override {
    // The weak pointer makes a handle that outlives its clock do nothing here.
    if (const auto timers = timers_.lock()) std::erase(*timers, timer_);
  }

 private:
  std::weak_ptr<std::vector<std::shared_ptr<ScriptedClock::Timer>>> timers_;
  std::shared_ptr<ScriptedClock::Timer> timer_;
};

}  // namespace

void ScriptedClock::Set(const QDateTime& now) {
  now_ = now;
  for (const auto& timer : *timers_) timer->due = now_.addMSecs(timer->intervalMs);
}

// With one 100 ms timer, advancing by 250 ticks at 100 and 200, leaves the clock at 250 and the
// next tick due at 300. Timers due at the same moment tick in list order.
void ScriptedClock::AdvanceMs(qint64 ms) {
  const QDateTime target = now_.addMSecs(ms);
  for (;;) {
    // The timer due first within the step; a tick may add, drop or re-time timers.
    std::shared_ptr<Timer> next;
    for (const auto& timer : *timers_) {
      if (timer->due <= target && (!next || timer->due < next->due)) next = timer;
    }
    if (!next) break;
    if (next->due > now_) now_ = next->due;
    // Re-timed before the tick runs, or a nested advance inside it would find the same tick still
    // due.
    next->due = next->due.addMSecs(next->intervalMs);
    const std::function<void()> tick = next->tick;
    tick();
  }
  // A wait inside a tick may have moved the clock past the end of this step already.
  if (target > now_) now_ = target;
}

std::unique_ptr<Ticks> ScriptedClock::Every(int intervalMs, std::function<void()> tick) {
  auto timer = std::make_shared<Timer>();
  timer->intervalMs = intervalMs;
  timer->due = now_.addMSecs(intervalMs);
  timer->tick = std::move(tick);
  // An interval below 1 would never get past the target in AdvanceMs and loop forever, so such a
  // timer gets a handle but is not listed.
  if (intervalMs >= 1 && timer->tick) timers_->push_back(timer);
  return std::make_unique<ScriptedTicks>(timers_, timer);
}

int ScriptedClock::TimerCount() const {
  return int(timers_->size());
}

void NoTimeWaits::Wait(double seconds) {
  if (seconds <= 0 || Stopped()) return;
  waits_.push_back(seconds);
  // The wait is already recorded here, so the action finds it in Waits() at the index it is given.
  if (onWait_) onWait_(int(waits_.size()) - 1);
  if (clock_) clock_->AdvanceMs(qint64(seconds * 1000));
  QCoreApplication::processEvents();
}

bool RecordingSound::Play(const QString& path) {
  played_ << path;
  return QFile::exists(path);
}
