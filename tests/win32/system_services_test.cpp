/*
 * Checks the program's Windows services against the real system: files on disk, the registry,
 * child processes and the shell. Much of it follows a clicked link, from the text of TEMP.URL and
 * the folder it is written to, through a path that the ANSI code page can carry, to the rundll32
 * command and the judgement of how that process ended. The rest covers opening a file with its
 * registered program, finding the program's folder, the instance name and the date texts. Tests
 * that need files share one temporary folder named after the process, so what one leaves there the
 * next would find.
 */
#include "win32/system_services.h"
#include "win32/wide_text.h"
#include "window/file_url.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace sunrise::win32 {
namespace {

// GetTempPathW ends its answer with a backslash, so the name is appended directly: "C:\Temp\" and
// process 1234 give "C:\Temp\sunrise-win32-test-1234". A second call finds the folder already
// there, ignores that failure and returns the same path.
std::wstring temporaryFolder() {
  wchar_t path[MAX_PATH + 1] = L"";
  GetTempPathW(MAX_PATH + 1, path);
  std::wstring folder = std::wstring(path) + L"sunrise-win32-test-" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

// Binary mode keeps the CR LF pairs that the tests compare. A file that cannot be opened reads as
// an empty string, so a missing file fails a comparison with any expected text.
std::string fileBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The address goes in as given: spaces are not escaped, and an empty one still yields both lines.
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
  // The same folder with a closing backslash must give the same path, not a doubled separator, and
  // the second address must replace the first and not follow it.
  ASSERT_TRUE(writeInternetShortcut(folder + L"\\", "https://second.example/", path));
  EXPECT_EQ(path, folder + L"\\TEMP.URL");
  EXPECT_EQ(fileBytes(path), "[InternetShortcut]\r\nURL=https://second.example/\r\n");
  DeleteFileW(path.c_str());
  RemoveDirectoryW(folder.c_str());
}

// Missing parent folders are not created on the way; the write just reports failure.
TEST(InternetShortcut, NotWrittenIntoAMissingFolder) {
  std::wstring path;
  EXPECT_FALSE(writeInternetShortcut(temporaryFolder() + L"\\missing\\folder", "https://example.org/", path));
  // Joined without a check, an empty folder would give "\TEMP.URL", a file in the root of the
  // current drive.
  EXPECT_FALSE(writeInternetShortcut(L"", "https://example.org/", path));
}

TEST(LinkShortcut, BesideTheProgramOrElseInTheTemporaryFolder) {
  const std::wstring folder = temporaryFolder();
  // This folder is writable and lies outside the program folders, so the file stays beside the
  // program.
  EXPECT_EQ(writeLinkShortcut(folder, "https://example.org/"), folder + L"\\TEMP.URL");
  DeleteFileW((folder + L"\\TEMP.URL").c_str());

  // A program folder that cannot be written to (here: one that is not
  // there) sends the file to the user's temporary folder.
  wchar_t temporary[MAX_PATH + 1] = L"";
  GetTempPathW(MAX_PATH + 1, temporary);
  const std::wstring path = writeLinkShortcut(folder + L"\\not-there", "https://example.org/");
  // No separator is added, because the temporary path already ends with one.
  EXPECT_EQ(path, std::wstring(temporary) + L"TEMP.URL");
  EXPECT_EQ(fileBytes(path), "[InternetShortcut]\r\nURL=https://example.org/\r\n");
  RemoveDirectoryW(folder.c_str());
}

// A shared beginning is not enough: "C:\Program Filesx" starts with the root's text, but the
// root's name does not end there. A folder lies in itself, a closing backslash on the root makes
// no difference, and an empty root contains nothing, although an empty text begins any path.
TEST(LinkShortcut, LiesInComparesWholeFolderNamesCaseIgnored) {
  const struct {
    const wchar_t* folder;
    const wchar_t* root;
    bool lies;
  } cases[] = {
      {L"C:\\Program Files\\Восход", L"C:\\Program Files", true},
      {L"c:\\program files\\ВОСХОД", L"C:\\Program Files\\", true},
      {L"C:\\Program Files", L"C:\\Program Files", true},
      {L"C:\\Program Files (x86)\\Восход", L"C:\\Program Files", false},
      {L"C:\\Program Filesx", L"C:\\Program Files", false},
      {L"D:\\Program Files\\Восход", L"C:\\Program Files", false},
      {L"C:\\Users\\u\\Voskhod", L"C:\\Program Files", false},
      {L"C:\\Program Files\\Восход", L"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(liesIn(c.folder, c.root), c.lies) << utf8(c.folder) << " in " << utf8(c.root);
}

// What an ANSI entry point makes of a path: the command line in the ANSI
// code page, and the file opened by that narrow name.
bool namesTheFileThroughAnsi(const std::wstring& path) {
  const int size = static_cast<int>(path.size());
  // The first call only asks for the length in bytes. The size is passed explicitly, so no closing
  // null is counted; std::string brings its own.
  const int length = WideCharToMultiByte(CP_ACP, 0, path.data(), size, nullptr, 0, nullptr, nullptr);
  std::string ansi(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, path.data(), size, ansi.data(), length, nullptr, nullptr);
  // A letter that the code page lacks has been replaced by then, so the lookup goes to another
  // name and misses the file.
  const DWORD attributes = GetFileAttributesA(ansi.c_str());
  // The failure value has all its bits set, the directory bit too, so it is compared as a whole
  // before single bits are looked at.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

TEST(LinkShortcut, ACyrillicFolderIsNamedByAPathThatSurvivesTheAnsiCodePage) {
  const std::wstring folder = temporaryFolder() + L"\\Восход";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  // Code page 1251 is the Windows one for Cyrillic, so the expected answer depends on the system
  // the test runs on.
  EXPECT_EQ(survivesAnsiCodePage(folder), GetACP() == 1251) << "code page " << GetACP();
  EXPECT_TRUE(survivesAnsiCodePage(L"C:\\Program Files\\Voskhod\\TEMP.URL"));

  // Where the code page lacks the folder's letters, the path returned cannot be the long one, yet
  // it has to name the same file. The checks below therefore look at the returned path through the
  // ANSI functions and at the long path directly.
  const std::wstring path = writeLinkShortcut(folder, "file:///C:/x.html");
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(survivesAnsiCodePage(path)) << utf8(path);
  EXPECT_TRUE(namesTheFileThroughAnsi(path)) << utf8(path) << ", code page " << GetACP();
  EXPECT_EQ(fileBytes(folder + L"\\TEMP.URL"), "[InternetShortcut]\r\nURL=file:///C:/x.html\r\n")
      << "written beside the program";
  DeleteFileW((folder + L"\\TEMP.URL").c_str());
  RemoveDirectoryW(folder.c_str());
  // Cutting at the last backslash gives the temporary folder itself. It goes after the inner one,
  // since RemoveDirectoryW takes only empty folders.
  RemoveDirectoryW(folder.substr(0, folder.rfind(L'\\')).c_str());
}

TEST(LinkShortcut, APageInACyrillicFolderIsAddressedByItsShortPath) {
  const std::wstring folder = temporaryFolder() + L"\\Восход";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  std::wstring page;
  // Windows gives a short path only for something that is on the disk, so the page has to exist
  // before its address is asked for.
  ASSERT_TRUE(writeInternetShortcut(folder, "", page));  // any file will do

  const std::string address = shortcutAddress(fileUrl(utf8(page)));
  // The UTF-8 bytes of Cyrillic letters lie above 0x7F, or below zero where char is signed, and
  // fail here either way. An ASCII address could still name the wrong file, so it is turned back
  // into a path and looked up below.
  EXPECT_TRUE(std::all_of(address.begin(), address.end(), [](char c) { return c > 0 && c < 0x7F; })) << address;
  const auto named = localPath(address);
  ASSERT_TRUE(named) << address;
  EXPECT_TRUE(fileExists(wide(*named))) << address;

  // Plain-ASCII paths and web addresses stay as they are.
  EXPECT_EQ(shortcutAddress("file:///C:/Program%20Files/Voskhod/coordinates.html"),
            "file:///C:/Program%20Files/Voskhod/coordinates.html");
  EXPECT_EQ(shortcutAddress("https://example.org/nav/koord2.php"), "https://example.org/nav/koord2.php");
  DeleteFileW(page.c_str());
  RemoveDirectoryW(folder.c_str());
  RemoveDirectoryW(folder.substr(0, folder.rfind(L'\\')).c_str());
}

TEST(LinkShortcut, AProgramUnderProgramFilesWritesIntoTheTemporaryFolder) {
  PWSTR programFiles = nullptr;
  ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_ProgramFiles, 0, nullptr, &programFiles)));
  const std::wstring folder =
      std::wstring(programFiles) + L"\\voskhod-test-" + std::to_wstring(GetCurrentProcessId());
  // The shell allocated this string and the caller must free it; folder already holds its own
  // copy.
  CoTaskMemFree(programFiles);
  // Asked before the folder is made, so the answer has to come from the path and not from what is
  // on the disk.
  EXPECT_TRUE(underProgramFolders(folder));
  EXPECT_FALSE(underProgramFolders(L"C:\\Voskhod"));
  // Writable here (the tests' own Wine prefix), and passed over all the same.
  if (!CreateDirectoryW(folder.c_str(), nullptr)) GTEST_SKIP() << "cannot make " << utf8(folder);
  wchar_t temporary[MAX_PATH + 1] = L"";
  GetTempPathW(MAX_PATH + 1, temporary);
  const std::wstring path = writeLinkShortcut(folder, "https://example.org/");
  EXPECT_EQ(path, std::wstring(temporary) + L"TEMP.URL");
  // The returned path alone would not show whether the program's folder was tried as well; the
  // absence of the file there does.
  EXPECT_EQ(GetFileAttributesW((folder + L"\\TEMP.URL").c_str()), INVALID_FILE_ATTRIBUTES);
  RemoveDirectoryW(folder.c_str());
}

// The program is named by its full path in quotes, so neither the search path nor a space in the
// system folder matters. The file's path follows unquoted as the last part of the line.
TEST(LinkShortcut, TheCommandIsTheSystemsRundll32) {
  wchar_t system[MAX_PATH + 1] = L"";
  GetSystemDirectoryW(system, MAX_PATH + 1);
  EXPECT_EQ(openUrlCommand(L"C:\\Temp\\TEMP.URL"),
            L"\"" + std::wstring(system) + L"\\rundll32.exe\" shdocvw.dll,OpenURL C:\\Temp\\TEMP.URL");
}

TEST(FileExists, OnlyFilesThatAreThere) {
  const std::wstring folder = temporaryFolder();
  std::wstring path;
  ASSERT_TRUE(writeInternetShortcut(folder, "https://example.org/", path));
  EXPECT_TRUE(fileExists(path));
  // The folder exists, but it is a directory and so does not count as a file.
  EXPECT_FALSE(fileExists(folder));
  EXPECT_FALSE(fileExists(folder + L"\\coordinates.html"));
  DeleteFileW(path.c_str());
  RemoveDirectoryW(folder.c_str());
}

// The folder comes without a closing backslash, so callers add their own. The last check spells
// out the name of the test executable and fails if that program is renamed.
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
    // CreateProcessW may write into its command line, so it gets a modifiable copy and not the
    // literal.
    std::wstring command = c.command;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, c.flags | CREATE_NO_WINDOW, nullptr,
                               nullptr, &startup, &process))
        << utf8(command);
    EXPECT_EQ(starterFailedAtOnce(process.hProcess), c.failed) << utf8(command) << " flags " << c.flags;
    // Ends the suspended process, which would otherwise stay behind for good. For the two that
    // have already exited the call changes nothing.
    TerminateProcess(process.hProcess, 0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

// A kind of file of the test's own, registered in HKEY_CLASSES_ROOT (Wine
// shows no HKEY_CURRENT_USER\Software\Classes there) with a program;
// removed again.
class RegisteredKind {
 public:
  // The extension needs its leading dot, which substr(1) drops: ".sunriseopen1234" gives the kind
  // "SunriseTestsunriseopen1234". The extension's key names the kind, and the kind's key holds the
  // command, which is the path the shell follows.
  RegisteredKind(const std::wstring& extension, const std::wstring& command)
      : extension_(extension), kind_(L"SunriseTest" + extension.substr(1)) {
    set(extension_, kind_);
    set(kind_ + L"\\shell\\open\\command", command);
  }
  // Done in the destructor, so the keys also go when a failed assertion leaves the test early. The
  // whole tree is deleted because the kind has subkeys.
  ~RegisteredKind() {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, extension_.c_str());
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kind_.c_str());
  }

 private:
  static void set(const std::wstring& key, const std::wstring& value) {
    // The null value name writes the key's default value. The size is in bytes and includes the
    // closing null: two characters make 6 bytes.
    RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
  std::wstring extension_, kind_;
};

// The chart goes to the program registered for its kind, which gets the
// file's path; a kind with no program, or a file that is not there, is a
// failure that the window names in a box.
TEST(FileOpener, TheProgramOfTheKindGetsTheFile) {
  const std::wstring folder = temporaryFolder();
  const std::wstring pid = std::to_wstring(GetCurrentProcessId());
  const std::wstring registered = L".sunriseopen" + pid, unknown = L".sunrisenone" + pid;
  const std::wstring copy = folder + L"\\copied.txt";
  // The shell puts the file's path in place of %1; the quotes keep it whole, since the chart's
  // name has a space in it. Copying to a known name lets the test see that the right path arrived.
  const RegisteredKind kind(registered, L"cmd.exe /c copy /y \"%1\" \"" + copy + L"\"");
  const std::wstring chart = folder + L"\\Восход " + pid + registered, other = folder + L"\\chart" + unknown;
  for (const std::wstring& file : {chart, other}) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is opened.
    std::ofstream(file.c_str(), std::ios::binary) << "<svg/>";
  }

  EXPECT_TRUE(openFile(utf8(chart)));
  // The program runs on its own after openFile returns, so the test looks for the copy each 100 ms
  // and gives up after 20 seconds.
  for (int waited = 0; waited < 20000 && !fileExists(copy); waited += 100) Sleep(100);
  EXPECT_EQ(fileBytes(copy), "<svg/>") << "the registered program did not get the file";
  EXPECT_FALSE(openFile(utf8(other))) << "no program is registered for " << utf8(unknown);
  // The kind is registered here and only the file is missing, whereas above the file exists and
  // only the program is missing, so the two failures are told apart.
  EXPECT_FALSE(openFile(utf8(folder + L"\\missing" + registered)));

  for (const std::wstring& file : {chart, other, copy}) DeleteFileW(file.c_str());
  RemoveDirectoryW(folder.c_str());
}

// A file:// address goes to the shell only where the system knows the
// scheme and has a program for the file's kind.
TEST(FileOpener, AFileAddressNeedsTheSchemeAndAProgramForTheKind) {
  EXPECT_FALSE(fileAddressesOpen(L"C:\\chart.sunrisenone" + std::to_wstring(GetCurrentProcessId())));
  EXPECT_FALSE(fileAddressesOpen(L"C:\\no-extension"));
  // Systems differ in whether they know the scheme, so the test asks the registry itself. The null
  // buffers ask only whether the value exists, not what it holds.
  const bool schemeKnown = RegGetValueW(HKEY_CLASSES_ROOT, L"file", L"URL Protocol", RRF_RT_REG_SZ, nullptr, nullptr,
                                        nullptr) == ERROR_SUCCESS;
  const std::wstring registered = L".sunriseopen" + std::to_wstring(GetCurrentProcessId());
  const RegisteredKind kind(registered, L"cmd.exe /c exit 0");
  // With a program registered for the kind, the scheme alone decides the answer; the page itself
  // is not on the disk.
  EXPECT_EQ(fileAddressesOpen(L"C:\\page" + registered), schemeKnown);
}

TEST(InstanceTest, TheNameIsTheUsersInTheSession) {
  wchar_t user[256] = L"";
  DWORD size = 256;
  ASSERT_TRUE(GetUserNameW(user, &size));
  const std::wstring name = instanceMutexName();
  EXPECT_TRUE(name.starts_with(L"Local\\")) << utf8(name);
  EXPECT_TRUE(name.ends_with(user)) << utf8(name);
  // "Local\" is 6 characters long, so the search starts just past its backslash. A mutex name may
  // hold no other one after that prefix.
  EXPECT_EQ(name.find(L'\\', 6), std::wstring::npos) << utf8(name);
}

// The texts change with the moment of the run, so only their presence can be checked.
TEST(DateAndTime, TextsAreNotEmpty) {
  EXPECT_FALSE(todayText().empty());
  EXPECT_FALSE(timeOfDayText().empty());
}

}  // namespace
}  // namespace sunrise::win32
