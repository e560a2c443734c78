/*
 * Checks the conversion of local paths to file URLs and back, for Linux paths, Windows drives and
 * network shares.
 */
#include "window/file_url.h"

#include <gtest/gtest.h>

#include <string>

namespace sunrise {
namespace {

// Bytes of UTF-8 are encoded one by one, so a Cyrillic letter becomes two escapes. A colon stays
// as it is after a drive letter but becomes %3A in /weird:name, and a share's server takes the
// host's place in the URL.
TEST(FileUrl, EncodesAllButLettersDigitsAndSeparators) {
  const struct {
    const char* path;
    const char* url;
  } cases[] = {
      {"/usr/share/voskhod/coordinates.html", "file:///usr/share/voskhod/coordinates.html"},
      {"/home/u/My pages/a#b%c?d&e.html", "file:///home/u/My%20pages/a%23b%25c%3Fd%26e.html"},
      {"/home/Мария/x", "file:///home/%D0%9C%D0%B0%D1%80%D0%B8%D1%8F/x"},
      {"C:\\Program Files\\Восход\\coordinates.html",
       "file:///C:/Program%20Files/%D0%92%D0%BE%D1%81%D1%85%D0%BE%D0%B4/coordinates.html"},
      {"d:\\coordinates.html", "file:///d:/coordinates.html"},
      {"\\\\server\\share\\coordinates.html", "file://server/share/coordinates.html"},
      {"/weird:name", "file:///weird%3Aname"},
      {"/home/u/Sunrise/Восход 1.svg", "file:///home/u/Sunrise/%D0%92%D0%BE%D1%81%D1%85%D0%BE%D0%B4%201.svg"},
      {"C:\\Sunrise\\a b.svg", "file:///C:/Sunrise/a%20b.svg"},
      {"/tmp/#?%&'.svg", "file:///tmp/%23%3F%25%26%27.svg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fileUrl(c.path), c.url) << c.path;
    // And back, Windows paths with backslashes.
    EXPECT_EQ(localPath(c.url), std::string(c.path)) << c.url;
  }
}

// The drive is recognised after decoding, so c%3A counts as c:. An escape without two hexadecimal
// digits makes the whole URL unusable instead of passing through as text.
TEST(FileUrl, LocalPathOnlyOfFileUrls) {
  EXPECT_EQ(localPath("file:///C:/a/b%20c"), "C:\\a\\b c");
  EXPECT_EQ(localPath("file:///c%3A/x"), "c:\\x");
  EXPECT_EQ(localPath("https://example.org/nav/koord2.php"), std::nullopt);
  EXPECT_EQ(localPath("file:///bad%2"), std::nullopt);
  EXPECT_EQ(localPath("file:///bad%zz"), std::nullopt);
  EXPECT_EQ(localPath("file:///bad%"), std::nullopt);
}

}  // namespace
}  // namespace sunrise
