#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "report/summer_plan.h"
#include "report/year_table.h"
#include "solar/day_result.h"
#include "solar/event_times.h"
#include "solar/observer_input.h"

// The year tables of many places at once. What a row takes from its date
// alone (the day of the year, the day counts, the declinations of today
// and tomorrow with the rate between them) is the same for every place
// whose table starts on that date, and the morning and evening Suns of a
// day depend on the longitude alone: both are computed once and shared,
// and only the event times are computed for each place. Every row is, to
// the bit, the row computeYearTable gives for the same place.
namespace sunrise {

// A year table's rows as computeYearTable gives them: the rows of the
// place from its start date, summerText switched on the way, each handed
// to onRow (whose argument lasts only for the call).
using YearTableSource = std::function<void(const ObserverInput& input, std::string& summerText,
                                           const std::function<void(const YearRow&)>& onRow,
                                           const SummerPlan& summer)>;

// One row's share of its date: the same for every place.
struct YearTableDay {
  std::int16_t dayOfYear = 0;
  double j = 0.0;             // the Julian day of the row's noon
  double epochDay = 0.0;      // days from J2000.0 at 0 h UT of the row's date
  double epochDayNext = 0.0;  // epochDay + 1
  CalendarDate date;
  std::int8_t weekday = 0;  // 0 for Sunday, 1 for Monday, ... 6
  // Rounded to two decimals (the year table's rules), degrees, and the
  // rate between them, degrees per hour.
  double declinationToday = 0.0;
  double declinationTomorrow = 0.0;
  double declinationRate = 0.0;
};

// The rows' dates of every table that starts on a date (day, month and
// year as ObserverInput holds them), in the order and number
// computeYearTable runs them.
std::vector<YearTableDay> yearTableDays(std::int16_t day, std::int16_t month, double year);

// The morning (6 h) and evening (18 h) Suns of every day of the year, 1 to
// 366, at a longitude in hours (east positive).
struct LongitudeSuns {
  std::array<std::array<EventSun, 2>, 367> ofDay{};  // [dayOfYear]: morning, evening
};
std::unique_ptr<LongitudeSuns> longitudeSuns(double longitudeHours);

// The azimuths of sunrise at one latitude (degrees) for the declinations
// of two decimals within 30 degrees of the equator, the values the year
// table's declination at sunrise takes: each found by riseAzimuthOf on
// first use and kept. Safe to use from several threads at once.
class LatitudeAzimuths {
 public:
  explicit LatitudeAzimuths(double latitude);
  double of(double declination) const;

 private:
  static constexpr int kHundredths = 3000;
  // Bits no azimuth has: not yet found.
  static constexpr std::uint64_t kUnknown = 0xfff8'dead'beef'0001;

  LatitudeTrig latitude_;
  mutable std::array<std::atomic<std::uint64_t>, 2 * kHundredths + 1> known_;
};

// One place's table from the shared parts: days from yearTableDays of the
// place's start date, suns from longitudeSuns of its longitude, azimuths
// of its latitude; the rest as computeYearTable.
void computeYearTableFrom(const std::vector<YearTableDay>& days, const LongitudeSuns& suns,
                          const LatitudeAzimuths& azimuths, const ObserverInput& input, std::string& summerText,
                          const std::function<void(const YearRow&)>& onRow, const SummerPlan& summer = {});

// The shared parts of the tables a run computes, each made once on first
// use and kept for the tables after it. Safe to use from several threads
// at once. Holds at most 64 start dates, 1,024 longitudes and 256
// latitudes (some 50 MB); past any of these it lets go of those of the
// kind it holds and starts again.
class YearTableParts {
 public:
  // computeYearTable from the shared parts.
  void computeTable(const ObserverInput& input, std::string& summerText,
                    const std::function<void(const YearRow&)>& onRow, const SummerPlan& summer = {});

  // computeTable as a table source.
  YearTableSource source();

  // The parts computeTable takes, each made on first use: the rows' dates
  // of a start date, the Suns of a longitude, the azimuths of a latitude.
  using Days = std::vector<YearTableDay>;
  std::shared_ptr<const Days> daysOf(std::int16_t day, std::int16_t month, double year);
  std::shared_ptr<const LongitudeSuns> sunsOf(double longitudeHours);
  std::shared_ptr<const LatitudeAzimuths> azimuthsOf(double latitude);

 private:
  template <typename Part>
  struct Entry {
    std::once_flag made;
    std::shared_ptr<const Part> part;
  };

  std::mutex mutex_;
  // By the date's numbers, the year's and the longitude's by their bits.
  std::map<std::tuple<std::int16_t, std::int16_t, std::uint64_t>, std::shared_ptr<Entry<Days>>> days_;
  std::unordered_map<std::uint64_t, std::shared_ptr<Entry<LongitudeSuns>>> suns_;
  std::unordered_map<std::uint64_t, std::shared_ptr<const LatitudeAzimuths>> azimuths_;
};

// A place whose year table is wanted.
struct YearPlace {
  ObserverInput input;      // accepted, as the checks give it
  std::string summerText;   // the summer-time field's text
  SummerPlan summer;        // how its rows keep summer time
};

// The tables of all places on jobs threads, sharing their parts. onRow
// gets the place's index in places and each of its rows in order; the
// rows of one place come from one thread, those of different places
// from several at once.
void computeYearTables(std::span<const YearPlace> places, unsigned jobs,
                       const std::function<void(std::size_t place, const YearRow& row)>& onRow);

}  // namespace sunrise
