#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the program remembers between its starts: a few short texts under
// their keys ("summerSwitch"). Each face has its form (the toolkit's own
// settings, the user's part of the Windows registry); the engine's tests
// pass one held in memory.
namespace sunrise {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The text last written under the key; nothing when none was, or when it
  // could not be read.
  virtual std::optional<std::string> read(std::string_view key) = 0;
  // Keeps the text under the key; false when it could not be kept.
  virtual bool write(std::string_view key, std::string_view value) = 0;
};

}  // namespace sunrise
