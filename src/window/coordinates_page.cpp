#include "window/coordinates_page.h"

#include "common/data_files.h"
#include "window/file_url.h"

namespace sunrise {

std::vector<std::string> coordinatesPageCandidates(std::string_view programDirectory) {
  return dataFileCandidates(programDirectory, kCoordinatesPageFile);
}

std::optional<std::string> coordinatesPageAddress(std::string_view setting, std::string_view programDirectory,
                                                  const std::function<bool(const std::string&)>& fileExists) {
  if (!setting.empty()) return std::string(setting);
  for (const std::string& path : coordinatesPageCandidates(programDirectory))
    if (fileExists(path)) return fileUrl(path);
  return std::nullopt;
}

std::string coordinatesPageMissingText(std::string_view programDirectory) {
  return dataFileMissingText(programDirectory, kCoordinatesPageFile);
}

}  // namespace sunrise
