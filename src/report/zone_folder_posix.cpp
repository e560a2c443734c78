#include "report/zone_rules.h"

namespace sunrise {

// The system's zone database (Debian's tzdata).
std::string zoneFolder() { return "/usr/share/zoneinfo"; }

}  // namespace sunrise
