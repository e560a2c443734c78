#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "report/report_file.h"

// The chart's file: written whole beside the old one and renamed over it,
// so that the name always holds a whole chart (the old or the new one),
// even when the program is stopped half-way. Two programs writing the same
// chart take turns under the exclusive lock the year report takes.
namespace sunrise {

struct ChartFileOutcome {
  std::error_code error;  // empty when the new chart is at its name
  bool waited = false;    // another program held the file for a while
};

// Puts bytes at path in place of whatever file is there, waiting for
// another program that writes it; onWait hears of the wait.
ChartFileOutcome writeChartFile(const std::string& path, std::string_view bytes, const LockWaitHook& onWait = {});

// Writes bytes to a new file beside path, brings it to the device and
// renames it over path, then brings the folder's entry to the device too;
// on a failure the new file is removed and path is as it was. One
// implementation for each system.
std::error_code replaceFile(const std::string& path, std::string_view bytes);

}  // namespace sunrise
