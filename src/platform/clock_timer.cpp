/*
 * Turns clock service ticks into Timer() signals; a new interval drops the old ticks first, and
 * negatives count as 0.
 */
#include "platform/clock_timer.h"

#include "platform/services.h"

ClockTimer::ClockTimer(ClockService& clock, QObject* parent) : QObject(parent), clock_(clock) {}

ClockTimer::~ClockTimer() = default;

void ClockTimer::setInterval(int ms) {
  ticks_.reset();
  interval_ = ms > 0 ? ms : 0;
  if (interval_ == 0) return;
  ticks_ = clock_.Every(interval_, [this] { emit Timer(); });
}
