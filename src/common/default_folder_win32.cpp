#include "common/default_folder.h"

namespace sunrise {

// The folder of the program's reports on every Windows machine, whoever
// the user.
std::string defaultReportFolder() { return "C:\\Sunrise\\"; }

std::string_view defaultReportFolderText() { return "C:\\Sunrise\\"; }

}  // namespace sunrise
