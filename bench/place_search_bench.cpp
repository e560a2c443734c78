// Timings of the search of places over the whole list the build made, as
// the box runs it at every key: each start of a name typed key by key,
// Cyrillic and Latin, one letter that most places fit, and a name that
// none fits; and the reading of the list when the box first opens.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "places/place_search.h"

namespace {

const sunrise::places::PlaceSearch& builtList() {
  static const sunrise::places::PlaceSearch list = [] {
    std::string reason;
    auto loaded = sunrise::places::PlaceSearch::load(SUNRISE_PLACES_FILE, reason);
    if (!loaded) {
      std::cerr << reason << '\n';
      std::abort();
    }
    return std::move(*loaded);
  }();
  return list;
}

// The texts in the field after each key of a name typed.
std::vector<std::string> keystrokes(const std::string& name) {
  std::vector<std::string> typed;
  for (std::size_t i = 1; i <= name.size(); ++i)
    if (i == name.size() || (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) typed.push_back(name.substr(0, i));
  return typed;
}

// One iteration is one key: the texts of the name taken in turn.
void searchKeystrokes(benchmark::State& state, const std::string& name) {
  const auto& list = builtList();
  const std::vector<std::string> typed = keystrokes(name);
  std::size_t key = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.find(typed[key], 50));
    key = (key + 1) % typed.size();
  }
}

void BM_PlaceSearchKeystroke(benchmark::State& state) { searchKeystrokes(state, "Петропавловск-Камчатский"); }
BENCHMARK(BM_PlaceSearchKeystroke);

void BM_PlaceSearchLatinKeystroke(benchmark::State& state) { searchKeystrokes(state, "sao paulo"); }
BENCHMARK(BM_PlaceSearchLatinKeystroke);

void BM_PlaceSearchOneLetter(benchmark::State& state) {
  const auto& list = builtList();
  for (auto _ : state) benchmark::DoNotOptimize(list.find("а", 50));
}
BENCHMARK(BM_PlaceSearchOneLetter);

void BM_PlaceSearchNoneFits(benchmark::State& state) {
  const auto& list = builtList();
  for (auto _ : state) benchmark::DoNotOptimize(list.find("щщщщ", 50));
}
BENCHMARK(BM_PlaceSearchNoneFits);

void BM_PlacesLoad(benchmark::State& state) {
  for (auto _ : state) {
    std::string reason;
    benchmark::DoNotOptimize(sunrise::places::PlaceSearch::load(SUNRISE_PLACES_FILE, reason));
  }
}
BENCHMARK(BM_PlacesLoad)->Unit(benchmark::kMillisecond);

}  // namespace
