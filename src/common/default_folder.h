#pragma once

#include <string>

// Where the year reports and charts go when no folder is named.
namespace sunrise {

// C:\Sunrise\ on Windows; the folder Sunrise in the user's home folder
// elsewhere, empty when the home folder is not known (HOME unset or
// empty).
std::string defaultReportFolder();

}  // namespace sunrise
