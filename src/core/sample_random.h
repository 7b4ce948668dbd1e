#pragma once

#include <cstdint>
#include <deque>
#include <random>

// The program's one pseudo-random source. Its seed is fixed, never taken from the clock, so every
// run draws the same sequence: the first sample data of a run depend only on the date and the
// company days off. It lives in the shared state, so a later generation in the same run goes on
// with the sequence and gets other values.
class SampleRandom {
 public:
  static constexpr std::uint32_t kSeed = 20200101u;

  SampleRandom() : engine_(kSeed) {}

  // The next number u with 0 <= u < 1: a scripted one while any is queued, else the generator's
  // next raw 32-bit value divided by 2^32.
  double Next();

  // "Random 1 to m": the whole part of u × m, plus 1.
  int Draw(int m) { return int(Next() * m) + 1; }

  // For tests: values handed out, in order, before the generator is asked again. Each must lie
  // in [0, 1).
  void Script(double u) { scripted_.push_back(u); }
  std::size_t ScriptedLeft() const { return scripted_.size(); }

  // How many numbers have been handed out so far, scripted ones included.
  std::uint64_t Taken() const { return taken_; }

 private:
  std::mt19937 engine_;
  std::deque<double> scripted_;
  std::uint64_t taken_ = 0;
};
