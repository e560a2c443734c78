/*
 * Keeps settings in a map that a test can fill beforehand and read afterwards, in place of the
 * system's store.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "window/settings_store.h"

namespace sunrise::testing {

// Remembered settings held in memory; writes fail while writesFail is set.
class FakeSettingsStore : public SettingsStore {
 public:
  std::optional<std::string> read(std::string_view key) override {
    const auto it = values.find(std::string(key));
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool write(std::string_view key, std::string_view value) override {
    // Counted before the failure check, so writes holds attempts, including the refused ones that
    // leave values unchanged.
    ++writes;
    if (writesFail) return false;
    values[std::string(key)] = std::string(value);
    return true;
  }

  std::map<std::string, std::string> values;
  bool writesFail = false;
  int writes = 0;
};

}  // namespace sunrise::testing
