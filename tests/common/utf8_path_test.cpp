#include "common/utf8_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "temporary_folder.h"

namespace sunrise {
namespace {

namespace fs = std::filesystem;

// Names go to the system and come back from it unchanged: made by openFile
// and by the folder functions through pathFromUtf8, listed back through
// utf8FromPath. On Windows a narrow name in the ANSI code page would lose
// the Cyrillic letters.
TEST(Utf8Path, NamesReachTheSystemExactly) {
  const fs::path top = testing::temporaryFolderFor("sunrise-utf8-path-test");
  const std::string folder = utf8FromPath(top) + "/Папка Ёж";
  std::error_code ignored;
  fs::remove_all(pathFromUtf8(folder), ignored);
  ASSERT_TRUE(fs::create_directories(pathFromUtf8(folder)));
  const std::vector<std::string> names = {
      "Восход и заход Солнца с 5.3.2016 на широте 59,93.html",
      "№ 1 — «ё» €.txt",
      "plain.txt",
  };
  for (const std::string& name : names) {
    std::FILE* file = openFile(folder + "/" + name, "ab");
    ASSERT_NE(file, nullptr) << name;
    EXPECT_GE(std::fputs("x", file), 0);
    EXPECT_EQ(std::fclose(file), 0);
  }
  std::vector<std::string> listed;
  for (const fs::directory_entry& entry : fs::directory_iterator(pathFromUtf8(folder)))
    listed.push_back(utf8FromPath(entry.path().filename()));
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> expected = names;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(fs::file_size(pathFromUtf8(folder + "/" + names[0])), 1u);
  fs::remove_all(top);
}

TEST(Utf8Path, AFileInAMissingFolderIsNotOpened) {
  const std::string path = utf8FromPath(fs::temp_directory_path() / "sunrise-no-such-folder") + "/Нет/файл.txt";
  EXPECT_EQ(openFile(path, "ab"), nullptr);
}

}  // namespace
}  // namespace sunrise
