#pragma once

#include <string>
#include <string_view>

#include "texts/texts.h"

// Where the year reports and charts go when no folder is named.
namespace sunrise {

// C:\Sunrise\ on Windows; the folder Sunrise in the user's home folder
// elsewhere, empty when the home folder is not known (HOME unset or
// empty).
std::string defaultReportFolder();

// That folder as the help names it for every user: "C:\Sunrise\" on
// Windows, "~/Sunrise" elsewhere.
std::string_view defaultReportFolderText();

// Why there is no folder to write a report into, as this system says it:
// the home folder unknown (its variable HOME) elsewhere than on Windows.
Text noReportFolderText();

}  // namespace sunrise
