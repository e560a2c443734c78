/*
 * Reads a tab-separated list of places and finds places in it by name. Loading passes the file's
 * text to the parser, which checks it line by line and gives up the whole list at the first bad
 * line, with a reason for the user. Each place's two names are folded once into search keys, and
 * typed names are folded the same way before they are compared. Choosing a place tries fitting
 * names first and similar spellings only when none fit. Results are pointers into the stored list
 * and must not outlive it.
 */
#include "places/place_search.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

#include "common/file_error_reason.h"
#include "common/utf8_character.h"
#include "common/utf8_path.h"
#include "texts/texts.h"

namespace sunrise::places {

namespace {

#include "places/latin_letters.inc"

// Columns of a line. LineReader::place uses them by position, and badField takes their names from
// the header in the same order.
constexpr std::size_t kPlaceFields = 13;

// The code point in small letters, for the Cyrillic and Greek letters that
// have a capital; U+0451 (yo) and the other Cyrillic letters with marks that
// Russian readers type without them stay as they are here.
char32_t smallLetter(char32_t c) {
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;  // Cyrillic capitals U+0410 to U+042F
  // U+0401 becomes U+0451 here, which foldedName then turns into U+0435.
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  // The other Cyrillic capitals stand before their small letters.
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) return c | 1;
  if (c == 0x4C0) return 0x4CF;
  // In this block the odd code is the capital, so the small letter is the next one; elsewhere in
  // the paired ranges the capital is even.
  if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) != 0 ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  return c;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+0435 gives the bytes D0 B5: its top five bits go into the first byte, its low six into the
    // second.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The letters and digits of names; everything else between them parts
// words. Marks that combine with a letter belong to it and are dropped.
bool isCombiningMark(char32_t c) { return c >= 0x300 && c <= 0x36F; }
bool partsWords(char32_t c) {
  if (c < 0x80) return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
  // General punctuation (dashes, quotes, spaces), the no-break space, the
  // modifier letters used as apostrophes, the Latin-1 signs.
  return (c >= 0x2000 && c <= 0x206F) || (c >= 0xA0 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || c == 0x2BC ||
         c == 0x2BB || c == 0x2B9 || c == 0x2BF || c == 0x2BE || c == 0x3000;
}

// Code points of a UTF-8 text, malformed bytes left out.
std::u32string codePoints(std::string_view text) {
  std::u32string out;
  while (!text.empty()) {
    if (const auto c = decodeUtf8(text)) {
      out.push_back(c->code);
      text.remove_prefix(c->length);
    } else {
      text.remove_prefix(1);
    }
  }
  return out;
}

// Edit distance of two texts in code points, a swap of two neighbours
// counting as one edit; stops early, giving bound + 1, once every way is
// longer than bound.
std::size_t editDistance(std::u32string_view a, std::u32string_view b, std::size_t bound) {
  const std::size_t n = a.size(), m = b.size();
  // Each edit changes the length by one at most, so a greater difference in length already rules
  // the pair out.
  if ((n > m ? n - m : m - n) > bound) return bound + 1;
  // Three rows of the table: before is row i - 2, previous row i - 1 and current row i. The row
  // before last is needed only for swaps.
  std::vector<std::size_t> before(m + 1), previous(m + 1), current(m + 1);
  for (std::size_t j = 0; j <= m; ++j) previous[j] = j;
  for (std::size_t i = 1; i <= n; ++i) {
    current[0] = i;
    std::size_t rowBest = current[0];
    for (std::size_t j = 1; j <= m; ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
      // Two neighbours in reversed order cost one edit on top of the texts before both: "omks" and
      // "omsk" are 1 apart, not 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        current[j] = std::min(current[j], before[j - 2] + 1);
      rowBest = std::min(rowBest, current[j]);
    }
    // No later row can come back within the bound. A swap reaches past this row, but costs one
    // edit itself, and the row before it holds nothing below bound.
    if (rowBest > bound) return bound + 1;
    // The two swaps move each row back by one and leave the oldest as storage for the next
    // current, whose cells are all overwritten.
    std::swap(before, previous);
    std::swap(previous, current);
  }
  // The last finished row is in previous after the swaps. The result may exceed bound + 1, so
  // callers should only test it against bound.
  return previous[m];
}

// How many edits a misspelt name of that many letters may have.
std::size_t editsAllowed(std::size_t letters) { return letters <= 4 ? 1 : letters <= 8 ? 2 : 3; }

// The reading of one line of the data file.
class LineReader {
 public:
  // Keeps a view of the line and a reference to the path, so both must outlive the reader; parse
  // makes a new one for each line.
  LineReader(std::string_view line, std::size_t number, const std::string& path)
      : line_(line), number_(number), path_(path) {}

  std::optional<Place> place(std::string& reason) const;

 private:
  std::string refusal(std::string_view why) const {
    return fill(Text::placesBadLine, {path_, std::to_string(number_), why});
  }
  std::string badField(std::size_t field) const;

  std::string_view line_;
  std::size_t number_;
  const std::string& path_;
};

// A text field: well-formed UTF-8 without control characters.
bool isText(std::string_view field) {
  // An empty field passes; place() decides which fields may be empty.
  while (!field.empty()) {
    const auto c = decodeUtf8(field);
    if (!c || c->code < 0x20 || c->code == 0x7F || (c->code >= 0x80 && c->code < 0xA0)) return false;
    field.remove_prefix(c->length);
  }
  return true;
}

bool isZoneName(std::string_view field) {
  // Checks the length and characters only, not whether such a zone exists. An empty name passes
  // here and is judged in place() together with the nautical flag.
  if (field.size() > 64) return false;
  return std::all_of(field.begin(), field.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '_' ||
           c == '-' || c == '+';
  });
}

template <typename Number>
bool readNumber(std::string_view field, Number& value) {
  // The number must fill the field: "12x" stops early and is refused, as are blanks and values
  // outside the type's range. For doubles from_chars also accepts "inf" and "nan", which place()
  // has to rule out.
  if (field.empty() || field.front() == '+') return false;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  return error == std::errc() && stop == end;
}

std::string LineReader::badField(std::size_t field) const {
  std::string_view names = kPlacesHeader;
  // Skips one header name per preceding column. Fields count from 0 here and from 1 in the
  // message, so field 4 is reported as 5 with the fifth name.
  for (std::size_t i = 0; i < field; ++i) names.remove_prefix(names.find('\t') + 1);
  return refusal(fill(Text::placesLineBadField, {std::to_string(field + 1), names.substr(0, names.find('\t'))}));
}

// Checks the line from the outside in: length, number of fields, encoding, then each field's
// value. On the first failure reason is set and nothing is returned; on success reason is left as
// it was.
std::optional<Place> LineReader::place(std::string& reason) const {
  if (line_.size() > kLongestPlaceLine) {
    reason = refusal(fill(Text::placesLineTooLong, {std::to_string(kLongestPlaceLine)}));
    return std::nullopt;
  }
  std::array<std::string_view, kPlaceFields> fields;
  std::size_t count = 0;
  // Counting goes on past the last expected field so that the message can give the real number,
  // while the array takes only the first thirteen.
  for (std::string_view rest = line_;; ++count) {
    const std::size_t tab = rest.find('\t');
    if (count < kPlaceFields) fields[count] = rest.substr(0, tab);
    if (tab == std::string_view::npos) break;
    rest.remove_prefix(tab + 1);
  }
  // The loop leaves count at the number of tabs; 12 tabs part 13 fields.
  ++count;
  if (count != kPlaceFields) {
    reason = refusal(fill(Text::placesLineFieldCount, {std::to_string(count), std::to_string(kPlaceFields)}));
    return std::nullopt;
  }
  // Only the six name fields need this check; the remaining ones must pass narrower checks below.
  for (const std::size_t i : {0U, 1U, 2U, 3U, 4U, 5U})
    if (!isText(fields[i])) {
      reason = refusal(text(Text::placesLineNotUtf8));
      return std::nullopt;
    }
  Place place;
  const auto fail = [&](std::size_t field) {
    reason = badField(field);
    return std::nullopt;
  };
  if (fields[0].empty()) return fail(0);
  place.name = fields[0];
  // An empty Latin name, region or English country takes the local form, so the English texts and
  // the second search key are never blank for a named place.
  place.latinName = fields[1].empty() ? place.name : std::string(fields[1]);
  place.region = fields[2];
  place.latinRegion = fields[3].empty() ? place.region : std::string(fields[3]);
  if (fields[4].empty()) return fail(4);
  place.country = fields[4];
  place.englishCountry = fields[5].empty() ? place.country : std::string(fields[5]);
  if (fields[6].size() != 2 ||
      !std::all_of(fields[6].begin(), fields[6].end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
    return fail(6);
  place.countryCode = fields[6];
  // The finiteness test is needed for NaN, for which the comparison with 90 is false.
  if (!readNumber(fields[7], place.latitude) || !std::isfinite(place.latitude) || std::fabs(place.latitude) > 90)
    return fail(7);
  if (!readNumber(fields[8], place.longitude) || !std::isfinite(place.longitude) || std::fabs(place.longitude) > 180)
    return fail(8);
  if (!isZoneName(fields[9])) return fail(9);
  place.timeZone = fields[9];
  // Minutes from UTC, at most 15 hours either way: -900 to 900.
  if (!readNumber(fields[10], place.zoneMinutes) || place.zoneMinutes < -15 * 60 || place.zoneMinutes > 15 * 60)
    return fail(10);
  if (fields[11] != "0" && fields[11] != "1") return fail(11);
  place.nauticalZone = fields[11] == "1";
  // Only a place with a nautical zone may go without a time-zone name.
  if (place.timeZone.empty() && !place.nauticalZone) return fail(9);
  if (!readNumber(fields[12], place.population)) return fail(12);
  return place;
}

// The whole file, or nothing with the reason; no more than the largest
// list of places and one byte.
std::optional<std::string> fileText(const std::string& path, std::string& reason) {
  // Cleared so that an error left by an earlier call is not reported as the cause; if the library
  // sets none, a general code stands in.
  errno = 0;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(openFile(path, "rb"), std::fclose);
  if (!file) {
    const std::error_code error(errno != 0 ? errno : ENOENT, std::generic_category());
    reason = fill(Text::fileNotOpened, {path, fileErrorReason(error)});
    return std::nullopt;
  }
  std::string content;
  char buffer[1 << 16];
  // Stops soon after the limit is passed, so an oversized file is detected without being loaded
  // whole. A short read means the end or an error, which ferror tells apart below.
  while (content.size() <= kLargestPlacesFile) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    content.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file.get()) != 0) {
    const std::error_code error(errno != 0 ? errno : EIO, std::generic_category());
    reason = fill(Text::placesReadFailed, {path, fileErrorReason(error)});
    return std::nullopt;
  }
  if (content.size() > kLargestPlacesFile) {
    // The shift by 20 turns bytes into whole mebibytes for the message.
    reason = fill(Text::placesTooLarge, {path, std::to_string(kLargestPlacesFile >> 20)});
    return std::nullopt;
  }
  return content;
}

}  // namespace

// Brings a name to the form used for comparing: small letters, accents resolved through the
// tables, words parted by single spaces. " Saint-Denis!" becomes "saint denis". Stored and typed
// names must both pass through here, or they will not match.
std::string foldedName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  bool gap = false;  // words are parted here
  while (!name.empty()) {
    const auto c = decodeUtf8(name);
    if (!c) {
      name.remove_prefix(1);
      continue;
    }
    name.remove_prefix(c->length);
    // Dropped without setting gap, so a letter followed by a combining accent does not split its
    // word.
    if (isCombiningMark(c->code)) continue;
    if (partsWords(c->code)) {
      gap = true;
      continue;
    }
    // The space is written only when another letter follows, so the result has none at either end
    // and none doubled; fits relies on the space as the start of a word.
    if (gap && !out.empty()) out += ' ';
    gap = false;
    char32_t code = c->code;
    if (code >= 'A' && code <= 'Z') code += 'a' - 'A';
    std::string_view plain;
    // The tables are indexed from the first code of their range. An empty entry leaves the letter
    // to smallLetter below.
    if (code >= 0xC0 && code <= 0x24F) plain = kLatinFromC0[code - 0xC0];
    if (code >= 0x1E00 && code <= 0x1EFF) plain = kLatinFrom1E00[code - 0x1E00];
    if (!plain.empty()) {
      out += plain;
      continue;
    }
    code = smallLetter(code);
    // Has to follow smallLetter, so that the capital U+0401 has already become U+0451.
    if (code == 0x451) code = 0x435;  // yo (U+0451) as ye (U+0435)
    appendUtf8(out, code);
  }
  return out;
}

PlaceSearch::PlaceSearch(std::vector<Place> places) : places_(std::move(places)) {
  // keys_[i] belongs to places_[i]; the searches use one index for both, so neither may be
  // reordered alone.
  keys_.reserve(places_.size());
  for (const Place& place : places_) keys_.push_back({foldedName(place.name), foldedName(place.latinName)});
}

std::optional<PlaceSearch> PlaceSearch::load(const std::string& path, std::string& reason) {
  const std::optional<std::string> content = fileText(path, reason);
  if (!content) return std::nullopt;
  return parse(*content, path, reason);
}

std::optional<PlaceSearch> PlaceSearch::parse(std::string_view content, const std::string& path, std::string& reason) {
  if (content.size() > kLargestPlacesFile) {
    reason = fill(Text::placesTooLarge, {path, std::to_string(kLargestPlacesFile >> 20)});
    return std::nullopt;
  }
  std::string_view rest = content;
  const std::size_t firstEnd = rest.find('\n');
  // The header must match exactly; this tells a list of places from some other file.
  if (firstEnd == std::string_view::npos || rest.substr(0, firstEnd) != kPlacesHeader) {
    reason = fill(Text::placesNotList, {path});
    return std::nullopt;
  }
  rest.remove_prefix(firstEnd + 1);
  std::vector<Place> places;
  for (std::size_t number = 2; !rest.empty(); ++number) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    const LineReader reader(line, number, path);
    // A last line without a line feed is refused even if its fields look whole: a population of
    // 123456 cut to 123 would still read as a number. An overlong one goes on to the reader, which
    // reports its length.
    if (end == std::string_view::npos && line.size() <= kLongestPlaceLine) {
      reason = fill(Text::placesBadLine, {path, std::to_string(number), text(Text::placesLineCutShort)});
      return std::nullopt;
    }
    std::optional<Place> place = reader.place(reason);
    if (!place) return std::nullopt;
    places.push_back(std::move(*place));
    // end is a real position here, because a line without a line feed has already been refused
    // above.
    rest.remove_prefix(end + 1);
  }
  if (places.empty()) {
    reason = fill(Text::placesEmpty, {path});
    return std::nullopt;
  }
  reason.clear();
  return PlaceSearch(std::move(places));
}

// True when the folded text starts a word in either name: "york" fits "new york", "ork" does not.
// The last typed word may be incomplete. An empty text fits every place.
bool PlaceSearch::fits(std::size_t i, std::string_view folded) const {
  for (const std::string_view key : {std::string_view(keys_[i].name), std::string_view(keys_[i].latin)}) {
    for (std::size_t at = key.find(folded); at != std::string_view::npos; at = key.find(folded, at + 1))
      if (at == 0 || key[at - 1] == ' ') return true;
  }
  return false;
}

bool PlaceSearch::isExactName(const Place& place, std::string_view typed) {
  const std::string folded = foldedName(typed);
  return folded == foldedName(place.name) || folded == foldedName(place.latinName);
}

std::vector<const Place*> PlaceSearch::find(std::string_view typed, std::size_t limit) const {
  const std::string folded = foldedName(typed);
  // Exact names first, then the larger places, then in the list's order.
  struct Found {
    bool exact;
    std::uint32_t population;
    std::size_t index;
    // The index settles ties, since partial_sort does not keep equal elements in order.
    bool operator<(const Found& other) const {
      if (exact != other.exact) return exact;
      if (population != other.population) return population > other.population;
      return index < other.index;
    }
  };
  std::vector<Found> found;
  for (std::size_t i = 0; i < places_.size(); ++i) {
    if (!fits(i, folded)) continue;
    found.push_back({folded == keys_[i].name || folded == keys_[i].latin, places_[i].population, i});
  }
  // Clamped because partial_sort must not be given a middle beyond the end.
  const std::size_t kept = std::min(limit, found.size());
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end());
  std::vector<const Place*> places;
  places.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) places.push_back(&places_[found[i].index]);
  return places;
}

std::vector<const Place*> PlaceSearch::spelledAlike(std::string_view typed, std::size_t limit) const {
  // Compares code points, not bytes: a Cyrillic letter takes two bytes in UTF-8, and one wrong
  // letter could count as two edits.
  const std::u32string folded = codePoints(foldedName(typed));
  if (folded.empty()) return {};
  // Four letters allow one edit, five to eight allow two, longer names three; spaces between words
  // count as letters.
  const std::size_t bound = editsAllowed(folded.size());
  struct Near {
    std::size_t distance;
    std::uint32_t population;
    std::size_t index;
    bool operator<(const Near& other) const {
      if (distance != other.distance) return distance < other.distance;
      if (population != other.population) return population > other.population;
      return index < other.index;
    }
  };
  std::vector<Near> found;
  for (std::size_t i = 0; i < places_.size(); ++i) {
    // Stands for "not similar" until one of the two names comes within the bound.
    std::size_t best = bound + 1;
    for (const std::string* key : {&keys_[i].name, &keys_[i].latin}) {
      // For "vladv" the whole of "vladivostok" is too long, but its first five letters, "vladi",
      // are one edit away, so the place is found.
      const std::u32string name = codePoints(*key);
      best = std::min(best, editDistance(folded, name, bound));
      // A name typed in part, with a slip in what was typed.
      if (folded.size() >= 5 && name.size() > folded.size())
        best = std::min(best, editDistance(folded, std::u32string_view(name).substr(0, folded.size()), bound));
    }
    if (best <= bound) found.push_back({best, places_[i].population, i});
  }
  const std::size_t kept = std::min(limit, found.size());
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end());
  std::vector<const Place*> places;
  for (std::size_t i = 0; i < kept; ++i) places.push_back(&places_[found[i].index]);
  return places;
}

// Settles a given "name" or "name, country" on one place, or says why it cannot: the country is
// unknown, several places fit, or none does. Limit cuts only the candidates offered, not the
// search.
PlaceChoice PlaceSearch::choose(std::string_view given, std::size_t limit) const {
  PlaceChoice choice;
  std::string_view name = given;
  std::string country;
  // The last comma parts off the country, so the name may contain commas itself. "Springfield, US"
  // looks for "us" among the folded codes and country names; a trailing comma with nothing after
  // it sets no country.
  if (const std::size_t comma = given.rfind(','); comma != std::string_view::npos) {
    name = given.substr(0, comma);
    country = foldedName(given.substr(comma + 1));
  }
  // Must come before the search, as an empty name would fit every place.
  if (foldedName(name).empty()) return choice;
  const auto inCountry = [&](const Place& place) {
    return country.empty() || foldedName(place.countryCode) == country || foldedName(place.country) == country ||
           foldedName(place.englishCountry) == country;
  };
  if (!country.empty() && std::none_of(places_.begin(), places_.end(), inCountry)) {
    choice.outcome = PlaceChoice::Outcome::unknownCountry;
    return choice;
  }
  // Asks for all fits, because a limit applied before the country filter could drop the very
  // places wanted. Erasing keeps the order, so the best fit stays in front.
  std::vector<const Place*> fitting = find(name, places_.size());
  std::erase_if(fitting, [&](const Place* place) { return !inCountry(*place); });
  choice.fitting = fitting.size();
  // The exact names come first, the largest of them first of all.
  if (fitting.size() == 1 || (!fitting.empty() && isExactName(*fitting.front(), name))) {
    // A single fit is enough even for a partly typed name. Among several, an exact name in front
    // wins, so of places with the same name the most populous is taken without asking.
    choice.outcome = PlaceChoice::Outcome::found;
    choice.place = fitting.front();
    return choice;
  }
  if (!fitting.empty()) {
    // Candidates are cut to limit, while choice.fitting keeps the full count from before the cut.
    choice.outcome = PlaceChoice::Outcome::ambiguous;
    fitting.resize(std::min(limit, fitting.size()));
    choice.candidates = std::move(fitting);
    return choice;
  }
  // Similar names are only offered as candidates; the outcome stays unknown and no place is set,
  // even when just one is similar.
  choice.outcome = PlaceChoice::Outcome::unknown;
  std::vector<const Place*> similar = spelledAlike(name, places_.size());
  std::erase_if(similar, [&](const Place* place) { return !inCountry(*place); });
  similar.resize(std::min(limit, similar.size()));
  choice.candidates = std::move(similar);
  return choice;
}

}  // namespace sunrise::places
