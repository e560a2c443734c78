#include "report/zone_rules.h"

namespace sunrise {

std::string zoneNotFoundMessage(std::string_view name) {
  return "Часовой пояс " + std::string(name) + " не найден!";
}

}  // namespace sunrise
