/*
 * Reports whether another instance runs, and if so first shows a warning and stores its answer in
 * the shared messageAnswer.
 */
#include "shell/services.h"

#include <cstdint>

#include "input/key_filters.h"

namespace sunrise::shell {

bool refuseSecondInstance(Services& services) {
  if (!services.anotherInstanceRunning()) return false;
  sunrise::messageAnswer = static_cast<std::int16_t>(
      services.messageBox(QString::fromUtf8(kAlreadyRunningText), MessageIcon::Exclamation, MessageButtons::Ok));
  return true;
}

}  // namespace sunrise::shell
