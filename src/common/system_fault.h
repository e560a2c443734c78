#pragma once

#include "common/file_error_reason.h"

// The faults of the system's own error codes, one form for each system
// (system_fault.cpp, system_fault_win32.cpp).
namespace sunrise {

// The fault of an errno value; Other for those the table lacks.
FileFault errnoFault(int value);

// The fault of a code of std::system_category().
FileFault systemFault(int code);

}  // namespace sunrise
