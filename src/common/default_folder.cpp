/*
 * Places the reports in the folder Sunrise under HOME, or names no folder when HOME gives none.
 */
#include "common/default_folder.h"

#include <cstdlib>
#include <filesystem>

namespace sunrise {

std::string defaultReportFolder() {
  const char* home = std::getenv("HOME");
  // An empty HOME joined with the name would give the relative path "Sunrise", in whatever folder
  // the program runs.
  if (home == nullptr || *home == '\0') return {};
  return (std::filesystem::path(home) / "Sunrise").string();
}

std::string_view defaultReportFolderText() { return "~/Sunrise"; }

Text noReportFolderText() { return Text::noHomeFolder; }

}  // namespace sunrise
