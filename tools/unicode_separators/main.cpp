// Writes the table of the characters that ICU's character database puts in
// the categories "dash punctuation" (Pd) and "space separator" (Zs), for a
// build whose system has no such database (Windows: its character types
// know neither category). The table is C++: two arrays of code ranges, each
// range its first and last code.
//
//   unicode_separators OUTPUT
#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

std::string hex(UChar32 code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(code));
  return text;
}

// The ranges of the category, as array rows.
std::string ranges(int8_t category) {
  std::string rows;
  UChar32 first = -1;
  for (UChar32 code = 0; code <= UCHAR_MAX_VALUE + 1; ++code) {
    const bool in = code <= UCHAR_MAX_VALUE && u_charType(code) == category;
    if (in && first < 0) first = code;
    if (!in && first >= 0) {
      rows += "    {" + hex(first) + ", " + hex(code - 1) + "},\n";
      first = -1;
    }
  }
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: unicode_separators OUTPUT\n";
    return 2;
  }
  UVersionInfo version;
  u_getUnicodeVersion(version);
  char versionText[U_MAX_VERSION_STRING_LENGTH];
  u_versionToString(version, versionText);
  std::ofstream out(argv[1], std::ios::binary);
  out << "// Made at build time by tools/unicode_separators from ICU's character\n"
         "// database (Unicode "
      << versionText
      << "); do not edit.\n"
         "// The dashes (category Pd) and the spaces (category Zs), as ranges of\n"
         "// codes, first and last.\n"
         "inline constexpr CodeRange kDashCharacters[] = {\n"
      << ranges(U_DASH_PUNCTUATION)
      << "};\n"
         "inline constexpr CodeRange kSpaceCharacters[] = {\n"
      << ranges(U_SPACE_SEPARATOR) << "};\n";
  out.close();
  if (!out) {
    std::cerr << "unicode_separators: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
