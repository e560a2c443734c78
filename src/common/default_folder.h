#pragma once

#include <string>
#include <string_view>

// Where the year reports and charts go when no folder is named.
namespace sunrise {

// C:\Sunrise\ on Windows; the folder Sunrise in the user's home folder
// elsewhere, empty when the home folder is not known (HOME unset or
// empty).
std::string defaultReportFolder();

// That folder as the help names it for every user: "C:\Sunrise\" on
// Windows, "~/Sunrise" elsewhere.
std::string_view defaultReportFolderText();

}  // namespace sunrise
