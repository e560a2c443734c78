/*
 * Takes the running executable's path from Windows and cuts it to its folder, empty on failure.
 */
#include <windows.h>

#include <vector>

#include "common/data_files.h"
#include "common/utf8_path.h"

namespace sunrise {

std::string programFolder() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A truncated path reports the whole buffer size, so only a smaller length is complete.
    if (length < path.size()) break;
    path.resize(path.size() * 2);
  }
  std::wstring folder(path.data());
  const std::size_t slash = folder.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {};
  folder.resize(slash);
  // Bare "C:" would mean that drive's current folder, not its root.
  if (folder.size() == 2 && folder[1] == L':') folder += L'\\';
  return utf8FromPath(std::filesystem::path(folder));
}

}  // namespace sunrise
