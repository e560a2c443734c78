#pragma once

#include <string>
#include <string_view>
#include <system_error>

// What went wrong with a file or a folder, in the user's words. Every
// system error that a report, its folder or the coordinates link can meet
// is one of these faults, whatever system and numbering it comes from; the
// faults, and not the numbers, are told to the user.
namespace sunrise {

enum class FileFault {
  Exists,         // a file or folder of that name is already there
  NoSuchFile,     // a folder on the way is missing
  NotAFolder,     // a plain file stands where a folder should be
  IsAFolder,      // a folder stands where the file should be
  NotPlainFile,   // a device or the like stands where the file should be
  DanglingLink,   // a symbolic link on the way points at nothing
  LinkAtName,     // a symbolic link stands where the file should be
  NoReader,       // a FIFO stands there and nobody reads from it
  NoAccess,       // the user may not do this here
  ReadOnly,       // the disk takes no writes
  NoSpace,        // the disk is full
  Quota,          // the user's share of the disk is used up
  SizeLimit,      // the file would grow past the largest size allowed
  IoError,        // the disk failed to read or write
  DeviceGone,     // the disk is no longer there
  NetworkGone,    // the network drive is no longer there
  Busy,           // another program holds the file open
  LockViolation,  // another program has locked a part of the file
  NoLocks,        // the file system cannot lock files
  NameTooLong,    // a name, or the whole path, is too long
  BadName,        // the name holds characters the system refuses
  TooManyLinks,   // too many symbolic links on the way, or a circle of them
  TooManyOpen,    // the program or the system has too many files open
  NoMemory,       // not enough memory
  Cancelled,      // the report was given up before it was finished
  Other,          // any other error: told with its number
};

// The fault a system error stands for: errno values in the generic
// category everywhere, and in the system category the system's own codes
// (errno values on POSIX systems, Windows' error codes on Windows).
FileFault faultOf(std::error_code error);

// The error of a fault that no system error stands for: a symbolic link
// at the file's own name, which a report is not written through. faultOf
// gives the fault back.
std::error_code fileFaultError(FileFault fault);

// The fault in the texts' language, naming what is wrong and, when place is given, the
// file or folder where it is (a file standing where the folder
// /home/u/Sunrise should be). For Other the error's number follows the words, never alone.
std::string fileErrorReason(std::error_code error, std::string_view place = {});
std::string faultReason(FileFault fault, std::string_view place = {}, std::error_code error = {});

}  // namespace sunrise
