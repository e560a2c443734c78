#include "shell/services.h"

namespace sunrise::shell {

bool refuseSecondInstance(Services& services) {
  if (!services.anotherInstanceRunning()) return false;
  services.messageBox(QString::fromUtf8(kAlreadyRunningText), MessageIcon::Exclamation, MessageButtons::Ok);
  return true;
}

}  // namespace sunrise::shell
