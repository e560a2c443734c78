// Windows' own error codes, as GetLastError gives them.
#include "common/system_fault.h"

#include <windows.h>

namespace sunrise {

namespace {

// Codes that MinGW's headers do not name.
constexpr DWORD kDiskQuotaExceeded = 1295;  // ERROR_DISK_QUOTA_EXCEEDED

// One row of the table below, pairing a system code with the fault reported for it. Several codes
// may share a fault, but a code belongs in one row only, because the search stops at the first
// match.
struct CodeFault {
  DWORD code;
  FileFault fault;
};

// Different codes fold into one fault where the table makes no distinction: a missing file, a
// missing folder on the way and a bad drive all give NoSuchFile, and the four pipe codes give
// NoReader. A sharing violation counts as Busy, while a lock violation keeps a fault of its own.
constexpr CodeFault kCodeFaults[] = {
    {ERROR_FILE_EXISTS, FileFault::Exists},
    {ERROR_ALREADY_EXISTS, FileFault::Exists},
    {ERROR_FILE_NOT_FOUND, FileFault::NoSuchFile},
    {ERROR_PATH_NOT_FOUND, FileFault::NoSuchFile},
    {ERROR_INVALID_DRIVE, FileFault::NoSuchFile},
    {ERROR_BAD_NETPATH, FileFault::NoSuchFile},
    {ERROR_DIRECTORY, FileFault::NotAFolder},
    {ERROR_BAD_PIPE, FileFault::NoReader},
    {ERROR_PIPE_NOT_CONNECTED, FileFault::NoReader},
    {ERROR_NO_DATA, FileFault::NoReader},
    {ERROR_BROKEN_PIPE, FileFault::NoReader},
    {ERROR_ACCESS_DENIED, FileFault::NoAccess},
    {ERROR_PRIVILEGE_NOT_HELD, FileFault::NoAccess},
    {ERROR_WRITE_PROTECT, FileFault::ReadOnly},
    {ERROR_DISK_FULL, FileFault::NoSpace},
    {ERROR_HANDLE_DISK_FULL, FileFault::NoSpace},
    {kDiskQuotaExceeded, FileFault::Quota},
    {ERROR_FILE_TOO_LARGE, FileFault::SizeLimit},
    {ERROR_CRC, FileFault::IoError},
    {ERROR_READ_FAULT, FileFault::IoError},
    {ERROR_WRITE_FAULT, FileFault::IoError},
    {ERROR_GEN_FAILURE, FileFault::IoError},
    {ERROR_IO_DEVICE, FileFault::IoError},
    {ERROR_NOT_READY, FileFault::DeviceGone},
    {ERROR_DEV_NOT_EXIST, FileFault::DeviceGone},
    {ERROR_UNEXP_NET_ERR, FileFault::NetworkGone},
    {ERROR_NETNAME_DELETED, FileFault::NetworkGone},
    {ERROR_BAD_NET_NAME, FileFault::NetworkGone},
    {ERROR_SHARING_VIOLATION, FileFault::Busy},
    {ERROR_BUSY, FileFault::Busy},
    {ERROR_LOCK_VIOLATION, FileFault::LockViolation},
    {ERROR_SHARING_BUFFER_EXCEEDED, FileFault::NoLocks},
    {ERROR_NOT_SUPPORTED, FileFault::NoLocks},
    {ERROR_FILENAME_EXCED_RANGE, FileFault::NameTooLong},
    {ERROR_BUFFER_OVERFLOW, FileFault::NameTooLong},
    {ERROR_INVALID_NAME, FileFault::BadName},
    {ERROR_TOO_MANY_LINKS, FileFault::TooManyLinks},
    {ERROR_CANT_RESOLVE_FILENAME, FileFault::TooManyLinks},
    {ERROR_TOO_MANY_OPEN_FILES, FileFault::TooManyOpen},
    {ERROR_NOT_ENOUGH_MEMORY, FileFault::NoMemory},
    {ERROR_OUTOFMEMORY, FileFault::NoMemory},
    {ERROR_OPERATION_ABORTED, FileFault::Cancelled},
    {ERROR_CANCELLED, FileFault::Cancelled},
};

}  // namespace

FileFault systemFault(int code) {
  // The cast makes both sides unsigned. A negative code turns into a value above 0x7FFFFFFF, which
  // matches no row and so ends as Other; 1295 matches the quota row and gives Quota.
  for (const CodeFault& row : kCodeFaults)
    if (row.code == static_cast<DWORD>(code)) return row.fault;
  // A code without a row is not an error here; to report it more exactly, give it a row in the
  // table.
  return FileFault::Other;
}

}  // namespace sunrise
