#include <cstdio>
#include <filesystem>
#include <string>

#include <windows.h>

#include "common/utf8_path.h"
#include "report/summer_switch.h"
#include "report/tzif.h"
#include "report/zone_rules.h"

namespace sunrise {

namespace {

// The zone files come with the program, in the folder "zoneinfo" beside
// its executable.
std::filesystem::path zoneFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).parent_path() / L"zoneinfo";
}

// The largest zone file there is has some thousands of bytes.
constexpr std::size_t kLargestZoneFile = 1 << 20;

std::optional<std::string> fileBytes(const std::filesystem::path& path) {
  std::FILE* file = _wfopen(path.c_str(), L"rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[8192];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && bytes.size() <= kLargestZoneFile)
    bytes.append(buffer, got);
  const bool failed = std::ferror(file) != 0 || bytes.size() > kLargestZoneFile;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

// True when every part of the name is spelt there as in the name: the
// file system of Windows finds "europe/moscow" too, which the zone
// database does not know.
bool spelledAsOnDisk(const std::filesystem::path& folder, std::string_view name) {
  std::filesystem::path path = folder;
  for (const std::filesystem::path& part : pathFromUtf8(name)) {
    path /= part;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    if (part.wstring() != found.cFileName) return false;
  }
  return true;
}

class FileZone : public ZoneRules {
 public:
  explicit FileZone(TzifZone zone) : zone_(std::move(zone)) {}
  ZoneClock at(std::int64_t utSeconds) const override { return zone_.at(utSeconds); }

 private:
  TzifZone zone_;
};

}  // namespace

ZoneLookup findZone(std::string_view name) {
  if (!zoneNameWellFormed(name)) return {nullptr, zoneNotFoundMessage(name)};
  const std::filesystem::path folder = zoneFolder();
  const std::filesystem::path path = (folder / pathFromUtf8(name)).make_preferred();
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_regular_file(path, error) || !spelledAsOnDisk(folder, name))
    return {nullptr, zoneNotFoundMessage(name)};
  const std::optional<std::string> bytes = fileBytes(path);
  if (!bytes) return {nullptr, "Не удалось прочитать файл часового пояса " + utf8FromPath(path) + "!"};
  std::optional<TzifZone> zone = TzifZone::parse(*bytes);
  if (!zone) return {nullptr, "Файл часового пояса " + utf8FromPath(path) + " поврежден!"};
  return {std::make_shared<FileZone>(std::move(*zone)), {}};
}

}  // namespace sunrise
