#include "libm_calls.h"

namespace sunrise::bench {
namespace {

std::vector<LibmCall> calls;

void keep(LibmFunction function, double x, double y = 0.0) { calls.push_back({function, x, y}); }

}  // namespace
}  // namespace sunrise::bench

// The library's own functions under the names --wrap gives them. Each
// wrapped name jumps through a pointer: to the library's function itself,
// so that code timed outside a recording pays one indirect jump per call,
// as the program's own calls through the procedure linkage table do, or
// while recording to a function that keeps the call first.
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
void __real_sincos(double, double*, double*);
}

namespace sunrise::bench {
namespace {

using Unary = double (*)(double);

#define SUNRISE_RECORDING(name)       \
  double recording_##name(double x) { \
    keep(LibmFunction::name, x);      \
    return __real_##name(x);          \
  }                                   \
  Unary target_##name = __real_##name;
SUNRISE_RECORDING(sin)
SUNRISE_RECORDING(cos)
SUNRISE_RECORDING(tan)
SUNRISE_RECORDING(atan)
SUNRISE_RECORDING(acos)
SUNRISE_RECORDING(asin)
SUNRISE_RECORDING(floor)
SUNRISE_RECORDING(ceil)
SUNRISE_RECORDING(trunc)
SUNRISE_RECORDING(round)
#undef SUNRISE_RECORDING

double recording_fmod(double x, double y) {
  keep(LibmFunction::fmod, x, y);
  return __real_fmod(x, y);
}
double (*target_fmod)(double, double) = __real_fmod;

// A sine and cosine of one argument may be made one call by the compiler;
// it counts as the two calls it stands for.
void recording_sincos(double x, double* s, double* c) {
  keep(LibmFunction::sin, x);
  keep(LibmFunction::cos, x);
  __real_sincos(x, s, c);
}
void (*target_sincos)(double, double*, double*) = __real_sincos;

// Points every wrapped name at its recording function, or back at the
// library's.
void aimTargets(bool record) {
#define SUNRISE_AIM(name) target_##name = record ? recording_##name : __real_##name;
  SUNRISE_AIM(sin)
  SUNRISE_AIM(cos)
  SUNRISE_AIM(tan)
  SUNRISE_AIM(atan)
  SUNRISE_AIM(acos)
  SUNRISE_AIM(asin)
  SUNRISE_AIM(fmod)
  SUNRISE_AIM(floor)
  SUNRISE_AIM(ceil)
  SUNRISE_AIM(trunc)
  SUNRISE_AIM(round)
  SUNRISE_AIM(sincos)
#undef SUNRISE_AIM
}

}  // namespace
}  // namespace sunrise::bench

extern "C" {
#define SUNRISE_WRAP(name) \
  double __wrap_##name(double x) { return sunrise::bench::target_##name(x); }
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

double __wrap_fmod(double x, double y) { return sunrise::bench::target_fmod(x, y); }
void __wrap_sincos(double x, double* s, double* c) { sunrise::bench::target_sincos(x, s, c); }
}

namespace sunrise::bench {

void startRecording() {
  calls.clear();
  aimTargets(true);
}

std::vector<LibmCall> stopRecording() {
  aimTargets(false);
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
