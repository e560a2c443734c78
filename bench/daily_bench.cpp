// Timings of the daily computation for 55°45′ N 37°37′ E, zone 3, civil
// twilight at -6 degrees: one day with the literal and with the fast azimuth
// search, and every day of 2024 with the fast one.
#include <benchmark/benchmark.h>

#include <cstdint>

#include <filesystem>

#include "input/field_texts.h"
#include "solar/observer_input.h"
#include "window/year_report_command.h"
#include "solar/daily.h"

namespace {

using sunrise::AzimuthSearch;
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

void dailyWith(benchmark::State& state, AzimuthSearch search) {
  const ObserverInput input = moscowOn(1, 1);
  // The fast search builds its table on first use; keep that out of the timing.
  benchmark::DoNotOptimize(sunrise::computeDay(input, search));
  for (auto _ : state) {
    benchmark::DoNotOptimize(sunrise::computeDay(input, search));
  }
}

void BM_DailyLiteral(benchmark::State& state) { dailyWith(state, AzimuthSearch::Literal); }
void BM_DailyFast(benchmark::State& state) { dailyWith(state, AzimuthSearch::Fast); }

void BM_YearFast(benchmark::State& state) {
  const int monthLengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const ObserverInput place = moscowOn(1, 1);
  sunrise::DailySeries warmUp(place);
  benchmark::DoNotOptimize(warmUp.compute(1, 1));
  for (auto _ : state) {
    sunrise::DailySeries series(place, AzimuthSearch::Fast);
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= monthLengths[month - 1]; ++day) {
        benchmark::DoNotOptimize(
            series.compute(static_cast<std::int16_t>(day), static_cast<std::int16_t>(month)));
      }
    }
  }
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
