#include <filesystem>
#include <string>

#include <windows.h>

#include "common/utf8_path.h"
#include "report/zone_rules.h"

namespace sunrise {

// The copy of the zone database that comes with the program: the folder
// "zoneinfo" beside its executable.
std::string zoneFolder() {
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
  return utf8FromPath(std::filesystem::path(path).parent_path() / L"zoneinfo");
}

}  // namespace sunrise
