#include "common/utf8_path.h"

namespace sunrise {

// File names are bytes here, and the program's are UTF-8.
std::FILE* openFile(const std::string& utf8Path, const char* mode) { return std::fopen(utf8Path.c_str(), mode); }

}  // namespace sunrise
