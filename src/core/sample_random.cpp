#include "core/sample_random.h"

double SampleRandom::Next() {
  ++taken_;
  if (!scripted_.empty()) {
    const double u = scripted_.front();
    scripted_.pop_front();
    return u;
  }
  // 2^32 in a double is exact, and so is every raw value: u stays below 1.
  return double(engine_()) / 4294967296.0;
}
