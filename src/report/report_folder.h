#pragma once

#include <string>
#include <system_error>

// Whether the report folder is there, and what stands in the way of a
// report there.
namespace sunrise {

// True when the folder exists and can be listed.
bool nasDirExists(const std::string& strPathName);

// Why the folder could not be made, naming the place on its path that is
// at fault: a file standing where /home/u/Sunrise
// should be, /media/disk missing, a link /home/u/Sunrise to nothing.
std::string folderFaultReason(const std::string& folder, std::error_code error);

// Why the report file could not be written; a fault on the way to it (a
// dangling link, a plain file standing for a folder) names its place. A
// file that is "not there" in a folder that is, is a name the system
// refused.
std::string reportFileFaultReason(const std::string& path, std::error_code error);

}  // namespace sunrise
