#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace sunrise::test {

// "$" + body + "*" + the checksum of the body in two hex digits.
inline std::string sentence(std::string_view body) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", sum & 0xffu);
  return "$" + std::string(body) + "*" + hex;
}

// Murmansk, 24 December 2026 at 09:00:41 UTC: 68°58.62′ N 33°05.78′ E.
inline constexpr std::string_view kMurmanskRmc = "GPRMC,090041.00,A,6858.620,N,03305.780,E,0.0,0.0,241226,,,A";
inline constexpr std::string_view kMurmanskGga = "GPGGA,090041.00,6858.620,N,03305.780,E,1,08,0.9,12.0,M,18.0,M,,";

}  // namespace sunrise::test
