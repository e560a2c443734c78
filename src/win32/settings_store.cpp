/*
 * Keeps each setting as a text value under one registry key of the current user, taking and giving
 * UTF-8 while the registry calls work in UTF-16. Reading leaves no key open; writing creates the
 * key when it is missing and closes it before returning.
 */
#include "win32/settings_store.h"

#include <utility>

#include <windows.h>

#include "win32/wide_text.h"

namespace sunrise::win32 {

RegistrySettingsStore::RegistrySettingsStore(std::wstring subkey) : subkey_(std::move(subkey)) {}

std::optional<std::string> RegistrySettingsStore::read(std::string_view key) {
  const std::wstring name = wide(key);
  DWORD bytes = 0;
  // This call only asks for the size in bytes; a missing value, or one of another type, ends here
  // as nothing.
  if (RegGetValueW(HKEY_CURRENT_USER, subkey_.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
      ERROR_SUCCESS)
    return std::nullopt;
  // Room for the terminating zero that RegGetValueW adds when the value was
  // stored without one.
  std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
  bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, subkey_.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &bytes) !=
      ERROR_SUCCESS)
    return std::nullopt;
  // The size given back counts the terminating zero, which is then cut off.
  text.resize(bytes / sizeof(wchar_t));
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return utf8(text);
}

bool RegistrySettingsStore::write(std::string_view key, std::string_view value) {
  HKEY handle = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, subkey_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                      &handle, nullptr) != ERROR_SUCCESS)
    return false;
  const std::wstring name = wide(key);
  const std::wstring text = wide(value);
  // The stored size includes the terminating zero: a text of 3 characters takes 8 bytes.
  const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  const LSTATUS status =
      RegSetValueExW(handle, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
  // Written through to the disk, so that a program killed next keeps it.
  const bool flushed = status == ERROR_SUCCESS && RegFlushKey(handle) == ERROR_SUCCESS;
  RegCloseKey(handle);
  return flushed;
}

}  // namespace sunrise::win32
