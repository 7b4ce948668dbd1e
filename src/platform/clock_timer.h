#pragma once

#include <QObject>
#include <memory>

class ClockService;
class Ticks;

// A timer control: while its interval is above 0 it raises Timer() every interval milliseconds,
// between other events. It ticks on the clock service, so a test clock steps it.
class ClockTimer : public QObject {
  Q_OBJECT

 public:
  explicit ClockTimer(ClockService& clock, QObject* parent = nullptr);
  ~ClockTimer() override;

  // 0 stops the timer; any other value (re)starts it with that interval.
  void setInterval(int ms);
  int interval() const { return interval_; }
  bool isActive() const { return ticks_ != nullptr; }

 signals:
  void Timer();

 private:
  ClockService& clock_;
  int interval_ = 0;
  std::unique_ptr<Ticks> ticks_;
};
