#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// JSON text written straight into one string, member after member, in the
// very bytes that nlohmann::json's dump gives for the same value (with
// error_handler_t::replace and no ASCII escapes): its string escapes, its
// numbers, its spacing, on one line or indented. A batch writes thousands
// of objects a second; building each as a tree first cost most of a
// line's time.
namespace sunrise {

class JsonWriter {
 public:
  // Appends to out. indent < 0: all on one line, no spaces; otherwise
  // each member or element on a line of its own, indent spaces a level.
  explicit JsonWriter(std::string& out, int indent = -1);

  JsonWriter& beginObject();
  JsonWriter& endObject();
  JsonWriter& beginArray();
  JsonWriter& endArray();

  // The next member's name, in an object; its value follows.
  JsonWriter& key(std::string_view name);

  JsonWriter& null();
  JsonWriter& value(bool b);
  JsonWriter& value(double x);  // not finite: null
  JsonWriter& value(std::int64_t n);
  JsonWriter& value(std::uint64_t n);
  JsonWriter& value(std::string_view text);
  JsonWriter& value(const char* text) { return value(std::string_view(text)); }
  JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
  JsonWriter& value(const std::optional<std::string>& text) { return text ? value(*text) : null(); }
  // Every other integer type as nlohmann stores it: signed or unsigned.
  template <typename Integer>
    requires(std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>)
  JsonWriter& value(Integer n) {
    if constexpr (std::is_signed_v<Integer>)
      return value(static_cast<std::int64_t>(n));
    else
      return value(static_cast<std::uint64_t>(n));
  }

  // key(name) and value(v) in one.
  template <typename Value>
  JsonWriter& member(std::string_view name, const Value& v) {
    key(name);
    return value(v);
  }

 private:
  // Before a value or a member's name: the comma and the line break that
  // separate it from the one before.
  void startItem();
  void newLine(std::size_t depth);
  void endContainer(char close);

  // Objects and arrays open at once, at most (the program's own go four
  // deep); more throw std::length_error.
  static constexpr std::size_t kMostDepth = 32;

  std::string& out_;
  int indent_;
  bool afterKey_ = false;
  std::size_t depth_ = 0;
  // For each open object or array, whether it has anything in it yet.
  std::array<bool, kMostDepth> filled_{};
};

// The text of a string value as nlohmann writes it between its quotes:
// ", \ and the control characters escaped (\b \t \n \f \r, the others as
// \u00XX), other characters as they are, and each ill-formed UTF-8
// sequence (as far as it goes well formed) as U+FFFD.
void appendJsonEscaped(std::string& out, std::string_view text);

// A finite double as nlohmann writes it: the digits of its Grisu2
// conversion, which read back to the same bits (and are one digit longer
// than the shortest such, or differ in the last, for about one double in
// a thousand: std::to_chars would not give the same text); fixed-point
// from 0.0001 to below 1e15, with ".0" on a whole number; otherwise as
// 1e+15, 1.5e-05 or -5e-324.
void appendJsonDouble(std::string& out, double x);

}  // namespace sunrise
