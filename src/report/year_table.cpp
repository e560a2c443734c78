#include "report/year_table.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "common/constants.h"
#include "common/numeric.h"
#include "report/summer_offset.h"
#include "solar/calendar.h"
#include "solar/daily.h"

namespace sunrise {

CalendarDate calendarDateOfJulianDay(double j) {
  const double z = floor(j);
  const double alpha = floor((z - 1867216.25) / 36524.25);
  const double a = ((z + 1.0) + alpha) - floor(alpha / 4.0);
  const double b = a + 1524.0;
  const double c = floor((b - 122.1) / 365.25);
  const double d = floor(365.25 * c);
  const double e = floor((b - d) / 30.6001);
  CalendarDate date;
  date.day = floor((b - d) - floor(30.6001 * e));
  date.month = e < 14.0 ? e - 1.0 : e - 13.0;
  date.year = date.month > 2.0 ? c - 4716.0 : c - 4715.0;
  return date;
}

namespace {

// A date as whole numbers, as the year table's loop counts it on: held
// in integer registers, it stays there across the calls of the loop.
struct WholeDate {
  int day = 0;
  int month = 0;
  std::int64_t year = 0;
};

// The date after the given one.
[[gnu::always_inline]] inline WholeDate nextWholeDate(const WholeDate& date) {
  const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
  static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int length = kLengths[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
  if (date.day < length) return {date.day + 1, date.month, date.year};
  if (date.month < 12) return {1, date.month + 1, date.year};
  return {1, 1, date.year + 1};
}

}  // namespace

CalendarDate nextCalendarDate(const CalendarDate& date) {
  const WholeDate next =
      nextWholeDate({static_cast<int>(date.day), static_cast<int>(date.month), static_cast<std::int64_t>(date.year)});
  return {static_cast<double>(next.day), static_cast<double>(next.month), static_cast<double>(next.year)};
}

bool wholeDatesCountOn(const CalendarDate& date) {
  return date.month >= 1.0 && date.month <= 12.0 && date.day >= 1.0 && date.day <= 31.0 &&
         std::fabs(date.year) < 1e7;
}

int weekdayOfJulianDay(double j) {
  // A whole day count, as every row's is, by integers; anything else as
  // the remainder of the division.
  constexpr double kWhole = 9007199254740992.0;  // 2^53
  if (j >= 0.0 && j < kWhole && j == floor(j)) return static_cast<int>(static_cast<std::int64_t>(j + 1.0) % 7);
  return static_cast<int>(std::fmod(j + 1.0, 7.0));
}

void switchSummerTime(const CalendarDate& date, int weekday, std::string& summerText) {
  if (date.day > 25.0 && weekday == 0) {
    if (date.month == 3.0) summerText = "1";
    if (date.month == 10.0) summerText = "0";
  }
}

void computeYearTable(const ObserverInput& input, std::string& summerText,
                      const std::function<void()>& beforeEachDay,
                      const std::function<void(const YearRow&)>& onRow, const SummerPlan& summer) {
  DayResult start;
  computeCalendar(input.day, input.month, input.year, start);
  const int firstDay = start.dayOfYear;
  const int lastDay = start.leapTerm == 1 ? 366 : 365;

  const LatitudeTrig latitude = latitudeTrig(input.latitude);

  // The rows are computed kDaysAtOnce at a time, each step for all of them
  // (assembleDays), then handed on one by one. Every field a row of the
  // table has is written for each of its days, so the rows start fresh
  // once and are reused.
  std::array<YearRow, kDaysAtOnce> rows;
  std::array<DayResult*, kDaysAtOnce> days{};
  for (std::size_t i = 0; i < kDaysAtOnce; ++i) days[i] = &rows[i].day;
  std::array<double, kDaysAtOnce> offsets{};
  // The summer field's number of changes when each row's text was copied.
  std::array<unsigned, kDaysAtOnce> textChanges;
  textChanges.fill(~0u);

  double j = start.julianDate - 0.5;
  // The last row's date, and whether the rows count it on.
  WholeDate date;
  bool counted = false;
  // The summer-time field as the rows so far have left it, and the number
  // of its changes when summerText was last set.
  SummerField field(summerText);
  unsigned shownChanges = 0;
  // Each row's declination for tomorrow is the next row's for today.
  DeclinationCarry carry;
  bool lastRow = false;
  for (int n = firstDay; n <= lastDay && !lastRow;) {
    // The dates and offsets of the next rows, up to the table's last.
    std::size_t count = 0;
    for (; count < kDaysAtOnce && n <= lastDay && !lastRow; ++count, ++n) {
      j = j + 1.0;
      YearRow& row = rows[count];
      row.day.dayOfYear = static_cast<std::int16_t>(n);
      row.day.epochDay = (j - 1.0) - kJ2000;
      row.day.epochDayNext = j - kJ2000;
      // The first row's date from its Julian day, each later one counted on
      // (or converted too, where whole numbers cannot count).
      double day = 0.0, month = 0.0, year = 0.0;
      if (n == firstDay || !counted) {
        const CalendarDate converted = calendarDateOfJulianDay(j);
        if (n == firstDay) counted = wholeDatesCountOn(converted);
        if (counted)
          date = {static_cast<int>(converted.day), static_cast<int>(converted.month),
                  static_cast<std::int64_t>(converted.year)};
        day = converted.day;
        month = converted.month;
        year = converted.year;
      } else {
        date = nextWholeDate(date);
        day = date.day;
        month = date.month;
        year = static_cast<double>(date.year);
      }
      row.rowDay = day;
      row.rowMonth = month;
      row.rowYear = year;
      offsets[count] = rowOffset(input, summer, j, day, month, year, field);
      if (textChanges[count] != field.changes()) {
        row.summerText = field.text();
        textChanges[count] = field.changes();
      }
      // The leap term counts every fourth year as leap, 1900 and 2100 among
      // them, while the calendar does not; a table of such a year ends with
      // its 31 December all the same.
      lastRow = day == 31.0 && month == 12.0 && year == input.year;
    }

    assembleDays(input, latitude, kYearTableRules, std::span(days.data(), count), std::span(offsets.data(), count),
                 carry);

    for (std::size_t i = 0; i < count; ++i) {
      if (beforeEachDay) beforeEachDay();
      const YearRow& row = rows[i];
      if (textChanges[i] != shownChanges) {
        summerText = row.summerText;
        shownChanges = textChanges[i];
      }
      if (onRow) onRow(row);
    }
  }
}

YearTable::YearTable(const ObserverInput& input, std::string summerText, const SummerPlan& summer)
    : summerText_(summerText) {
  rows_.reserve(366);
  computeYearTable(input, summerText, {}, [this](const YearRow& row) { rows_.push_back(row); }, summer);
}

const YearRow* YearTable::next() {
  if (complete()) return nullptr;
  const YearRow& row = rows_[next_++];
  summerText_ = row.summerText;
  return &row;
}

}  // namespace sunrise
