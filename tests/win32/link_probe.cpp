// Clicks the coordinates link as the Win32 window does, for a program in
// this executable's folder: finds the page where the window would, writes
// TEMP.URL and starts rundll32 on it. Prints the system's code page and the
// address the page was found at; exits 1 when no page was found, the system
// has no handler of file: addresses for it, or nothing could be started.
#include <windows.h>

#include <cstdio>

#include "common/settings.h"
#include "win32/system_services.h"
#include "win32/wide_text.h"
#include "window/coordinates_page.h"

int wmain() {
  using namespace sunrise;
  std::printf("code page %u\n", GetACP());
  const std::string folder = win32::utf8(win32::programDirectory());
  const auto address = coordinatesPageAddress(settings::kCoordinatesPageUrl, folder,
                                              [](const std::string& path) { return win32::fileExists(win32::wide(path)); });
  if (!address) {
    std::printf("%s\n", coordinatesPageMissingText(folder).c_str());
    return 1;
  }
  std::printf("address %s\n", address->c_str());
  return win32::openAddress(*address) ? 0 : 1;
}
