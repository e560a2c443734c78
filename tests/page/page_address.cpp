// Prints the address the coordinates link opens for a program whose
// executable is in FOLDER, as the window decides it, with the files that
// are really there:
//   page_address FOLDER
// Exits 1, printing the window's text, when no page is found.
#include <filesystem>
#include <iostream>
#include <system_error>

#include "common/settings.h"
#include "window/coordinates_page.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: page_address FOLDER\n";
    return 2;
  }
  const auto exists = [](const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
  };
  const auto address = sunrise::coordinatesPageAddress(sunrise::settings::kCoordinatesPageUrl, argv[1], exists);
  if (!address) {
    std::cout << sunrise::coordinatesPageMissingText(argv[1]) << '\n';
    return 1;
  }
  std::cout << *address << '\n';
  return 0;
}
