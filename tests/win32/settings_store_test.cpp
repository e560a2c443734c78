/*
 * Writes settings through RegistrySettingsStore and checks them both through a second store and
 * through the registry API itself. The fixture gives each test process a key of its own, so the
 * user's real settings stay untouched.
 */
#include "win32/settings_store.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace sunrise::win32 {
namespace {

// A key of the test's own below HKEY_CURRENT_USER, removed afterwards.
class RegistrySettingsStoreTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, and removes the key together with its values.
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, subkey_.c_str()); }
  const std::wstring subkey_ = L"Software\\VoskhodTest-" + std::to_wstring(GetCurrentProcessId());
};

TEST_F(RegistrySettingsStoreTest, TextValuesInUtf16ReadBack) {
  RegistrySettingsStore store(subkey_);
  EXPECT_FALSE(store.read("summerSwitch").has_value());
  ASSERT_TRUE(store.write("summerSwitch", "tz:Australia/Sydney"));
  ASSERT_TRUE(store.write("gpsSource", "порт COM7"));

  // A new store object holds nothing from the writes above, so what it reads must come from the
  // registry.
  RegistrySettingsStore later(subkey_);
  EXPECT_EQ(later.read("summerSwitch"), "tz:Australia/Sydney");
  EXPECT_EQ(later.read("gpsSource"), "порт COM7");

  // What another program reads there: a REG_SZ of UTF-16 text.
  wchar_t text[64] = L"";
  DWORD type = 0;
  // RegGetValueW counts in bytes, not characters, and overwrites this with the size it read.
  DWORD bytes = sizeof(text);
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, subkey_.c_str(), L"gpsSource", RRF_RT_ANY, &type, text, &bytes),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(std::wstring(text), L"порт COM7");
}

TEST_F(RegistrySettingsStoreTest, AValueOfAnotherTypeIsNotText) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, subkey_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // A REG_DWORD under a name the store knows must read as no value, just like a missing one.
  const DWORD number = 7;
  RegSetValueExW(key, L"summerSwitch", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number));
  RegCloseKey(key);
  EXPECT_FALSE(RegistrySettingsStore(subkey_).read("summerSwitch").has_value());
}

}  // namespace
}  // namespace sunrise::win32
