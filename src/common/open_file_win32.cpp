// The Windows form of openFile: the file is opened by its UTF-16 name, the
// only form in which every name is exact.
#include <wchar.h>
#include <cstring>
#include <exception>

#include "common/utf8_path.h"

namespace sunrise {

std::FILE* openFile(const std::string& utf8Path, const char* mode) {
  const std::wstring wideMode(mode, mode + std::strlen(mode));
  try {
    return _wfopen(pathFromUtf8(utf8Path).c_str(), wideMode.c_str());
  } catch (const std::exception&) {  // a name that is not UTF-8 names no file
    return nullptr;
  }
}

}  // namespace sunrise
