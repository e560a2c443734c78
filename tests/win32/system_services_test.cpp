#include "win32/system_services.h"
#include "win32/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace sunrise::win32 {
namespace {

std::wstring temporaryFolder() {
  wchar_t path[MAX_PATH + 1] = L"";
  GetTempPathW(MAX_PATH + 1, path);
  std::wstring folder = std::wstring(path) + L"sunrise-win32-test-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::string fileBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(InternetShortcut, TwoLinesWithCrLf) {
  struct Case {
    std::string address;
    std::string file;
  };
  const Case cases[] = {
      {"https://example.org/nav/koord2.php", "[InternetShortcut]\r\nURL=https://example.org/nav/koord2.php\r\n"},
      {"", "[InternetShortcut]\r\nURL=\r\n"},
      {"file:///C:/Program Files/Sunrise/coordinates.html",
       "[InternetShortcut]\r\nURL=file:///C:/Program Files/Sunrise/coordinates.html\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(internetShortcut(c.address), c.file) << c.address;
}

TEST(InternetShortcut, WrittenAsTempUrlInTheFolderAndReplaced) {
  const std::wstring folder = temporaryFolder();
  std::wstring path;
  ASSERT_TRUE(writeInternetShortcut(folder, "https://first.example/", path));
  EXPECT_EQ(path, folder + L"\\TEMP.URL");
  ASSERT_TRUE(writeInternetShortcut(folder + L"\\", "https://second.example/", path));
  EXPECT_EQ(path, folder + L"\\TEMP.URL");
  EXPECT_EQ(fileBytes(path), "[InternetShortcut]\r\nURL=https://second.example/\r\n");
  DeleteFileW(path.c_str());
  RemoveDirectoryW(folder.c_str());
}

TEST(InternetShortcut, NotWrittenIntoAMissingFolder) {
  std::wstring path;
  EXPECT_FALSE(writeInternetShortcut(temporaryFolder() + L"\\missing\\folder", "https://example.org/", path));
  EXPECT_FALSE(writeInternetShortcut(L"", "https://example.org/", path));
}

TEST(LinkShortcut, BesideTheProgramOrElseInTheTemporaryFolder) {
  const std::wstring folder = temporaryFolder();
  EXPECT_EQ(writeLinkShortcut(folder, "https://example.org/"), folder + L"\\TEMP.URL");
  DeleteFileW((folder + L"\\TEMP.URL").c_str());

  // A program folder that cannot be written to (here: one that is not
  // there) sends the file to the user's temporary folder.
  wchar_t temporary[MAX_PATH + 1] = L"";
  GetTempPathW(MAX_PATH + 1, temporary);
  const std::wstring path = writeLinkShortcut(folder + L"\\not-there", "https://example.org/");
  EXPECT_EQ(path, std::wstring(temporary) + L"TEMP.URL");
  EXPECT_EQ(fileBytes(path), "[InternetShortcut]\r\nURL=https://example.org/\r\n");
  RemoveDirectoryW(folder.c_str());
}

TEST(ProgramDirectory, IsTheFolderOfTheExecutable) {
  wchar_t module[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  const std::wstring folder = programDirectory();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), L'\\');
  EXPECT_EQ(std::wstring(module), folder + L"\\win32_tests.exe");
}

// The starter of the link (rundll32) that ends at once with a failure code
// makes the link fail; one that ends well, or still runs after the moment,
// does not. Stood in for by cmd.exe, and by a process that never runs.
TEST(LinkStarter, OnlyAnEarlyFailureCountsAsOne) {
  const struct {
    const wchar_t* command;
    DWORD flags;
    bool failed;
  } cases[] = {
      {L"cmd.exe /c exit 0", 0, false},
      {L"cmd.exe /c exit 3", 0, true},
      {L"cmd.exe /c exit 0", CREATE_SUSPENDED, false},
  };
  for (const auto& c : cases) {
    std::wstring command = c.command;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, c.flags | CREATE_NO_WINDOW, nullptr,
                               nullptr, &startup, &process))
        << utf8(command);
    EXPECT_EQ(starterFailedAtOnce(process.hProcess), c.failed) << utf8(command) << " flags " << c.flags;
    TerminateProcess(process.hProcess, 0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

TEST(InstanceTest, TheNameIsTheUsersInTheSession) {
  wchar_t user[256] = L"";
  DWORD size = 256;
  ASSERT_TRUE(GetUserNameW(user, &size));
  const std::wstring name = instanceMutexName();
  EXPECT_TRUE(name.starts_with(L"Local\\")) << utf8(name);
  EXPECT_TRUE(name.ends_with(user)) << utf8(name);
  EXPECT_EQ(name.find(L'\\', 6), std::wstring::npos) << utf8(name);
}

TEST(DateAndTime, TextsAreNotEmpty) {
  EXPECT_FALSE(todayText().empty());
  EXPECT_FALSE(timeOfDayText().empty());
}

}  // namespace
}  // namespace sunrise::win32
