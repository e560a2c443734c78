#pragma once

#include <cstdint>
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

// The same write tried by its caller, without waiting in any call (for a
// window, which tries again on a timer of its own): each tryWrite is one
// try at the lock on the file at the name; false while another program
// holds it, to be tried again about a twentieth of a second later; true
// once the chart is written or has failed (outcome()).
class ChartFileWrite {
 public:
  ChartFileWrite(std::string path, std::string bytes);
  ChartFileWrite(const ChartFileWrite&) = delete;
  ChartFileWrite& operator=(const ChartFileWrite&) = delete;

  bool tryWrite();
  const ChartFileOutcome& outcome() const { return outcome_; }

 private:
  std::string path_;
  std::string bytes_;
  ChartFileOutcome outcome_;
  bool started_ = false;
  bool done_ = false;
  int attempt_ = 1;
  std::unique_ptr<AppendFile> held_;  // the file at the name, while its lock is waited for
};

// The chart's new file, while it is written beside path: path followed by
// ".new-", the number of the process that writes it, "-" and a number of
// its own within that process (kept, under a lock of its own, until it is
// renamed). A signal that ends the program removes it; a kill that cannot
// be caught (SIGKILL, a power loss) leaves it to the next chart, report or
// start of either program, which removes it once that process is gone.
std::string newChartFilePath(const std::string& path, std::uint64_t process, std::uint64_t serial);

// Removes the file at path when it is a chart's new file that nobody
// writes any more: its name is a chart's name followed by ".new-PROCESS-N",
// no process of that number runs, and no program holds the file. True when
// it was removed.
bool removeIfLeftoverChart(const std::string& path);

// The same for every file of the folder.
void removeLeftoverCharts(const std::string& folder);

// Writes bytes to a new file beside path, brings it to the device and
// renames it over path, then brings the folder's entry to the device too;
// on a failure the new file is removed and path is as it was. held is the
// locked file at path, if any: POSIX keeps it to the end; Windows, which
// renames nothing over a file still open, lets it go once the new file is
// written, and tries the rename again for a while as long as another
// program still has the old file open. One implementation for each system.
std::error_code replaceFile(const std::string& path, std::string_view bytes, std::unique_ptr<AppendFile> held);

// What replaceFile and the removal of leftovers take from each system.
// This process's number.
std::uint64_t thisProcess();
// True when no process of that number runs on this machine.
bool processGone(std::uint64_t process);
// Removes the file at path unless a program still holds it (POSIX: its
// lock; Windows: its handle, which shares no deleting); true when removed.
bool removeUnlessHeld(const std::string& path);

}  // namespace sunrise
