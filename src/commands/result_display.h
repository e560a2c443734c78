#pragma once

#include <string>
#include <string_view>

#include "solar/day_result.h"
#include "commands/result_window.h"
#include "texts/texts.h"

// The sentences and pictures with which the Compute command shows a day.
namespace sunrise {

// The sentence with the clock time in its place: the hour, and the minute
// with two digits ("Sunrise 8:05" in English). The
// hour has as many digits as it needs.
std::string clockText(Text sentence, double hour, double minute, std::string_view decimalSeparator);

// Writes the labels and switches the pictures for a computed day, in the
// window's order: the Julian date, then either the polar text (clearing
// every other label) or the durations, the day length, culmination,
// sunrise, sunset, declination, azimuth and the twilight times, then the
// all-night and summer/winter texts, each later write replacing an earlier
// one. latitudeSide is the text of the latitude-name field as typed, shown
// before the azimuth; southern says the input read it as the south, and
// then the azimuth is reckoned from the south. A clock hour of 24 is shown
// as 0. Labels that the day does not
// write keep their text, pictures not switched keep their state.
void showDayResult(const DayResult& result, std::string_view latitudeSide, bool southern,
                   std::string_view decimalSeparator, ResultWindow& window);

}  // namespace sunrise
