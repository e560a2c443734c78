#include "libm_calls.h"

#include <atomic>

namespace sunrise::bench {
namespace {

std::atomic<bool> recording{false};
std::vector<LibmCall> calls;

void keep(LibmFunction function, double x, double y = 0.0) {
  if (recording.load(std::memory_order_relaxed)) calls.push_back({function, x, y});
}

}  // namespace
}  // namespace sunrise::bench

// The library's own functions under the names --wrap gives them.
extern "C" {
double __real_sin(double);
double __real_cos(double);
double __real_tan(double);
double __real_atan(double);
double __real_acos(double);
double __real_asin(double);
double __real_fmod(double, double);
double __real_floor(double);
double __real_ceil(double);
double __real_trunc(double);
double __real_round(double);

#define SUNRISE_WRAP(name)                                                  \
  double __wrap_##name(double x) {                                          \
    sunrise::bench::keep(sunrise::bench::LibmFunction::name, x);            \
    return __real_##name(x);                                                \
  }
SUNRISE_WRAP(sin)
SUNRISE_WRAP(cos)
SUNRISE_WRAP(tan)
SUNRISE_WRAP(atan)
SUNRISE_WRAP(acos)
SUNRISE_WRAP(asin)
SUNRISE_WRAP(floor)
SUNRISE_WRAP(ceil)
SUNRISE_WRAP(trunc)
SUNRISE_WRAP(round)
#undef SUNRISE_WRAP

double __wrap_fmod(double x, double y) {
  sunrise::bench::keep(sunrise::bench::LibmFunction::fmod, x, y);
  return __real_fmod(x, y);
}

// A sine and cosine of one argument may be made one call by the compiler;
// it counts as the two calls it stands for.
void __real_sincos(double, double*, double*);
void __wrap_sincos(double x, double* s, double* c) {
  sunrise::bench::keep(sunrise::bench::LibmFunction::sin, x);
  sunrise::bench::keep(sunrise::bench::LibmFunction::cos, x);
  __real_sincos(x, s, c);
}
}

namespace sunrise::bench {

void startRecording() {
  calls.clear();
  recording = true;
}

std::vector<LibmCall> stopRecording() {
  recording = false;
  return std::move(calls);
}

double replay(const LibmCall& call) {
  switch (call.function) {
    case LibmFunction::sin: return __real_sin(call.x);
    case LibmFunction::cos: return __real_cos(call.x);
    case LibmFunction::tan: return __real_tan(call.x);
    case LibmFunction::atan: return __real_atan(call.x);
    case LibmFunction::acos: return __real_acos(call.x);
    case LibmFunction::asin: return __real_asin(call.x);
    case LibmFunction::fmod: return __real_fmod(call.x, call.y);
    case LibmFunction::floor: return __real_floor(call.x);
    case LibmFunction::ceil: return __real_ceil(call.x);
    case LibmFunction::trunc: return __real_trunc(call.x);
    case LibmFunction::round: return __real_round(call.x);
  }
  return 0.0;
}

}  // namespace sunrise::bench
