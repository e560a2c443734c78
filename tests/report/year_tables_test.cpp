#include "report/year_tables.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "report/summer_plan.h"
#include "report/year_table.h"
#include "solar/calendar.h"
#include "solar/event_times.h"
#include "solar/fixtures.h"

namespace sunrise {
namespace {

using testing::inputOf;
using testing::Typed;

// Every number of a day's result by its bits, so that -0 against 0 or two
// NaNs count as the differences they are.
std::vector<std::uint64_t> bitsOf(const YearRow& row) {
  const DayResult& r = row.day;
  std::vector<std::uint64_t> bits;
  const auto add = [&](double x) { bits.push_back(std::bit_cast<std::uint64_t>(x)); };
  const auto addSun = [&](const EventSun& s) {
    for (double x : {s.eventTime, s.meanAnomaly, s.trueLongitude, s.rightAscension, s.sinDeclination,
                     s.cosDeclination})
      add(x);
  };
  const auto addClock = [&](const ClockTime& t) {
    add(t.hour);
    add(t.minute);
  };
  for (double x : {row.rowDay, row.rowMonth, row.rowYear, static_cast<double>(r.leapTerm), static_cast<double>(r.dayOfYear), r.julianDate,
                   r.epochDay, r.epochDayNext, r.declinationToday, r.declinationTomorrow, r.declinationRate})
    add(x);
  addSun(r.riseSun);
  addSun(r.setSun);
  for (double x : {r.riseCosine, r.setCosine, r.civilCosine, r.nauticalCosine, r.astroCosine, r.riseHourAngle,
                   r.setHourAngle, r.civilHourAngle, r.nauticalHourAngle, r.astroHourAngle, r.sunriseUT, r.sunsetUT})
    add(x);
  addClock(r.sunrise);
  addClock(r.sunset);
  for (double x : {r.sunriseTime, r.sunsetTime, static_cast<double>(r.dayLengthHours), static_cast<double>(r.dayLengthMinutes)}) add(x);
  addClock(r.culmination);
  for (double x : {r.civilMinutes, r.nauticalMinutes, r.astroMinutes, r.civilShownMinutes, r.nauticalPartMinutes,
                   r.astroPartMinutes})
    add(x);
  for (const ClockTime* t : {&r.civilBegin, &r.civilEnd, &r.nauticalBegin, &r.nauticalEnd, &r.astroBegin, &r.astroEnd})
    addClock(*t);
  for (double x : {r.declination, r.riseAzimuth, static_cast<double>(r.kind), r.criticalAltitude,
                   static_cast<double>(r.nauticalAllNight), static_cast<double>(r.astroAllNight)})
    add(x);
  return bits;
}

struct Table {
  std::vector<std::vector<std::uint64_t>> rows;
  std::vector<std::string> summerTexts;  // each row's
  std::string summerAfter;
};

void addRow(Table& table, const YearRow& row) {
  table.rows.push_back(bitsOf(row));
  table.summerTexts.push_back(row.summerText);
}

Table onePlaceTable(const YearPlace& place) {
  Table table;
  std::string summer = place.summerText;
  computeYearTable(place.input, summer, {}, [&](const YearRow& row) { addRow(table, row); }, place.summer);
  table.summerAfter = summer;
  return table;
}

std::string placeName(const Typed& t, const SummerSwitch& choice) {
  return t.day + "." + t.month + "." + t.year + " " + t.latDeg + "°" + t.latMin + "′ " + t.latSide + " " + t.lonDeg +
         "°" + t.lonMin + "′ " + t.lonSide + " zone " + t.zone + " summer \"" + t.summer + "\" " +
         summerSwitchText(choice);
}

void expectSameRows(const Table& shared, const Table& alone, const std::string& name) {
  ASSERT_EQ(shared.rows.size(), alone.rows.size()) << name;
  for (std::size_t i = 0; i < alone.rows.size(); ++i) {
    ASSERT_EQ(shared.rows[i], alone.rows[i]) << name << ", row " << i + 1;
    ASSERT_EQ(shared.summerTexts[i], alone.summerTexts[i]) << name << ", row " << i + 1;
  }
}

struct Sample {
  std::vector<Typed> typed;
  std::vector<SummerSwitch> choices;
  std::vector<YearPlace> places;
};

void addPlace(Sample& sample, const Typed& typed, const SummerSwitch& choice) {
  const ObserverInput input = inputOf(typed);
  const SummerPlanOutcome plan = planSummerTime(choice, input);
  ASSERT_TRUE(plan.plan) << placeName(typed, choice) << ": " << plan.refusal;
  sample.typed.push_back(typed);
  sample.choices.push_back(choice);
  sample.places.push_back({input, typed.summer, *plan.plan});
}

// A sample of the whole-degree world grid: every ninth latitude from the
// south pole to the north one and every eleventh longitude round the
// world, a few with minutes, from start dates that end the table in
// different ways (a whole leap year, a mid-year start, 1900 and 2100 whose
// leap term is not the calendar's, a last day, a date the calendar wraps),
// under each way of keeping summer time.
Sample gridSample() {
  Sample sample;
  struct Start {
    const char* day;
    const char* month;
    const char* year;
  };
  const Start starts[] = {{"1", "1", "2024"}, {"17", "6", "2023"}, {"1", "3", "1900"},
                          {"1", "1", "2100"}, {"31", "12", "2025"}, {"40", "12", "2023"}};
  int k = 0;
  for (const Start& start : starts) {
    for (int lat = -90; lat <= 90; lat += 9) {
      for (int lon = -179; lon <= 180; lon += 11, ++k) {
        Typed t;
        t.day = start.day;
        t.month = start.month;
        t.year = start.year;
        t.latDeg = std::to_string(lat < 0 ? -lat : lat);
        t.latMin = k % 5 == 0 && lat != 90 && lat != -90 ? "30" : "";
        t.latSide = lat < 0 ? "S" : "N";
        t.lonDeg = std::to_string(lon < 0 ? -lon : lon);
        t.lonMin = k % 7 == 0 && lon != 180 ? "15" : "";
        t.lonSide = lon < 0 ? "W" : "E";
        t.zone = std::to_string((lon + (lon < 0 ? -7 : 7)) / 15);
        t.summer = k % 3 == 0 ? "1" : "";
        t.twilight = k % 4 == 0 ? "-7" : "-6";
        addPlace(sample, t, k % 2 == 0 ? SummerSwitch::rule() : SummerSwitch::none());
      }
    }
  }
  // By the zones' rules, on both sides of the equator and of Greenwich.
  for (const char* lat : {"55", "33"}) {
    addPlace(sample, {"1", "1", "2024", lat, "45", "N", "37", "37", "E", "3"}, SummerSwitch::zone("Europe/Moscow"));
    addPlace(sample, {"10", "2", "2024", lat, "", "N", "74", "", "W", "-5"}, SummerSwitch::zone("America/New_York"));
    addPlace(sample, {"1", "1", "2024", lat, "52", "S", "151", "12", "E", "10"},
             SummerSwitch::zone("Australia/Sydney"));
  }
  return sample;
}

// Every row of every table from the shared parts is the one-place table's
// row to the bit, and its summer-time text too, whether the places are
// computed one after another or on several threads at once.
TEST(YearTables, SharedPartsGiveTheOnePlaceTablesToTheBit) {
  const Sample sample = gridSample();
  std::vector<Table> alone;
  for (const YearPlace& place : sample.places) alone.push_back(onePlaceTable(place));

  for (unsigned jobs : {1U, 4U}) {
    std::vector<Table> shared(sample.places.size());
    computeYearTables(sample.places, jobs,
                      [&](std::size_t place, const YearRow& row) { addRow(shared[place], row); });
    for (std::size_t i = 0; i < sample.places.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << jobs << " jobs");
      ASSERT_NO_FATAL_FAILURE(expectSameRows(shared[i], alone[i], placeName(sample.typed[i], sample.choices[i])));
    }
  }

  // The summer-time text left after the table, as the one-place table
  // leaves it.
  YearTableParts parts;
  for (std::size_t i = 0; i < sample.places.size(); ++i) {
    Table shared;
    std::string summer = sample.places[i].summerText;
    parts.computeTable(sample.places[i].input, summer, [&](const YearRow& row) { addRow(shared, row); },
                       sample.places[i].summer);
    shared.summerAfter = summer;
    const std::string name = placeName(sample.typed[i], sample.choices[i]);
    ASSERT_NO_FATAL_FAILURE(expectSameRows(shared, alone[i], name));
    EXPECT_EQ(shared.summerAfter, alone[i].summerAfter) << name;
  }
}

// Years far beyond any navigator's, where whole numbers cannot count the
// dates on, give each row the date its Julian day converts to, in both
// tables alike (the counting once read outside its table of month lengths).
TEST(YearTables, YearsBeyondCountingTakeEachDateFromItsJulianDay) {
  for (const char* year : {"2024", "9999999", "10000000", "2024333333333333333"}) {
    SCOPED_TRACE(year);
    Sample sample;
    ASSERT_NO_FATAL_FAILURE(addPlace(sample, {"21", "12", year, "35", "18", "S", "2", "", "E", "0"},
                                     SummerSwitch::none()));
    const YearPlace& place = sample.places[0];
    std::vector<CalendarDate> dates, converted;
    std::string summer = place.summerText;
    DayResult start;
    computeCalendar(place.input.day, place.input.month, place.input.year, start);
    double j = start.julianDate - 0.5;
    computeYearTable(place.input, summer, {}, [&](const YearRow& row) {
      j = j + 1.0;  // the row's whole Julian day
      dates.push_back({row.rowDay, row.rowMonth, row.rowYear});
      converted.push_back(calendarDateOfJulianDay(j));
    }, place.summer);
    ASSERT_FALSE(dates.empty());
    for (std::size_t i = 0; i < dates.size(); ++i) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(dates[i].day), std::bit_cast<std::uint64_t>(converted[i].day)) << i;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(dates[i].month), std::bit_cast<std::uint64_t>(converted[i].month)) << i;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(dates[i].year), std::bit_cast<std::uint64_t>(converted[i].year)) << i;
    }
    Table shared;
    computeYearTables(sample.places, 1, [&](std::size_t, const YearRow& row) { addRow(shared, row); });
    ASSERT_NO_FATAL_FAILURE(expectSameRows(shared, onePlaceTable(place), year));
  }
}

// A latitude's azimuth of any declination is riseAzimuthOf's to the bit,
// both when first found and when kept: every hundredth of the table and
// just beyond it, values a bit off a hundredth, -0 beside 0, and values no
// table holds.
TEST(YearTables, LatitudeAzimuthsAreTheSearchsToTheBit) {
  std::vector<double> declinations;
  for (int n = -3005; n <= 3005; ++n) {
    const double d = n / 100.0;
    declinations.push_back(d);
    declinations.push_back(std::nextafter(d, 40.0));
    declinations.push_back(std::nextafter(d, -40.0));
  }
  for (double d : {-0.0, 0.0, 0.005, -0.005, 45.0, -89.99, 1e-300, -1e-300})
    declinations.push_back(d);
  for (double latitude : {0.0, 33.5, -55.75, 66.0, 89.0, -90.0}) {
    const LatitudeAzimuths azimuths(latitude);
    for (int pass = 0; pass < 2; ++pass) {
      for (double d : declinations) {
        const double expected = riseAzimuthOf(d, latitude);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(azimuths.of(d)), std::bit_cast<std::uint64_t>(expected))
            << "latitude " << latitude << ", declination " << std::hexfloat << d << ", pass " << pass + 1;
      }
    }
  }
}

// More longitudes than the parts keep at once: those let go are made again
// and every table still comes out right, also on threads that hold parts
// while others let them go.
TEST(YearTables, PartsLetGoAndMadeAgainStayRight) {
  std::vector<YearPlace> places;
  std::vector<Table> alone;
  // Every minute of longitude over 20 degrees west, from the year's last
  // days so that each table is short.
  for (int minutes = 0; minutes < 20 * 60; ++minutes) {
    const Typed t{"29", "12", "2024", "60", "", "N", std::to_string(minutes / 60), std::to_string(minutes % 60),
                  "W", "-1"};
    places.push_back({inputOf(t), "", SummerPlan{}});
    alone.push_back(onePlaceTable(places.back()));
  }
  std::vector<Table> shared(places.size());
  computeYearTables(places, 4, [&](std::size_t place, const YearRow& row) { addRow(shared[place], row); });
  for (std::size_t i = 0; i < places.size(); ++i) {
    ASSERT_EQ(shared[i].rows.size(), 3U) << "minute " << i;
    ASSERT_EQ(shared[i].rows, alone[i].rows) << "minute " << i;
  }
}

}  // namespace
}  // namespace sunrise
