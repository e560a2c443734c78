#include "report/year_tables.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <memory>
#include <span>
#include <thread>

#include "common/constants.h"
#include "common/numeric.h"
#include "report/summer_offset.h"
#include "solar/calendar.h"
#include "solar/daily.h"
#include "solar/day_kind.h"
#include "solar/event_times.h"
#include "solar/solar_position.h"

namespace sunrise {

namespace {

constexpr std::size_t kMostDates = 64;
constexpr std::size_t kMostLongitudes = 1024;
constexpr std::size_t kMostLatitudes = 256;

// The year table's rules, but for the azimuth of sunrise, which the
// latitude's table gives.
constexpr EventRules kSharedEventRules = [] {
  EventRules rules = kYearTableRules.events;
  rules.riseAzimuth = false;
  return rules;
}();

double roundedDeclination(double declination) {
  return kYearTableRules.roundDeclinations ? roundEven(declination, 2) : declination;
}

}  // namespace

std::vector<YearTableDay> yearTableDays(std::int16_t day, std::int16_t month, double year) {
  DayResult start;
  computeCalendar(day, month, year, start);
  const int firstDay = start.dayOfYear;
  const int lastDay = start.leapTerm == 1 ? 366 : 365;

  std::vector<YearTableDay> days;
  days.reserve(static_cast<std::size_t>(std::max(0, lastDay - firstDay + 1)));
  double j = start.julianDate - 0.5;
  CalendarDate date;
  bool counted = false;  // whether the days' dates are counted on
  // Each day's declination for tomorrow is the next day's for today, as
  // the one-place table carries it.
  double carried = 0.0;
  for (int n = firstDay; n <= lastDay; ++n) {
    j = j + 1.0;
    YearTableDay d;
    d.dayOfYear = static_cast<std::int16_t>(n);
    d.j = j;
    d.epochDay = (j - 1.0) - kJ2000;
    d.epochDayNext = j - kJ2000;
    date = n == firstDay || !counted ? calendarDateOfJulianDay(j) : nextCalendarDate(date);
    if (n == firstDay) counted = wholeDatesCountOn(date);
    d.date = date;
    d.weekday = static_cast<std::int8_t>(weekdayOfJulianDay(j));
    double today = carried;
    double tomorrow = 0.0;
    if (n == firstDay) {
      const auto both = dailyDeclinations<2>({d.epochDay, d.epochDayNext});
      today = both[0];
      tomorrow = both[1];
    } else {
      tomorrow = dailyDeclinations<1>({d.epochDayNext})[0];
    }
    carried = tomorrow;
    d.declinationToday = roundedDeclination(today);
    d.declinationTomorrow = roundedDeclination(tomorrow);
    d.declinationRate = declinationRate(d.declinationToday, d.declinationTomorrow);
    days.push_back(d);
    // A table of a year the leap term takes for leap (1900, 2100) ends
    // with its 31 December all the same.
    if (date.day == 31.0 && date.month == 12.0 && date.year == year) break;
  }
  return days;
}

std::unique_ptr<LongitudeSuns> longitudeSuns(double longitudeHours) {
  auto suns = std::make_unique<LongitudeSuns>();
  for (std::int16_t n = 1; n < static_cast<std::int16_t>(suns->ofDay.size()); ++n) {
    const auto [morning, evening] = eventSuns<2>({6.0, 18.0}, n, longitudeHours);
    suns->ofDay[static_cast<std::size_t>(n)] = {morning, evening};
  }
  return suns;
}

LatitudeAzimuths::LatitudeAzimuths(double latitude) : latitude_(latitudeTrig(latitude)) {
  for (std::atomic<std::uint64_t>& slot : known_) slot.store(kUnknown, std::memory_order_relaxed);
}

double LatitudeAzimuths::of(double declination) const {
  // The declinations of the table, each its hundredths divided by 100 (0
  // as +0), by their bits.
  static constexpr auto kDeclinationBits = [] {
    std::array<std::uint64_t, 2 * kHundredths + 1> bits{};
    for (int n = -kHundredths; n <= kHundredths; ++n)
      bits[static_cast<std::size_t>(n + kHundredths)] = std::bit_cast<std::uint64_t>(n / 100.0);
    return bits;
  }();
  // Only a declination that is its hundredths to the bit (and not -0) has
  // its place in the table. A hundred times such a one lies within a
  // rounding error of its whole number of hundredths, which a half added
  // with its sign and the fraction cut give without a call of the
  // rounding function.
  const double hundredths = declination * 100.0;
  if (!(hundredths > -kHundredths - 0.5 && hundredths < kHundredths + 0.5)) return riseAzimuthOf(declination, latitude_);
  const auto index =
      static_cast<std::size_t>(static_cast<int>(hundredths + (hundredths < 0.0 ? -0.5 : 0.5)) + kHundredths);
  if (kDeclinationBits[index] != std::bit_cast<std::uint64_t>(declination))
    return riseAzimuthOf(declination, latitude_);
  std::atomic<std::uint64_t>& slot = known_[index];
  // Threads that find the same azimuth at once store the same bits.
  const std::uint64_t known = slot.load(std::memory_order_relaxed);
  if (known != kUnknown) return std::bit_cast<double>(known);
  const double azimuth = riseAzimuthOf(declination, latitude_);
  slot.store(std::bit_cast<std::uint64_t>(azimuth), std::memory_order_relaxed);
  return azimuth;
}

namespace {

// The rows of a table in the making, kDaysAtOnce at a time. Every row
// fills the same fields of its result whatever the place (the event times
// go on through polar days and nights), so the rows start fresh once and
// serve one table after another: the fields the tables leave at zero stay
// so.
struct RowRun {
  std::array<YearRow, kDaysAtOnce> rows;
  std::array<DayResult*, kDaysAtOnce> results{};
  std::array<double, kDaysAtOnce> offsets{};
  // The summer field's number of changes when each row's text was copied.
  std::array<unsigned, kDaysAtOnce> textChanges{};

  RowRun() {
    for (std::size_t i = 0; i < kDaysAtOnce; ++i) results[i] = &rows[i].day;
  }
};

// computeYearTableFrom in run's rows, each handed to onRow.
template <typename OnRow>
void tableRows(RowRun& run, const std::vector<YearTableDay>& days, const LongitudeSuns& suns,
               const LatitudeAzimuths& azimuths, const ObserverInput& input, std::string& summerText,
               const SummerPlan& summer, const OnRow& onRow) {
  const LatitudeTrig latitude = latitudeTrig(input.latitude);
  // The rows are put together kDaysAtOnce at a time, each step of their
  // events for all of them (computeEventsOfDays), then handed on one by
  // one. No row's text is current for this table yet.
  run.textChanges.fill(~0u);
  // The summer-time field as the rows so far have left it, and its number
  // of changes when summerText was last set.
  SummerField field(summerText);
  unsigned shownChanges = 0;
  for (std::size_t done = 0; done < days.size(); done += kDaysAtOnce) {
    const std::size_t count = std::min(kDaysAtOnce, days.size() - done);
    for (std::size_t i = 0; i < count; ++i) {
      const YearTableDay& d = days[done + i];
      YearRow& row = run.rows[i];
      DayResult& r = row.day;
      r.dayOfYear = d.dayOfYear;
      r.epochDay = d.epochDay;
      r.epochDayNext = d.epochDayNext;
      row.rowDay = d.date.day;
      row.rowMonth = d.date.month;
      row.rowYear = d.date.year;
      run.offsets[i] = rowOffset(input, summer, d.j, d.date.day, d.date.month, d.date.year, field, d.weekday);
      if (run.textChanges[i] != field.changes()) {
        row.summerText = field.text();
        run.textChanges[i] = field.changes();
      }
      r.declinationToday = d.declinationToday;
      r.declinationTomorrow = d.declinationTomorrow;
      r.declinationRate = d.declinationRate;
      if (d.dayOfYear >= 1 && static_cast<std::size_t>(d.dayOfYear) < suns.ofDay.size()) {
        const std::array<EventSun, 2>& sun = suns.ofDay[static_cast<std::size_t>(d.dayOfYear)];
        r.riseSun = sun[0];
        r.setSun = sun[1];
      } else {
        const auto [morning, evening] = eventSuns<2>({6.0, 18.0}, d.dayOfYear, input.longitudeHours);
        r.riseSun = morning;
        r.setSun = evening;
      }
    }

    computeEventsOfDays(input, latitude, std::span(run.results.data(), count), std::span(run.offsets.data(), count),
                        kSharedEventRules);

    for (std::size_t i = 0; i < count; ++i) {
      YearRow& row = run.rows[i];
      DayResult& r = row.day;
      r.riseAzimuth = azimuths.of(r.declination);
      // The year table keeps only what the polar tests say.
      r.kind = polarKindOf(polarTestOf(r.riseCosine));
      if (run.textChanges[i] != shownChanges) {
        summerText = row.summerText;
        shownChanges = run.textChanges[i];
      }
      onRow(row);
    }
  }
}

}  // namespace

void computeYearTableFrom(const std::vector<YearTableDay>& days, const LongitudeSuns& suns,
                          const LatitudeAzimuths& azimuths, const ObserverInput& input, std::string& summerText,
                          const std::function<void(const YearRow&)>& onRow, const SummerPlan& summer) {
  const auto run = std::make_unique<RowRun>();
  tableRows(*run, days, suns, azimuths, input, summerText, summer, [&](const YearRow& row) {
    if (onRow) onRow(row);
  });
}

std::shared_ptr<const YearTableParts::Days> YearTableParts::daysOf(std::int16_t day, std::int16_t month,
                                                                   double year) {
  std::shared_ptr<Entry<Days>> entry;
  {
    const std::lock_guard lock(mutex_);
    const auto key = std::make_tuple(day, month, std::bit_cast<std::uint64_t>(year));
    auto found = days_.find(key);
    if (found == days_.end()) {
      if (days_.size() >= kMostDates) days_.clear();
      found = days_.emplace(key, std::make_shared<Entry<Days>>()).first;
    }
    entry = found->second;
  }
  // Made outside the lock, once, while other threads wait for this entry
  // alone.
  std::call_once(entry->made, [&] { entry->part = std::make_shared<const Days>(yearTableDays(day, month, year)); });
  return entry->part;
}

std::shared_ptr<const LongitudeSuns> YearTableParts::sunsOf(double longitudeHours) {
  std::shared_ptr<Entry<LongitudeSuns>> entry;
  {
    const std::lock_guard lock(mutex_);
    const auto key = std::bit_cast<std::uint64_t>(longitudeHours);
    auto found = suns_.find(key);
    if (found == suns_.end()) {
      if (suns_.size() >= kMostLongitudes) suns_.clear();
      found = suns_.emplace(key, std::make_shared<Entry<LongitudeSuns>>()).first;
    }
    entry = found->second;
  }
  std::call_once(entry->made, [&] { entry->part = longitudeSuns(longitudeHours); });
  return entry->part;
}

std::shared_ptr<const LatitudeAzimuths> YearTableParts::azimuthsOf(double latitude) {
  const std::lock_guard lock(mutex_);
  const auto key = std::bit_cast<std::uint64_t>(latitude);
  auto found = azimuths_.find(key);
  if (found == azimuths_.end()) {
    if (azimuths_.size() >= kMostLatitudes) azimuths_.clear();
    // Its azimuths are found as the tables need them.
    found = azimuths_.emplace(key, std::make_shared<const LatitudeAzimuths>(latitude)).first;
  }
  return found->second;
}

void YearTableParts::computeTable(const ObserverInput& input, std::string& summerText,
                                  const std::function<void(const YearRow&)>& onRow, const SummerPlan& summer) {
  const std::shared_ptr<const Days> days = daysOf(input.day, input.month, input.year);
  const std::shared_ptr<const LongitudeSuns> suns = sunsOf(input.longitudeHours);
  const std::shared_ptr<const LatitudeAzimuths> azimuths = azimuthsOf(input.latitude);
  computeYearTableFrom(*days, *suns, *azimuths, input, summerText, onRow, summer);
}

YearTableSource YearTableParts::source() {
  return [this](const ObserverInput& input, std::string& summerText, const std::function<void(const YearRow&)>& onRow,
                const SummerPlan& summer) { computeTable(input, summerText, onRow, summer); };
}

void computeYearTables(std::span<const YearPlace> places, unsigned jobs,
                       const std::function<void(std::size_t place, const YearRow& row)>& onRow) {
  YearTableParts parts;
  // Each thread takes a few places that follow each other at a time: in a
  // grid they share a latitude, whose azimuths then fill on one thread.
  constexpr std::size_t kRun = 8;
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    const auto run = std::make_unique<RowRun>();
    // The parts of the place before, kept for the next places they serve
    // too (the same start date, longitude or latitude, by their bits).
    const auto same = [](double a, double b) {
      return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    };
    const ObserverInput* before = nullptr;
    std::shared_ptr<const YearTableParts::Days> days;
    std::shared_ptr<const LongitudeSuns> suns;
    std::shared_ptr<const LatitudeAzimuths> azimuths;
    for (std::size_t first = next.fetch_add(kRun); first < places.size(); first = next.fetch_add(kRun)) {
      for (std::size_t i = first; i < std::min(first + kRun, places.size()); ++i) {
        const YearPlace& place = places[i];
        const ObserverInput& in = place.input;
        if (!before || in.day != before->day || in.month != before->month || !same(in.year, before->year))
          days = parts.daysOf(in.day, in.month, in.year);
        if (!before || !same(in.longitudeHours, before->longitudeHours)) suns = parts.sunsOf(in.longitudeHours);
        if (!before || !same(in.latitude, before->latitude)) azimuths = parts.azimuthsOf(in.latitude);
        before = &in;
        std::string summerText = place.summerText;
        tableRows(*run, *days, *suns, *azimuths, in, summerText, place.summer,
                  [&](const YearRow& row) { onRow(i, row); });
      }
    }
  };
  const std::size_t count = std::clamp<std::size_t>(jobs, 1, std::max<std::size_t>(places.size(), 1));
  std::vector<std::thread> workers;
  workers.reserve(count - 1);
  for (std::size_t k = 1; k < count; ++k) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
}

}  // namespace sunrise
