#include "common/default_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace sunrise {
namespace {

#ifdef _WIN32
TEST(DefaultFolder, IsTheSameFolderForEveryUser) { EXPECT_EQ(defaultReportFolder(), "C:\\Sunrise\\"); }
#else
// A report must never land in the working folder or at the root because
// the home folder is not known: no home, no default folder.
TEST(DefaultFolder, IsSunriseInTheHomeFolder) {
  const char* before = std::getenv("HOME");
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  const struct {
    const char* home;  // nullptr: HOME unset
    const char* folder;
  } cases[] = {
      {"/home/navigator", "/home/navigator/Sunrise"},
      {"/home/navigator/", "/home/navigator/Sunrise"},
      {"/home/штурман", "/home/штурман/Sunrise"},
      {"", ""},
      {nullptr, ""},
  };
  for (const auto& c : cases) {
    if (c.home != nullptr) {
      ::setenv("HOME", c.home, 1);
    } else {
      ::unsetenv("HOME");
    }
    EXPECT_EQ(defaultReportFolder(), c.folder) << (c.home ? c.home : "HOME unset");
  }
  if (saved) {
    ::setenv("HOME", saved->c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
}
#endif

}  // namespace
}  // namespace sunrise
