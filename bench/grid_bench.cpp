// The year tables of the whole-degree world grid, 2024 from 1 January:
// every whole degree of latitude from 89 S to 90 N and of longitude from
// 179 W to 180 E, 64,800 places, each in its own zone with summer time by
// the program's rule. Once as the year report computes one place's table
// after another, and once with the dates' and the longitudes' parts
// shared, on one thread and on all of them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "report/year_table.h"
#include "report/year_tables.h"
#include "solar/observer_input.h"

namespace {

std::vector<sunrise::YearPlace> worldGrid() {
  std::vector<sunrise::YearPlace> places;
  places.reserve(180 * 360);
  for (int lat = -89; lat <= 90; ++lat) {
    for (int lon = -179; lon <= 180; ++lon) {
      sunrise::YearPlace place;
      sunrise::ObserverInput& in = place.input;
      in.day = 1;
      in.month = 1;
      in.year = 2024.0;
      in.latitude = lat;
      in.southern = lat < 0;
      in.longitude = lon;
      in.longitudeHours = in.longitude / 15.0;
      in.zone = static_cast<std::int16_t>((lon + (lon < 0 ? -7.5 : 7.5)) / 15.0);
      in.localTimeOffset = in.zone;
      in.twilightCorrection = -6;
      places.push_back(place);
    }
  }
  return places;
}

void BM_WorldGridOnePlaceTables(benchmark::State& state) {
  const std::vector<sunrise::YearPlace> places = worldGrid();
  for (auto _ : state) {
    std::uint64_t rows = 0;
    for (const sunrise::YearPlace& place : places) {
      std::string summerText = place.summerText;
      sunrise::computeYearTable(place.input, summerText, {}, [&](const sunrise::YearRow& row) {
        benchmark::DoNotOptimize(row.day.sunrise.minute);
        ++rows;
      });
    }
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(places.size()) * 366);
}

void BM_WorldGridShared(benchmark::State& state) {
  const std::vector<sunrise::YearPlace> places = worldGrid();
  const auto jobs = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    // The sink writes nothing that the threads would share.
    sunrise::computeYearTables(places, jobs, [&](std::size_t place, const sunrise::YearRow& row) {
      benchmark::DoNotOptimize(place);
      benchmark::DoNotOptimize(row.day.sunrise.minute);
    });
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(places.size()) * 366);
}

}  // namespace

// Seconds a run: few runs, each timed whole.
BENCHMARK(BM_WorldGridOnePlaceTables)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_WorldGridShared)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseRealTime()
    ->Arg(1)
    ->Arg(static_cast<std::int64_t>(std::max(1U, std::thread::hardware_concurrency())));
