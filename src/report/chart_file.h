#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "report/append_file.h"
#include "report/report_file.h"

// The chart's file: written whole beside the old one and renamed over it,
// so that the name always holds a whole chart (the old or the new one),
// even when the program is stopped half-way. Two programs writing the same
// chart take turns under the exclusive lock the year report takes, on the
// file that is at the name already; a chart of a new name has no one to
// wait for.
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
// on a failure the new file is removed and path is as it was. held is the
// locked file at path, if any: POSIX keeps it to the end; Windows, which
// renames nothing over a file still open, lets it go once the new file is
// written, and tries the rename again for a while as long as another
// program still has the old file open. One implementation for each system.
std::error_code replaceFile(const std::string& path, std::string_view bytes, std::unique_ptr<AppendFile> held);

}  // namespace sunrise
