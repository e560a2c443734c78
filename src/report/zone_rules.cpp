#include "report/zone_rules.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/utf8_path.h"
#include "report/summer_switch.h"
#include "report/tzif.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

// The largest zone file there is has some thousands of bytes.
constexpr std::size_t kLargestZoneFile = 1 << 20;

std::optional<std::string> fileBytes(const std::filesystem::path& path) {
  std::FILE* file = openFile(utf8FromPath(path), "rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[8192];
  std::size_t got = 0;
  while (bytes.size() <= kLargestZoneFile && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.append(buffer, got);
  const bool failed = std::ferror(file) != 0 || bytes.size() > kLargestZoneFile;
  std::fclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

// True when every part of the name is spelt in the folder as in the name:
// the file system of Windows would find "europe/moscow" too, which the
// zone database does not know.
bool spelledAsInFolder(const std::filesystem::path& folder, std::string_view name) {
  std::filesystem::path path = folder;
  for (const std::filesystem::path& part : pathFromUtf8(name)) {
    std::error_code error;
    bool found = false;
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
      if (it->path().filename() == part) {
        found = true;
        break;
      }
    }
    if (!found) return false;
    path /= part;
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

std::string zoneNotFoundMessage(std::string_view name) {
  return fill(Text::zoneNotFound, {name});
}

ZoneLookup findZoneIn(const std::string& folder, std::string_view name) {
  if (folder.empty() || !zoneNameWellFormed(name)) return {nullptr, zoneNotFoundMessage(name)};
  const std::filesystem::path base = pathFromUtf8(folder);
  const std::filesystem::path path = (base / pathFromUtf8(name)).make_preferred();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) || !spelledAsInFolder(base, name))
    return {nullptr, zoneNotFoundMessage(name)};
  const std::optional<std::string> bytes = fileBytes(path);
  if (!bytes) return {nullptr, fill(Text::zoneFileUnreadable, {utf8FromPath(path)})};
  // A file of another kind in the folder ("leapseconds") is no zone.
  if (!bytes->starts_with("TZif")) return {nullptr, zoneNotFoundMessage(name)};
  std::optional<TzifZone> zone = TzifZone::parse(*bytes);
  if (!zone) return {nullptr, fill(Text::zoneFileDamaged, {utf8FromPath(path)})};
  return {std::make_shared<FileZone>(std::move(*zone)), {}};
}

ZoneLookup findZone(std::string_view name) { return findZoneIn(zoneFolder(), name); }

}  // namespace sunrise
