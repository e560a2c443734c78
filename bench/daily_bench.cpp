// Timings of the daily computation for 55°45′ N 37°37′ E, zone 3, civil
// twilight at -6 degrees: one day with the literal and with the fast azimuth
// search, the year table of 2024, and a year's report.
#include <benchmark/benchmark.h>

#include <cstdint>

#include <filesystem>
#include <string>

#include "input/field_texts.h"
#include "report/year_table.h"
#include "solar/observer_input.h"
#include "commands/year_report_command.h"
#include "solar/azimuth_search.h"
#include "solar/daily.h"
#include "solar/event_times.h"
#include "libm_calls.h"

namespace {

using sunrise::ObserverInput;

ObserverInput moscowOn(int day, int month) {
  ObserverInput input;
  input.day = static_cast<std::int16_t>(day);
  input.month = static_cast<std::int16_t>(month);
  input.year = 2024.0;
  input.latitude = 55.0 + 45.0 / 60.0;
  input.longitude = 37.0 + 37.0 / 60.0;
  input.longitudeHours = input.longitude / 15.0;
  input.zone = 3;
  input.summerTime = 0;
  input.localTimeOffset = 3.0;
  input.twilightCorrection = -6;
  return input;
}

// The day as the program computes it, with the fast search.
void BM_DailyFast(benchmark::State& state) {
  const ObserverInput input = moscowOn(1, 1);
  // The fast search finds its peak on first use; keep that out of the timing.
  benchmark::DoNotOptimize(sunrise::computeDay(input));
  for (auto _ : state) {
    benchmark::DoNotOptimize(sunrise::computeDay(input));
  }
}

// The same day with its azimuth found by the literal search instead: the
// day computed, then the azimuth of its declination at sunrise searched for
// again step by step (the few nanoseconds of the fast search stay in).
void BM_DailyLiteral(benchmark::State& state) {
  const ObserverInput input = moscowOn(1, 1);
  const sunrise::LatitudeTrig latitude = sunrise::latitudeTrig(input.latitude);
  benchmark::DoNotOptimize(sunrise::computeDay(input));
  for (auto _ : state) {
    sunrise::DayResult day = sunrise::computeDay(input);
    day.riseAzimuth = sunrise::riseAzimuthFromSearch(
        sunrise::azimuthSearchLiteral(sunrise::riseAzimuthCosine(day.declination, latitude)));
    benchmark::DoNotOptimize(day);
  }
}

// Every day of 2024 at the place, each computed as the year report computes
// its rows (the year table without the file).
void BM_YearFast(benchmark::State& state) {
  const ObserverInput input = moscowOn(1, 1);
  benchmark::DoNotOptimize(sunrise::computeDay(input));
  for (auto _ : state) {
    std::string summerText;
    sunrise::computeYearTable(input, summerText, {},
                              [](const sunrise::YearRow& row) { benchmark::DoNotOptimize(row); });
  }
  state.SetItemsProcessed(state.iterations() * 366);
}

// The maths library's calls of BM_YearFast's year, and nothing else: each
// call the year table makes, replayed alone on its own argument. The year
// can take no less than this; BM_YearFast over this is what the rest of
// its work costs.
void BM_YearLibmFloor(benchmark::State& state) {
  const ObserverInput input = moscowOn(1, 1);
  benchmark::DoNotOptimize(sunrise::computeDay(input));
  std::string summerText;
  sunrise::bench::startRecording();
  computeYearTable(input, summerText, {}, {});
  const std::vector<sunrise::bench::LibmCall> calls = sunrise::bench::stopRecording();
  for (auto _ : state) {
    for (const sunrise::bench::LibmCall& call : calls) benchmark::DoNotOptimize(sunrise::bench::replay(call));
  }
  state.counters["calls"] = static_cast<double>(calls.size());
  state.SetItemsProcessed(state.iterations() * 366);
}

// A whole year's report from 1 January 2024, computed and written to a file
// (appended to, as the command does; the file is removed after each run).
void BM_YearReport(benchmark::State& state) {
  sunrise::FieldTexts fields;
  fields.day = "1";
  fields.month = "1";
  fields.year = "2024";
  fields.latitudeDegrees = "55";
  fields.latitudeMinutes = "45";
  fields.latitudeSide = "N";
  fields.longitudeDegrees = "37";
  fields.longitudeMinutes = "37";
  fields.longitudeSide = "E";
  fields.zone = "3";
  sunrise::ReportSettings settings;
  settings.folder = (std::filesystem::temp_directory_path() / "sunrise-bench-report").string();
  settings.site = "https://example.org";
  for (auto _ : state) {
    sunrise::ResultWindow window;
    const sunrise::YearReportRun run = sunrise::runYearReportCommand(fields, {}, settings, window);
    if (!run.written) state.SkipWithError("the report could not be written");
    state.PauseTiming();
    std::filesystem::remove(run.path);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(settings.folder);
}

}  // namespace

BENCHMARK(BM_YearReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DailyLiteral)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DailyFast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YearFast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YearLibmFloor)->Unit(benchmark::kMicrosecond);
