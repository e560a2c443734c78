#include "common/data_files.h"

#include <filesystem>
#include <system_error>

namespace sunrise {

// Linux names the running executable in /proc/self/exe.
std::string programFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.has_parent_path()) return {};
  return executable.parent_path().string();
}

}  // namespace sunrise
