#pragma once

#include <functional>
#include <optional>
#include <vector>

// Where a smooth function of time crosses a level: found from samples, with
// every turning point between them located first, so that a level touched
// only near a maximum or minimum is found too.
namespace sunrise {

using TimeFunction = std::function<double(double)>;

struct Sample {
  double t = 0.0;
  double value = 0.0;
};

// Samples of f every step (at most) over [from - step, to + step], each
// sampled turning point replaced by the located maximum or minimum (to
// about a second of time when t is in hours). Between consecutive samples
// f is then taken as monotone: step must be well below the function's
// period (an hour for the altitude of the Sun or the Moon).
std::vector<Sample> monotoneSamples(const TimeFunction& f, double from, double to, double step);

struct Crossing {
  double t = 0.0;
  int direction = 0;  // +1 going up through the level, -1 going down
};

// The crossings of level within [from, to], in time order, each refined
// within its monotone piece to about a second (t in hours).
std::vector<Crossing> crossingsOf(const TimeFunction& f, const std::vector<Sample>& samples, double level,
                                  double from, double to);

// What a level is to a function over [from, to]: crossed, or not crossed and
// then above or below it all the time.
enum class LevelStay { Always, Never, Crosses };

// The first crossing in the given direction, if any.
std::optional<double> firstCrossing(const std::vector<Crossing>& crossings, int direction);
// The last crossing in the given direction, if any.
std::optional<double> lastCrossing(const std::vector<Crossing>& crossings, int direction);

// Where an angle function (radians, (-pi, pi]) passes 0 going up within
// [from, to]: sampled every step and refined to about a second. The jump
// from pi to -pi is not a passage.
std::optional<double> firstZeroUpward(const TimeFunction& angle, double from, double to, double step);

}  // namespace sunrise
