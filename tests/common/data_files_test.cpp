/*
 * Checks where the program looks for its data files and how it words a missing one. The candidates
 * run from the program's own folder to share/voskhod beside it, and the message has to name the
 * same places.
 */
#include "common/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/utf8_path.h"

namespace sunrise {
namespace {

TEST(DataFiles, EachFileBesideTheProgramThenInShareVoskhod) {
  EXPECT_EQ(dataFileCandidates("/usr/bin", "places.tsv"),
            (std::vector<std::string>{"/usr/bin/places.tsv", "/usr/share/voskhod/places.tsv"}));
  EXPECT_EQ(dataFileCandidates("C:\\Program Files\\Voskhod", "places.tsv"),
            (std::vector<std::string>{"C:\\Program Files\\Voskhod\\places.tsv", "C:\\Program Files\\share\\voskhod\\places.tsv"}));
  // A root has no parent folder, so the shared candidate drops out; an unknown folder yields no
  // candidates.
  EXPECT_EQ(dataFileCandidates("D:\\", "places.tsv"), (std::vector<std::string>{"D:\\places.tsv"}));
  EXPECT_TRUE(dataFileCandidates("", "places.tsv").empty());
}

TEST(DataFiles, TheMissingFileIsNamedWithEveryFolderLookedIn) {
  EXPECT_EQ(dataFileMissingText("/usr/bin", "places.tsv"),
            "Файла places.tsv нет ни в папке программы (/usr/bin), ни в /usr/share/voskhod.");
  EXPECT_EQ(dataFileMissingText("/", "places.tsv"), "Файла places.tsv нет в папке программы (/).");
  EXPECT_EQ(dataFileMissingText("", "places.tsv"), "Файла places.tsv нет: папка программы не известна.");
}

TEST(DataFiles, TheProgramsFolderIsTheFolderOfThisTest) {
  const std::string folder = programFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::is_directory(pathFromUtf8(folder))) << folder;
  // CTest's own file lies in the build folder, so the test binary must be run from there.
  EXPECT_TRUE(std::filesystem::exists(pathFromUtf8(folder) / "CTestTestfile.cmake")) << folder;
}

}  // namespace
}  // namespace sunrise
