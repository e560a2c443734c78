/*
 * Compares text from JsonWriter byte by byte with nlohmann's, going from single values to whole
 * documents. Numbers and strings are tried first on chosen edge cases and then on long random
 * runs, whose fixed seeds make the engines repeat their sequence. For documents, randomValue
 * builds a tree and write walks it, making the calls on JsonWriter in the order a caller must: a
 * key before its value, and an end for each beginning. The reference type keeps members in the
 * order they were added, without which the bytes could not agree.
 */
#include "cli/json_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The writer against nlohmann's dump, which the command line's JSON was
// written with before: the same value must give the same bytes.
namespace sunrise {
namespace {

using Json = nlohmann::ordered_json;

// An indent of -1 puts everything on one line. Text outside ASCII is left as it is, and ill-formed
// UTF-8 becomes U+FFFD; the default handler would throw on it instead.
std::string dumped(const Json& j, int indent = -1) {
  return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// The writer appends to a string owned by the caller, so the string is made first and returned
// once the value is in it.
std::string written(double x) {
  std::string out;
  JsonWriter(out).value(x);
  return out;
}

std::string written(std::string_view text) {
  std::string out;
  JsonWriter(out).value(text);
  return out;
}

TEST(JsonWriter, DoublesAsNlohmannWritesThem) {
  const double tiny = std::numeric_limits<double>::denorm_min();
  // The form changes with the size: 1e14 is written out as 100000000000000.0, but 1e15 as 1e+15;
  // 1e-4 is 0.0001, but 1e-5 is 1e-05. A whole number in the fixed form keeps its \".0\", and zero
  // keeps its sign.
  const double cases[] = {
      0.0, -0.0, 1.0, -1.0, 2.0, 0.1, 0.5, 1.0 / 3.0, 2024.0, 2460310.5, 8765.0, -23.09612540079611,
      // The ends of the fixed-point form.
      1e-5, 9.99999e-5, 1e-4, 1.0000000000000002e-4, 0.00012345, 1e-3,
      1e14, 999999999999999.0, 999999999999999.9, 1e15, 1e15 + 1, 1.5e15, 1e16, 1e16 + 2, 1e17, 1.2345e17,
      123456789012345.0, 1234567890123456.0, 12345678901234567.0, 9007199254740992.0, 9007199254740993.0,
      // Digits where Grisu2 and the shortest conversion part.
      299.09803450706943, 2.5177795440463832e16, 3.8343192976162205e241, -5.9502150500617226e-99,
      // The ends of the type, denormals among them.
      tiny, -tiny, 2 * tiny, std::numeric_limits<double>::min(), std::nextafter(std::numeric_limits<double>::min(), 0.0),
      std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), std::numeric_limits<double>::epsilon(),
      1e-300, 1e300, 1e100, 1e-100, 1e21, 1e22, 1e23, 5e-324, 1.7976931348623157e308,
      std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0), std::nextafter(0.1, 1.0), 0.30000000000000004,
  };
  for (const double x : cases) EXPECT_EQ(written(x), dumped(x)) << x;
  // Not finite: null, as nlohmann writes it.
  for (const double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(written(x), dumped(x));
}

TEST(JsonWriter, IntegersAndLiteralsAsNlohmannWritesThem) {
  // Gives each writing step a new writer and string, so that no state passes from one value to the
  // next.
  const auto one = [](auto write) {
    std::string out;
    JsonWriter writer(out);
    write(writer);
    return out;
  };
  // The smallest int64 has no positive counterpart in its type, so a writer that simply negated it
  // would overflow.
  for (const std::int64_t n : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{9}, std::int64_t{-10}, std::int64_t{99},
                               std::int64_t{100}, std::numeric_limits<std::int64_t>::min(),
                               std::numeric_limits<std::int64_t>::max()})
    EXPECT_EQ(one([&](JsonWriter& w) { w.value(n); }), dumped(n)) << n;
  for (const std::uint64_t n : {std::uint64_t{0}, std::uint64_t{10}, std::numeric_limits<std::uint64_t>::max()})
    EXPECT_EQ(one([&](JsonWriter& w) { w.value(n); }), dumped(n)) << n;
  // The program's fields as they are declared: int16 and size_t.
  EXPECT_EQ(one([](JsonWriter& w) { w.value(std::numeric_limits<std::int16_t>::min()); }), "-32768");
  EXPECT_EQ(one([](JsonWriter& w) { w.value(std::size_t{715}); }), "715");
  EXPECT_EQ(one([](JsonWriter& w) { w.value(true); }), dumped(true));
  EXPECT_EQ(one([](JsonWriter& w) { w.value(false); }), dumped(false));
  EXPECT_EQ(one([](JsonWriter& w) { w.null(); }), dumped(nullptr));
  // An empty optional is written as null, and a filled one as the value it holds.
  EXPECT_EQ(one([](JsonWriter& w) { w.value(std::optional<std::string>()); }), dumped(nullptr));
  EXPECT_EQ(one([](JsonWriter& w) { w.value(std::optional<std::string>("08:59")); }), dumped("08:59"));
}

TEST(JsonWriter, RandomDoublesAsNlohmannWritesThem) {
  std::mt19937_64 random(20240101);
  std::uniform_real_distribution<double> figure(-400.0, 400.0);
  // The ends go past the range of double on purpose: the power can come out as zero or infinity,
  // and both sides must agree on those products too.
  std::uniform_int_distribution<int> power(-330, 310);
  int differing = 0;
  // Stops after ten differences, so that a systematic fault does not fill the log.
  for (int k = 0; k < 300000 && differing < 10; ++k) {
    double x;
    switch (k % 4) {
      case 0:  // any bit pattern
        x = std::bit_cast<double>(random());
        break;
      case 1:  // the program's own sizes of figure
        x = figure(random);
        break;
      case 2:  // any size, around each power of ten
        x = figure(random) * std::pow(10.0, power(random));
        break;
      default:  // whole numbers and halves, and the denormals
        // Shifting right by 12 leaves 52 bits, just the fraction, with sign and exponent zero: a
        // denormal or zero. The halves come from dividing a whole number by 2, as in 7 / 2 = 3.5.
        x = (k % 8 == 3) ? std::round(figure(random) * 1e6) / 2 : std::bit_cast<double>(random() >> 12);
    }
    if (written(x) != dumped(x)) {
      ++differing;
      // The hexadecimal form shows the double exactly, so a failing value can be copied into the
      // fixed cases.
      ADD_FAILURE() << std::hexfloat << x << ": " << written(x) << " against " << dumped(x);
    }
  }
}

TEST(JsonWriter, StringsAsNlohmannWritesThem) {
  // The control characters need an explicit length of 14, since the first is a zero byte.
  // \"a\\xBF\" \"b\" is split because the escape would otherwise take the b as a further digit.
  // Among the ill-formed texts stand two valid ones, U+D7FF and U+10FFFF, the last code points
  // before a forbidden range.
  const std::string cases[] = {
      "",
      "plain",
      "\"quoted\" and \\back\\slashed/",
      std::string("\0\x01\x07\b\t\n\v\f\r\x0e\x1b\x1f\x20\x7f", 14),
      "Восход: 55°45′ N, —, €, 𝄞, \xF0\x9F\x8C\x85",
      // Ill-formed UTF-8: stray continuations, a lead cut short (in the
      // middle and at the end), overlong forms, surrogates, beyond U+10FFFF.
      "\x80", "a\xBF" "b", "\xC0\x80", "\xC1\xBF", "\xC2", "x\xC2", "\xC2x", "\xE2\x82", "\xE2\x82x",
      "\xE0\x80\x80", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xED\x9F\xBF", "\xF0\x8F\xBF\xBF", "\xF0\x9F\x98",
      "\xF0\x9F\x98x", "\xF4\x90\x80\x80", "\xF4\x8F\xBF\xBF", "\xF5\x80", "\xFF\xFE", "\xE2\x82\xAC\x80\xE2",
      "\xC3\xA9\xC3", "\xC3\xC3\xA9", "\xE2\xE2\x82\xAC",
  };
  for (const std::string& text : cases) {
    EXPECT_EQ(written(text), dumped(text)) << testing::PrintToString(text);
    // A member's name is written the same way.
    std::string out;
    JsonWriter(out).beginObject().member(text, 1).endObject();
    EXPECT_EQ(out, dumped(Json::object({{text, 1}}))) << testing::PrintToString(text);
  }
}

TEST(JsonWriter, RandomBytesAsNlohmannWritesThem) {
  // Bytes that matter to the escapes and to UTF-8, and some that do not.
  // The literal's own length, so that the leading zero byte counts.
  using namespace std::string_literals;
  const std::string alphabet = "\x00\x01\x1f\x20\"\\/a\x7f\x80\x8f\x90\x9f\xa0\xbf\xc0\xc1\xc2\xdf\xe0\xe1\xec\xed\xee"
                               "\xef\xf0\xf1\xf3\xf4\xf5\xff"s;
  std::mt19937 random(55);
  // Both ends of the range are included, hence the size less one. A length of 0 gives the empty
  // string.
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1), length(0, 12);
  for (int k = 0; k < 100000; ++k) {
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) text += alphabet[pick(random)];
    // Ends the test at the first difference, unlike the fixed cases, which are all tried.
    ASSERT_EQ(written(text), dumped(text)) << testing::PrintToString(text);
  }
}

// A value written through the writer, as the program writes its own.
void write(JsonWriter& writer, const Json& j) {
  // Goes by the type nlohmann stored, so that the matching overload of value is called. Objects
  // and arrays call this function again for their contents.
  switch (j.type()) {
    case Json::value_t::object:
      writer.beginObject();
      for (const auto& [name, value] : j.items()) {
        writer.key(name);
        write(writer, value);
      }
      writer.endObject();
      break;
    case Json::value_t::array:
      writer.beginArray();
      for (const Json& value : j) write(writer, value);
      writer.endArray();
      break;
    case Json::value_t::string:
      writer.value(j.get_ref<const std::string&>());
      break;
    case Json::value_t::boolean:
      writer.value(j.get<bool>());
      break;
    case Json::value_t::number_integer:
      writer.value(j.get<std::int64_t>());
      break;
    // Kept apart from the signed case, as values above the largest int64 would not survive the
    // conversion.
    case Json::value_t::number_unsigned:
      writer.value(j.get<std::uint64_t>());
      break;
    case Json::value_t::number_float:
      writer.value(j.get<double>());
      break;
    default:
      writer.null();
  }
}

Json randomValue(std::mt19937& random, int depth) {
  // From depth 4 on only kinds 0 to 6 are drawn, which are single values, so the recursion is sure
  // to end.
  const int kind = std::uniform_int_distribution<int>(0, depth < 4 ? 9 : 6)(random);
  switch (kind) {
    case 0:
      return nullptr;
    case 1:
      return random() % 2 == 0;
    case 2:
      // The engine gives 0 to 2^32 - 1, so the result runs from -2^31 to 2^31 - 1.
      return static_cast<std::int64_t>(random()) - (std::int64_t{1} << 31);
    case 3:
      return std::uint64_t{random()} << 32 | random();
    case 4:
      return std::ldexp(static_cast<double>(random()) - 2e9, std::uniform_int_distribution<int>(-60, 60)(random));
    case 5:
      return std::int16_t(-6);
    case 6:
      // About one text in three gets a line break, quotes and a two-byte letter, which mixes
      // escapes with plain UTF-8.
      return std::string("Label") + std::to_string(random() % 40) + (random() % 3 == 0 ? "\n\"\xD0\x92\"" : "");
    case 7:
    case 8: {
      Json object = Json::object();
      // Up to three members; with none the object stays empty. If a name is drawn twice, the later
      // value replaces the earlier, so names in one object do not repeat.
      for (unsigned n = random() % 4; n > 0; --n)
        object["m" + std::to_string(random() % 100)] = randomValue(random, depth + 1);
      return object;
    }
    default: {
      Json array = Json::array();
      for (unsigned n = random() % 4; n > 0; --n) array.push_back(randomValue(random, depth + 1));
      return array;
    }
  }
}

TEST(JsonWriter, ObjectsAndArraysOnOneLineAndIndented) {
  // In nlohmann's braces a list made up only of pairs that begin with a string becomes an object;
  // other lists become arrays.
  const Json fixed = {{"empty", Json::object()},
                      {"none", Json::array()},
                      {"list", {1, -2, 3.5, "four", nullptr, true, Json::object(), Json::array({Json::array()})}},
                      {"nested", {{"a", {{"b", {{"c", false}}}}}}}};
  std::mt19937 random(37);
  std::vector<Json> values = {fixed, Json::object(), Json::array(), 1.0, "top"};
  for (int k = 0; k < 2000; ++k) values.push_back(randomValue(random, 0));
  for (const Json& value : values) {
    // -1 is the one-line form; 0 breaks the lines but does not indent them, so the two must not be
    // treated alike.
    for (const int indent : {-1, 0, 2, 4}) {
      std::string out;
      JsonWriter writer(out, indent);
      write(writer, value);
      ASSERT_EQ(out, dumped(value, indent)) << "indent " << indent;
    }
  }
}

}  // namespace
}  // namespace sunrise
