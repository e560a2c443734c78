#pragma once

#include <string>
#include <system_error>

// The folder the year reports go to, and what stands in the way of a
// report there.
namespace sunrise {

// True when the folder exists and can be listed.
bool nasDirExists(const std::string& strPathName);

// The folder the report goes to: C:\Sunrise\ on Windows, the folder
// Sunrise in the user's home folder elsewhere; empty when the home folder
// is not known (HOME unset or empty).
std::string defaultReportFolder();

// Why the folder could not be made, naming the place on its path that is
// at fault: "на месте папки /home/u/Sunrise лежит файл", "нет папки
// /media/disk", "ссылка /home/u/Sunrise указывает на то, чего нет".
std::string folderFaultReason(const std::string& folder, std::error_code error);

// Why the report file could not be written; a fault on the way to it (a
// dangling link, a plain file standing for a folder) names its place.
std::string reportFileFaultReason(const std::string& path, std::error_code error);

}  // namespace sunrise
