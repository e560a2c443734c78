#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace sunrise::testing {

// A folder name in the temporary folder that no other test process takes:
// the same tests of other build trees may run at the same moment. The
// process id is unique among the processes that share a temporary folder.
inline std::filesystem::path temporaryFolderFor(std::string_view name) {
#ifdef _WIN32
  const int process = _getpid();
#else
  const int process = static_cast<int>(::getpid());
#endif
  return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(process));
}

}  // namespace sunrise::testing
