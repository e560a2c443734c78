#include "common/system_fault.h"

namespace sunrise {

// The system's own codes are errno values here.
FileFault systemFault(int code) { return errnoFault(code); }

}  // namespace sunrise
