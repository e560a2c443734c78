#pragma once

#include <string>

#include "window/settings_store.h"

// The remembered settings as text values (REG_SZ) of one key of the user's
// part of the registry, HKEY_CURRENT_USER\Software\Voskhod.
namespace sunrise::win32 {

class RegistrySettingsStore : public SettingsStore {
 public:
  // subkey: below HKEY_CURRENT_USER; the tests give one of their own.
  explicit RegistrySettingsStore(std::wstring subkey = L"Software\\Voskhod");

  std::optional<std::string> read(std::string_view key) override;
  bool write(std::string_view key, std::string_view value) override;

 private:
  std::wstring subkey_;
};

}  // namespace sunrise::win32
