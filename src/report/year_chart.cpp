#include "report/year_chart.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "common/number_text.h"
#include "input/text_number.h"
#include "report/report_text.h"
#include "solar/event_times.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

// A coordinate with at most two decimals and a full stop, whatever the
// locale.
std::string coordinate(double value) {
  // A NaN or an infinity would make the SVG attribute unreadable, so it is drawn at 0.
  if (!std::isfinite(value)) value = 0.0;
  const double rounded = std::round(value * 100.0) / 100.0;
  char buffer[32];
  // A small negative such as -0.001 rounds to minus zero, which would be written "-0.00"; the
  // comparison turns it into plain zero.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0.0 ? 0.0 : rounded,
                                    std::chars_format::fixed, 2);
  // Two decimals are always written, so stripping zeros stops at the point at the latest: "12.50"
  // becomes "12.5", and "100.00" becomes "100." and then "100".
  std::string text(buffer, result.ptr);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// A time of the row, hours and minutes of zone time, as an hour of the
// chart in [0, 24).
double chartHour(const ClockTime& time) {
  const double t = std::fmod(shownClockHour(time.hour) + time.minute / 60.0, 24.0);
  return t < 0.0 ? t + 24.0 : t;
}

// The chart's bands, back to front: each one is painted over the one
// before, a day's column holding the Sun above the band's altitude.
enum class Band { night, astronomical, nautical, civil, day, polarNight, polarDay };
// Must equal the number of Band's enumerators, as it sizes both the table of looks and the array
// of paths.
constexpr std::size_t kBandCount = 7;

struct BandLook {
  std::string_view id;      // the fill's pattern
  std::string_view colour;  // its ground
  std::string_view ink;     // its texture
  std::string_view texture;  // SVG of the texture on a 8 × 8 tile
  Text name;               // in the legend
};

constexpr std::array<BandLook, kBandCount> kBands{{
    {"night", "#14213d", "#14213d", "", Text::chartNight},
    {"astronomical", "#2f4b8a", "#8fa6d9", "<circle cx='2' cy='2' r='1'/><circle cx='6' cy='6' r='1'/>",
     Text::chartAstronomical},
    {"nautical", "#5b7fc7", "#c9d6f2", "<path d='M0 8L8 0' stroke-width='1.2'/>", Text::chartNautical},
    {"civil", "#a8c6ee", "#eef4fc", "<path d='M0 4H8' stroke-width='1'/>", Text::chartCivil},
    {"day", "#fff5c2", "#fff5c2", "", Text::chartDay},
    {"polarNight", "#05070f", "#7a86a8", "<path d='M0 0L8 8M8 0L0 8' stroke-width='0.8'/>", Text::polarNightWords},
    {"polarDay", "#ffd43b", "#b38600", "<circle cx='4' cy='4' r='1.4'/>", Text::polarDayWords},
}};

constexpr std::size_t at(Band band) { return static_cast<std::size_t>(band); }

constexpr std::string_view kSunriseColour = "#d9480f";
constexpr std::string_view kSunsetColour = "#862e9c";
constexpr std::string_view kSwitchColour = "#e03131";

constexpr std::array<Text, 12> kMonths{Text::january, Text::february, Text::march,     Text::april,
                                       Text::may,     Text::june,     Text::july,      Text::august,
                                       Text::september, Text::october, Text::november, Text::december};

// The plot's scale.
struct Scale {
  ChartFrame frame;
  double dayWidth;

  // The day may also be the number of rows: that gives the right edge of the last day, which the
  // month names and polar runs use as their end.
  double x(std::size_t day) const { return frame.left + static_cast<double>(day) * dayWidth; }
  double centre(std::size_t day) const { return x(day) + dayWidth / 2.0; }
  // The hours run upwards: 24 lies at the top of the frame and 0 at the bottom, while SVG's y
  // grows downwards.
  double y(double hour) const { return frame.top + (24.0 - hour) * frame.height / 24.0; }
};

// One day's piece of a band from hour to hour (from < to), as a path's
// closed rectangle.
void addPiece(std::string& path, const Scale& s, std::size_t day, double from, double to) {
  // Written as a negation so that a NaN bound is dropped along with an empty piece.
  if (!(to > from)) return;
  // Starts at the upper left corner, goes right by a day's width, down to the earlier hour and
  // back left; Z closes the left side.
  path += "M" + coordinate(s.x(day)) + " " + coordinate(s.y(to)) + "h" + coordinate(s.dayWidth) + "V" +
          coordinate(s.y(from)) + "h" + coordinate(-s.dayWidth) + "Z";
}

// The hours of a day with the Sun above the band's altitude, from its rise
// above it to its fall below it; one after midnight goes round the clock.
void addInterval(std::string& path, const Scale& s, std::size_t day, double begin, double end) {
  // A day without a usable time at either end adds nothing to the band.
  if (!std::isfinite(begin) || !std::isfinite(end)) return;
  if (begin <= end) {
    addPiece(path, s, day, begin, end);
  } else {
    // With a rise at 3.0 and a fall at 0.5, past midnight, the column gets 3.0 to 24 and 0 to 0.5.
    // A fall at exactly 0 makes the second piece empty, and addPiece drops it.
    addPiece(path, s, day, begin, 24.0);
    addPiece(path, s, day, 0.0, end);
  }
}

// A twilight band of a day: all day when the Sun stays above its altitude
// the whole night (cosine below -1), nothing when it never rises to it.
void addTwilight(std::string& path, const Scale& s, std::size_t day, double cosine, const ClockTime& begin,
                 const ClockTime& end) {
  if (cosine < -1.0) {
    addPiece(path, s, day, 0.0, 24.0);
  } else if (cosine <= 1.0) {
    addInterval(path, s, day, chartHour(begin), chartHour(end));
  }
}

// A line through the days' points; it breaks at a day without the event
// and where it goes round midnight.
class EventLine {
 public:
  // A step of six hours or more between neighbouring days is taken for a passage through midnight:
  // from 23.9 to 0.1 the difference is 23.8, so a new subpath starts instead of a stroke across
  // the whole plot. The hour is passed beside y because the test is in hours, not pixels.
  void add(double x, double y, double hour) {
    path_ += (open_ && std::abs(hour - last_) < 6.0 ? "L" : "M") + coordinate(x) + " " + coordinate(y);
    open_ = true;
    last_ = hour;
  }
  // Keeps what is drawn so far; only the next point starts afresh with "M".
  void breakOff() { open_ = false; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool open_ = false;
  double last_ = 0.0;
};

// An attribute of an element, its value written as it is (the chart's own
// numbers and names; a text from the user goes through xmlText first).
struct Attribute {
  std::string_view name;
  std::string value;
};

// An empty element, <name a='1' b='2'/>, on a line of its own.
std::string element(std::string_view name, std::initializer_list<Attribute> attributes) {
  std::string out = "<" + std::string(name);
  for (const Attribute& a : attributes) out += " " + std::string(a.name) + "='" + a.value + "'";
  return out + "/>\n";
}

std::string line(double x1, double y1, double x2, double y2, std::initializer_list<Attribute> look,
                 std::string_view className = "") {
  std::string out = "<line";
  if (!className.empty()) out += " class='" + std::string(className) + "'";
  out += " x1='" + coordinate(x1) + "' y1='" + coordinate(y1) + "' x2='" + coordinate(x2) + "' y2='" +
         coordinate(y2) + "'";
  for (const Attribute& a : look) out += " " + std::string(a.name) + "='" + a.value + "'";
  return out + "/>\n";
}

// The content is escaped here, but the attributes are inserted as they are, so the caller must
// pass finished markup.
std::string text(double x, double y, std::string_view content, std::string_view attributes = "") {
  return "<text x='" + coordinate(x) + "' y='" + coordinate(y) + "'" + (attributes.empty() ? "" : " ") +
         std::string(attributes) + ">" + xmlText(content) + "</text>\n";
}

std::string offsetText(double hours, std::string_view sep) {
  return (hours > 0 ? "+" : hours < 0 ? "−" : "") + fill(Text::chartHours, {numberText(std::abs(hours), sep)});
}

std::string patterns() {
  std::string out = "<defs>\n";
  for (const BandLook& b : kBands) {
    // Each tile has an opaque ground, which lets a band hide the ones painted before it.
    // userSpaceOnUse makes the 8 × 8 a size in the drawing's own units instead of fractions of the
    // filled shape.
    out += "<pattern id='" + std::string(b.id) +
           "' width='8' height='8' patternUnits='userSpaceOnUse'><rect width='8' height='8' fill='" +
           std::string(b.colour) + "'/>";
    if (!b.texture.empty())
      out += "<g fill='" + std::string(b.ink) + "' stroke='" + std::string(b.ink) + "'>" + std::string(b.texture) + "</g>";
    out += "</pattern>\n";
  }
  return out + "</defs>\n";
}

// The document's start: the declaration, the root with its size, the
// title for readers and the patterns, the white ground, and the title and
// the place over the plot.
std::string documentStart(double width, double height, const std::string& title, const std::string& place) {
  std::string svg = "<?xml version='1.0' encoding='UTF-8'?>\n";
  svg += "<svg xmlns='http://www.w3.org/2000/svg' width='" + coordinate(width) + "' height='" + coordinate(height) +
         "' viewBox='0 0 " + coordinate(width) + " " + coordinate(height) +
         "' font-family='Liberation Sans, Arial, Helvetica, sans-serif' font-size='12'>\n";
  svg += "<title>" + xmlText(title + ". " + place) + "</title>\n";
  svg += patterns();
  svg += element("rect", {{"width", "100%"}, {"height", "100%"}, {"fill", "#ffffff"}});
  svg += text(width / 2.0, 30.0, title, "text-anchor='middle' font-size='18' font-weight='bold'");
  svg += text(width / 2.0, 52.0, place, "text-anchor='middle' font-size='13'");
  return svg;
}

// Every day's column: its bands, each one path over every day, and its
// points of the sunrise and sunset lines.
struct DayColumns {
  std::array<std::string, kBandCount> bands;
  EventLine sunrise, sunset;
};

DayColumns dayColumns(const std::vector<YearRow>& rows, const Scale& s) {
  DayColumns c;
  auto& bands = c.bands;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const DayResult& r = rows[i].day;
    if (r.kind == DayKind::PolarNight || r.kind == DayKind::PolarDay) {
      addPiece(bands[at(r.kind == DayKind::PolarNight ? Band::polarNight : Band::polarDay)], s, i, 0.0, 24.0);
      c.sunrise.breakOff();
      c.sunset.breakOff();
      continue;
    }
    addPiece(bands[at(Band::night)], s, i, 0.0, 24.0);
    addTwilight(bands[at(Band::astronomical)], s, i, r.astroCosine, r.astroBegin, r.astroEnd);
    addTwilight(bands[at(Band::nautical)], s, i, r.nauticalCosine, r.nauticalBegin, r.nauticalEnd);
    addTwilight(bands[at(Band::civil)], s, i, r.civilCosine, r.civilBegin, r.civilEnd);
    const double rise = chartHour(r.sunrise);
    const double set = chartHour(r.sunset);
    addInterval(bands[at(Band::day)], s, i, rise, set);
    c.sunrise.add(s.centre(i), s.y(rise), rise);
    if (sunDoesNotSet(r.setCosine)) {
      // The first day of a polar day: the formulas' sunset is the
      // meridian, and from there on the Sun stays up.
      addPiece(bands[at(Band::polarDay)], s, i, set, 24.0);
      c.sunset.breakOff();
      continue;
    }
    c.sunset.add(s.centre(i), s.y(set), set);
  }
  return c;
}

// The plot's white ground and the bands over it, back to front.
std::string bandPaths(const ChartFrame& f, const std::array<std::string, kBandCount>& bands) {
  std::string svg = element("rect", {{"id", "plot"},
                                     {"x", coordinate(f.left)},
                                     {"y", coordinate(f.top)},
                                     {"width", coordinate(f.width)},
                                     {"height", coordinate(f.height)},
                                     {"fill", "#ffffff"}});
  for (std::size_t b = 0; b < kBandCount; ++b) {
    if (bands[b].empty()) continue;
    svg += "<path class='band' id='band-" + std::string(kBands[b].id) + "' fill='url(#" + std::string(kBands[b].id) +
           ")' d='" + bands[b] + "'/>\n";
  }
  return svg;
}

// The hours: a line every two, the labels at the left.
std::string hourLines(const Scale& s) {
  const ChartFrame& f = s.frame;
  std::string svg;
  for (int hour = 0; hour <= 24; hour += 2) {
    const double y = s.y(hour);
    svg += line(f.left, y, f.left + f.width, y,
                {{"stroke", "#888888"}, {"stroke-width", "0.5"}, {"stroke-dasharray", "2 3"}}, "hour");
    svg += text(f.left - 8.0, y + 4.0, std::to_string(hour), "text-anchor='end'");
  }
  svg += text(24.0, f.top + f.height / 2.0, sunrise::text(Text::chartZoneTime),
              "text-anchor='middle' transform='rotate(-90 24 " + coordinate(f.top + f.height / 2.0) + ")'");
  return svg;
}

// The months: a line at each first day, the name over its days.
std::string monthLines(const std::vector<YearRow>& rows, const Scale& s) {
  const ChartFrame& f = s.frame;
  const std::size_t days = rows.size();
  std::string svg;
  std::size_t monthStart = 0;
  for (std::size_t i = 1; i <= days; ++i) {
    const bool ends = i == days || rows[i].rowMonth != rows[i - 1].rowMonth;
    if (!ends) continue;
    if (i < days)
      svg += line(s.x(i), f.top, s.x(i), f.top + f.height, {{"stroke", "#555555"}, {"stroke-width", "0.6"}}, "month");
    const double month = rows[monthStart].rowMonth;
    const std::size_t index =
        std::isfinite(month) && month >= 1.0 ? static_cast<std::size_t>(std::fmod(month - 1.0, 12.0)) : 0;
    // A month of a day or two has no room for its name.
    if (static_cast<double>(i - monthStart) * s.dayWidth >= 20.0)
      svg += text((s.x(monthStart) + s.x(i)) / 2.0, f.top + f.height + 16.0, sunrise::text(kMonths[index]), "text-anchor='middle'");
    monthStart = i;
  }
  return svg;
}

// The polar days and nights named over their runs of days.
std::string polarNames(const std::vector<YearRow>& rows, const Scale& s) {
  const ChartFrame& f = s.frame;
  const std::size_t days = rows.size();
  std::string svg;
  for (std::size_t i = 0; i < days;) {
    const DayKind kind = rows[i].day.kind;
    std::size_t end = i + 1;
    while (end < days && rows[end].day.kind == kind) ++end;
    const double runWidth = static_cast<double>(end - i) * s.dayWidth;
    if ((kind == DayKind::PolarNight || kind == DayKind::PolarDay) && runWidth >= 14.0) {
      const double x = (s.x(i) + s.x(end)) / 2.0;
      const double y = f.top + f.height / 2.0;
      // Rotated a quarter turn, the text's base line stands 4 pixels right
      // of the run's middle.
      svg += text(x + 4.0, y, sunrise::text(kind == DayKind::PolarNight ? Text::polarNightWords : Text::polarDayWords),
                  "text-anchor='middle' font-size='13' fill='" +
                      std::string(kind == DayKind::PolarNight ? "#ffffff" : "#000000") + "' transform='rotate(-90 " +
                      coordinate(x + 4.0) + " " + coordinate(y) + ")'");
    }
    i = end;
  }
  return svg;
}

// The sunrise and sunset lines.
std::string eventPaths(const EventLine& sunrise, const EventLine& sunset) {
  std::string svg;
  if (!sunrise.path().empty()) {
    svg += "<path id='sunrise' fill='none' stroke='" + std::string(kSunriseColour) +
           "' stroke-width='2' d='" + sunrise.path() + "'/>\n";
  }
  if (!sunset.path().empty()) {
    svg += "<path id='sunset' fill='none' stroke='" + std::string(kSunsetColour) +
           "' stroke-width='2' stroke-dasharray='6 3' d='" + sunset.path() + "'/>\n";
  }
  return svg;
}

// The days the clock is switched: a dashed line at the first day of the new
// time, with its date and the hours the clock moved.
std::string clockSwitches(const std::vector<YearRow>& rows, const Scale& s, std::string_view sep) {
  const ChartFrame& f = s.frame;
  std::string svg;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const double before = leadingValue(rows[i - 1].summerText);
    const double after = leadingValue(rows[i].summerText);
    if (!(after != before) || !std::isfinite(after - before)) continue;
    const double x = s.x(i);
    svg += line(x, f.top - 4.0, x, f.top + f.height,
                {{"stroke", std::string(kSwitchColour)}, {"stroke-width", "2"}, {"stroke-dasharray", "4 2"}},
                "switch");
    svg += text(x, f.top - 8.0,
                twoDigitText(rows[i].rowDay, sep) + "." + twoDigitText(rows[i].rowMonth, sep) + " " +
                    offsetText(after - before, sep),
                "text-anchor='middle' font-size='11' fill='" + std::string(kSwitchColour) + "'");
  }
  return svg;
}

// The plot's black frame.
std::string plotFrame(const ChartFrame& f) {
  return element("rect", {{"x", coordinate(f.left)},
                          {"y", coordinate(f.top)},
                          {"width", coordinate(f.width)},
                          {"height", coordinate(f.height)},
                          {"fill", "none"},
                          {"stroke", "#000000"},
                          {"stroke-width", "1"}});
}

// The legend under the plot: the bands' swatches, then the lines, and the
// note on where the times come from at the foot.
std::string legend(const ChartFrame& f, double height) {
  const double legendTop = f.top + f.height + 40.0;
  std::string svg;
  for (std::size_t b = 0; b < kBandCount; ++b) {
    const double x = f.left + static_cast<double>(b % 3) * 244.0;
    const double y = legendTop + static_cast<double>(b / 3) * 24.0;
    svg += element("rect", {{"x", coordinate(x)},
                            {"y", coordinate(y)},
                            {"width", "24"},
                            {"height", "14"},
                            {"fill", "url(#" + std::string(kBands[b].id) + ")"},
                            {"stroke", "#000000"},
                            {"stroke-width", "0.6"}});
    svg += text(x + 30.0, y + 11.0, sunrise::text(kBands[b].name));
  }
  const struct {
    Text name;
    std::string_view colour;
    std::string_view dashes;
  } lines[] = {{Text::chartSunrise, kSunriseColour, ""},
               {Text::chartSunset, kSunsetColour, "6 3"},
               {Text::chartClockSwitch, kSwitchColour, "4 2"}};
  for (std::size_t k = 0; k < std::size(lines); ++k) {
    const double x = f.left + static_cast<double>(k) * 244.0;
    const double y = legendTop + 80.0;
    svg += lines[k].dashes.empty()
               ? line(x, y, x + 24.0, y, {{"stroke", std::string(lines[k].colour)}, {"stroke-width", "2"}})
               : line(x, y, x + 24.0, y,
                      {{"stroke", std::string(lines[k].colour)},
                       {"stroke-width", "2"},
                       {"stroke-dasharray", std::string(lines[k].dashes)}});
    svg += text(x + 30.0, y + 4.0, sunrise::text(lines[k].name));
  }
  svg += text(f.left, height - 12.0, sunrise::text(Text::chartFootnote), "font-size='11' fill='#444444'");
  return svg;
}

}  // namespace

// Relies on the report's name ending in ".html": the last five characters are replaced without a
// look at them.
std::string yearChartFileName(const ObserverInput& input, std::string_view decimalSeparator) {
  std::string name = reportFileName(input, decimalSeparator);
  name.replace(name.size() - std::string_view(".html").size(), std::string::npos, ".svg");
  return name;
}

// Goes through the text one UTF-8 character at a time, copying good ones, escaping the markup
// characters and putting U+FFFD for each byte that starts no valid character.
std::string xmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    // Length 0 marks a byte that cannot lead: a continuation byte, 0xC0 and 0xC1 (which could only
    // begin overlong forms), and anything above 0xF4.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                       : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    // The length test must come before the loop, which would otherwise read past the end when the
    // text stops inside a character.
    bool good = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; good && k < length; ++k) good = (byte(k) & 0xC0) == 0x80;
    if (good && length == 3) {
      // No overlong forms, no surrogates, not U+FFFE or U+FFFF.
      const unsigned second = byte(1);
      good = !(lead == 0xE0 && second < 0xA0) && !(lead == 0xED && second >= 0xA0) &&
             !(lead == 0xEF && second == 0xBF && byte(2) >= 0xBE);
    }
    if (good && length == 4) {
      const unsigned second = byte(1);
      // Below 0x90 after 0xF0 the form is overlong; from 0x90 after 0xF4 the character would lie
      // beyond U+10FFFF.
      good = !(lead == 0xF0 && second < 0x90) && !(lead == 0xF4 && second >= 0x90);
    }
    // XML 1.0 admits no control characters below 0x20 but tab, line feed and carriage return, not
    // even as escapes.
    if (good && length == 1 && lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r') good = false;
    if (!good) {
      out += kReplacement;
      // Moves on by a single byte whatever length the lead promised, so a good character after a
      // broken one survives: 0xD0 followed by "A" gives the replacement and then "A".
      ++i;
      continue;
    }
    // The lead byte of a longer character is never one of these five, so such characters are
    // copied whole by the default.
    switch (lead) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

std::string yearChartSvg(const ObserverInput& input, const FieldTexts& fields, const std::vector<YearRow>& rows,
                         std::string_view sep, std::string_view summerChoice) {
  const ChartFrame& f = kChartPlot;
  const double width = f.left + f.width + 40.0;
  const double height = f.top + f.height + 170.0;
  const std::size_t days = rows.size();
  const Scale s{f, days > 0 ? f.width / static_cast<double>(days) : f.width};

  const auto value = [&](const std::string& t) { return numberText(leadingValue(t), sep); };
  const std::string start = numberText(input.day) + "." + numberText(input.month) + "." + numberText(input.year, sep);
  const std::string title = fill(Text::chartTitle, {start});
  const std::string place =
      fill(Text::chartPlace, {value(fields.latitudeDegrees), value(fields.latitudeMinutes),
                              input.latitude < 0.0 ? "S" : "N", value(fields.longitudeDegrees),
                              value(fields.longitudeMinutes), input.longitude < 0.0 ? "W" : "E",
                              numberText(input.zone), summerChoice});

  const DayColumns columns = dayColumns(rows, s);
  return documentStart(width, height, title, place) + bandPaths(f, columns.bands) + hourLines(s) +
         monthLines(rows, s) + polarNames(rows, s) + eventPaths(columns.sunrise, columns.sunset) +
         clockSwitches(rows, s, sep) + plotFrame(f) + legend(f, height) + "</svg>\n";
}

}  // namespace sunrise
