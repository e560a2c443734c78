#pragma once

#include <array>
#include <string_view>

#include "texts/texts.h"

// The two tables of the catalogue, indexed by Text.
namespace sunrise::texts {

using Table = std::array<std::string_view, kTextCount>;

struct Entry {
  Text key;
  std::string_view text;
};

// The table of entries written in the keys' order; a missing, doubled or
// misplaced key fails the build.
consteval Table tableOf(const std::array<Entry, kTextCount>& entries) {
  Table table{};
  for (std::size_t i = 0; i < kTextCount; ++i) {
    if (static_cast<std::size_t>(entries[i].key) != i) throw "the entries are not in the keys' order";
    table[i] = entries[i].text;
  }
  return table;
}

extern const Table kRussian;
extern const Table kEnglish;

}  // namespace sunrise::texts
