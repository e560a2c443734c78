/*
 * Checks where the page with the cities' coordinates is looked for, which address is opened and
 * what the user is told when it is nowhere. coordinatesPageCandidates lists the paths in order of
 * preference, coordinatesPageAddress takes the first that its callback finds unless a setting is
 * given, and coordinatesPageMissingText names the same folders. The functions work on text alone,
 * so Windows and Linux layouts are tested on either system.
 */
#include "window/coordinates_page.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace sunrise {
namespace {

// The second candidate replaces the folder's last part with share/voskhod: /usr/bin gives
// /usr/share/voskhod. A root has no parent and so gets one candidate, and an unknown folder gets
// none. The separator follows the folder's own style.
TEST(CoordinatesPage, CandidatesBesideTheProgramThenInShareVoskhod) {
  const struct {
    const char* layout;
    const char* folder;
    std::vector<std::string> paths;
  } cases[] = {
      {"Debian", "/usr/bin", {"/usr/bin/coordinates.html", "/usr/share/voskhod/coordinates.html"}},
      {"build tree", "/home/u/voskhod/build/src/app",
       {"/home/u/voskhod/build/src/app/coordinates.html", "/home/u/voskhod/build/src/share/voskhod/coordinates.html"}},
      {"separator at the end", "/opt/voskhod/bin/",
       {"/opt/voskhod/bin/coordinates.html", "/opt/voskhod/share/voskhod/coordinates.html"}},
      {"Linux root", "/", {"/coordinates.html"}},
      {"folder in the root", "/bin", {"/bin/coordinates.html", "/share/voskhod/coordinates.html"}},
      {"Windows install", "C:\\Program Files\\Восход",
       {"C:\\Program Files\\Восход\\coordinates.html", "C:\\Program Files\\share\\voskhod\\coordinates.html"}},
      {"Windows drive root", "D:\\", {"D:\\coordinates.html"}},
      {"Windows folder in a root", "E:\\voskhod-0.1-win64",
       {"E:\\voskhod-0.1-win64\\coordinates.html", "E:\\share\\voskhod\\coordinates.html"}},
      {"network share", "\\\\server\\share\\voskhod",
       {"\\\\server\\share\\voskhod\\coordinates.html", "\\\\server\\share\\share\\voskhod\\coordinates.html"}},
      {"unknown folder", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(coordinatesPageCandidates(c.folder), c.paths) << c.layout;
}

TEST(CoordinatesPage, TheSettingWinsElseTheFirstPageThatExists) {
  const struct {
    const char* name;
    const char* setting;
    const char* folder;
    std::set<std::string> files;
    std::optional<std::string> address;
  } cases[] = {
      {"beside the program", "", "/opt/v/bin", {"/opt/v/bin/coordinates.html", "/opt/v/share/voskhod/coordinates.html"},
       "file:///opt/v/bin/coordinates.html"},
      {"in share/voskhod", "", "/usr/bin", {"/usr/share/voskhod/coordinates.html"},
       "file:///usr/share/voskhod/coordinates.html"},
      {"Windows", "", "C:\\Program Files\\Восход", {"C:\\Program Files\\Восход\\coordinates.html"},
       "file:///C:/Program%20Files/%D0%92%D0%BE%D1%81%D1%85%D0%BE%D0%B4/coordinates.html"},
      {"nowhere", "", "/usr/bin", {"/usr/bin/other.html", "/usr/share/coordinates.html"}, std::nullopt},
      {"the setting, even without the page", "https://example.org/nav/koord2.php", "/usr/bin", {},
       "https://example.org/nav/koord2.php"},
      {"the setting before the page", "file:///srv/page.html", "/usr/bin", {"/usr/bin/coordinates.html"},
       "file:///srv/page.html"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> asked;
    // Stands in for the disk and notes each path asked for, so that the test can tell a look-up
    // that failed from one that was not made.
    const auto exists = [&](const std::string& path) {
      asked.push_back(path);
      return c.files.contains(path);
    };
    EXPECT_EQ(coordinatesPageAddress(c.setting, c.folder, exists), c.address) << c.name;
    // With a setting the address is returned as it stands, even when the page exists beside the
    // program.
    if (*c.setting != '\0') {
      EXPECT_TRUE(asked.empty()) << c.name << ": a setting needs no look-up";
    }
  }
}

// The text follows the number of candidates: two folders, the program's folder alone for a root,
// or the remark that the folder is unknown.
TEST(CoordinatesPage, TheMissingPageIsToldWithTheFoldersLookedIn) {
  EXPECT_EQ(coordinatesPageMissingText("/usr/bin"),
            "Файла coordinates.html нет ни в папке программы (/usr/bin), ни в /usr/share/voskhod.");
  EXPECT_EQ(coordinatesPageMissingText("C:\\Voskhod"),
            "Файла coordinates.html нет ни в папке программы (C:\\Voskhod), ни в C:\\share\\voskhod.");
  EXPECT_EQ(coordinatesPageMissingText("/"), "Файла coordinates.html нет в папке программы (/).");
  EXPECT_EQ(coordinatesPageMissingText(""), "Файла coordinates.html нет: папка программы не известна.");
}

}  // namespace
}  // namespace sunrise
