#include "common/default_folder.h"

namespace sunrise {

// The folder of the program's reports on every Windows machine, whoever
// the user.
std::string defaultReportFolder() { return "C:\\Sunrise\\"; }

std::string_view defaultReportFolderText() { return "C:\\Sunrise\\"; }

// Only a folder named empty by the caller has none.
Text noReportFolderText() { return Text::noReportFolder; }

}  // namespace sunrise
