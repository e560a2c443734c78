#pragma once

#include "window/settings_store.h"

// The remembered settings in the toolkit's own settings of the user
// (organisation "Voskhod", application "sunrise": on Linux the file
// ~/.config/Voskhod/sunrise.conf).
namespace sunrise::shell {

class QtSettingsStore : public SettingsStore {
 public:
  std::optional<std::string> read(std::string_view key) override;
  bool write(std::string_view key, std::string_view value) override;
};

}  // namespace sunrise::shell
