#pragma once

#include <string>

namespace sunrise {

// The system's reason for a failed call, in the catalogue's words where the program
// knows them, else in the system's own words with its number.
std::string systemReason(int code);

}  // namespace sunrise
