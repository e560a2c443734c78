// Timings of the almanac: one day for 55°45′ N 37°37′ E, zone 3, and the
// polar night at Murmansk, 68°59′ N 33°06′ E, on 21 December 2024.
#include <benchmark/benchmark.h>

#include "almanac/almanac.h"

namespace {

sunrise::AlmanacRequest dayAt(int day, int month, double latitude, double longitude) {
  sunrise::AlmanacRequest r;
  r.year = 2024;
  r.month = month;
  r.day = day;
  r.place = {latitude, longitude};
  r.zoneOffsetHours = 3.0;
  r.observedBearing = 170.0;
  return r;
}

void BM_AlmanacDay(benchmark::State& state) {
  const sunrise::AlmanacRequest request = dayAt(1, 1, 55.0 + 45.0 / 60.0, 37.0 + 37.0 / 60.0);
  for (auto _ : state) benchmark::DoNotOptimize(sunrise::computeAlmanac(request));
}
BENCHMARK(BM_AlmanacDay);

void BM_AlmanacPolarNight(benchmark::State& state) {
  const sunrise::AlmanacRequest request = dayAt(21, 12, 68.0 + 59.0 / 60.0, 33.0 + 6.0 / 60.0);
  for (auto _ : state) benchmark::DoNotOptimize(sunrise::computeAlmanac(request));
}
BENCHMARK(BM_AlmanacPolarNight);

}  // namespace
