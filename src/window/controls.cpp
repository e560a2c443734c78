#include "window/controls.h"

#include "common/settings.h"

namespace sunrise {

std::string aboutDescription() {
  return std::string(
             "В данной автономной программе вы сможете вычислить восход и заход Солнца, начало и конец "
             "гражданских, навигационных и астрономических сумерек, а также ряд других параметров. ") +
         settings::kContactSentence;
}

}  // namespace sunrise
