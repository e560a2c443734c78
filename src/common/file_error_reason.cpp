/*
 * Turns an error code into a reason in the texts' language, in two stages. faultOf() sorts the
 * code into a FileFault according to its category, and faultReason() looks up that fault's text
 * and works the place into it. fileFaultError() goes the other way: it wraps a fault of the
 * program's own finding as a std::error_code, so that it travels like a system error and faultOf()
 * unpacks it unchanged.
 */
#include "common/file_error_reason.h"

#include <cerrno>

#include "common/system_fault.h"
#include "texts/texts.h"

namespace sunrise {

namespace {

struct FaultText {
  FileFault fault;
  Text alone;  // without a place
  Text at;     // with the place put for "…"; Text::none: alone, then the place in brackets
};

// Other must stay the last row, as faultReason() falls back on that row for a fault that has none.
constexpr FaultText kTexts[] = {
    {FileFault::Exists, Text::faultExists, Text::faultExistsAt},
    {FileFault::NoSuchFile, Text::faultNoSuchFile, Text::faultNoSuchFileAt},
    {FileFault::NotAFolder, Text::faultNotAFolder, Text::faultNotAFolderAt},
    {FileFault::IsAFolder, Text::faultIsAFolder, Text::faultIsAFolderAt},
    {FileFault::NotPlainFile, Text::faultNotPlainFile, Text::faultNotPlainFileAt},
    {FileFault::DanglingLink, Text::faultDanglingLink, Text::faultDanglingLinkAt},
    {FileFault::LinkAtName, Text::faultLinkAtName, Text::faultLinkAtNameAt},
    {FileFault::NoReader, Text::faultNoReader, Text::faultNoReaderAt},
    {FileFault::NoAccess, Text::faultNoAccess, Text::faultNoAccessAt},
    {FileFault::ReadOnly, Text::faultReadOnly, Text::none},
    {FileFault::NoSpace, Text::faultNoSpace, Text::none},
    {FileFault::Quota, Text::faultQuota, Text::none},
    {FileFault::SizeLimit, Text::faultSizeLimit, Text::none},
    {FileFault::IoError, Text::faultIoError, Text::none},
    {FileFault::DeviceGone, Text::faultDeviceGone, Text::none},
    {FileFault::NetworkGone, Text::faultNetworkGone, Text::none},
    {FileFault::Busy, Text::faultBusy, Text::faultBusyAt},
    {FileFault::LockViolation, Text::faultLockViolation, Text::faultLockViolationAt},
    {FileFault::NoLocks, Text::faultNoLocks, Text::none},
    {FileFault::NameTooLong, Text::faultNameTooLong, Text::faultNameTooLongAt},
    {FileFault::BadName, Text::faultBadName, Text::none},
    {FileFault::TooManyLinks, Text::faultTooManyLinks, Text::faultTooManyLinksAt},
    {FileFault::TooManyOpen, Text::faultTooManyOpen, Text::none},
    {FileFault::NoMemory, Text::faultNoMemory, Text::none},
    {FileFault::Cancelled, Text::faultCancelled, Text::none},
    {FileFault::Other, Text::faultOther, Text::none},
};

// The first row that matches wins, so two names may share one value on some system; the same names
// as case labels of a switch would not compile there.
struct ErrnoFault {
  int value;
  FileFault fault;
};

// The errno values, as far as the system has them.
constexpr ErrnoFault kErrnoFaults[] = {
    {EEXIST, FileFault::Exists},
    {ENOENT, FileFault::NoSuchFile},
    {ENOTDIR, FileFault::NotAFolder},
    {EISDIR, FileFault::IsAFolder},
    // The report's own word for a name that is no plain file.
    {EINVAL, FileFault::NotPlainFile},
    // Opening a FIFO for writing without blocking, when nobody reads.
    {ENXIO, FileFault::NoReader},
    {EPIPE, FileFault::NoReader},
    {EACCES, FileFault::NoAccess},
    {EPERM, FileFault::NoAccess},
    {EROFS, FileFault::ReadOnly},
    {ENOSPC, FileFault::NoSpace},
#ifdef EDQUOT
    {EDQUOT, FileFault::Quota},
#endif
    {EFBIG, FileFault::SizeLimit},
    {EIO, FileFault::IoError},
    {ENODEV, FileFault::DeviceGone},
#ifdef ENOMEDIUM
    {ENOMEDIUM, FileFault::DeviceGone},
#endif
#ifdef ESTALE
    {ESTALE, FileFault::NetworkGone},
#endif
    {EBUSY, FileFault::Busy},
    {ETXTBSY, FileFault::Busy},
    {ENOLCK, FileFault::NoLocks},
    {EOPNOTSUPP, FileFault::NoLocks},
    {ENAMETOOLONG, FileFault::NameTooLong},
    {EILSEQ, FileFault::BadName},
    {ELOOP, FileFault::TooManyLinks},
    {EMLINK, FileFault::TooManyLinks},
    {EMFILE, FileFault::TooManyOpen},
    {ENFILE, FileFault::TooManyOpen},
    {ENOMEM, FileFault::NoMemory},
    {ECANCELED, FileFault::Cancelled},
};

// The faults of the program's own finding, numbered as FileFault.
class FileFaultCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "sunrise file fault"; }
  std::string message(int value) const override { return faultReason(static_cast<FileFault>(value)); }
};

// Categories are compared by address, so there must be a single object: a code made with a second
// one would not be recognised in faultOf().
const std::error_category& fileFaultCategory() {
  static const FileFaultCategory category;
  return category;
}

}  // namespace

// An error_code of value 0 reads as no error whatever its category, so a fault with the number 0
// would come back from faultOf() as Other.
std::error_code fileFaultError(FileFault fault) { return {static_cast<int>(fault), fileFaultCategory()}; }

FileFault errnoFault(int value) {
  for (const ErrnoFault& row : kErrnoFaults)
    if (row.value == value) return row.fault;
  return FileFault::Other;
}

// The category has to be looked at before the number, because the same number can mean different
// faults in different categories. No error at all also gives Other.
FileFault faultOf(std::error_code error) {
  if (!error) return FileFault::Other;
  if (error.category() == std::system_category()) return systemFault(error.value());
  if (error.category() == std::generic_category()) return errnoFault(error.value());
  if (error.category() == fileFaultCategory()) return static_cast<FileFault>(error.value());
  // Another category: its own idea of the generic condition.
  const std::error_condition condition = error.default_error_condition();
  // A category that maps its value to a generic condition is read as errno: one that maps to
  // ENOENT gives NoSuchFile. A condition that stays in its own category gives Other.
  return condition.category() == std::generic_category() ? errnoFault(condition.value()) : FileFault::Other;
}

// For the place "/mnt/a", NoSuchFile has a second text and gets the place put for its "…", while
// NoSpace has none and becomes its plain text followed by " (/mnt/a)".
std::string faultReason(FileFault fault, std::string_view place, std::error_code error) {
  for (const FaultText& row : kTexts) {
    if (row.fault != fault) continue;
    std::string reason;
    if (place.empty()) {
      reason = text(row.alone);
    } else if (row.at == Text::none) {
      reason = std::string(text(row.alone)) + " (" + std::string(place) + ")";
    } else {
      reason = text(row.at);
      const std::size_t at = reason.find("…");
      // The mark is several bytes long in UTF-8, so its size is taken rather than 1. Each text in
      // the last column must hold it, as replace() throws when find() comes back with npos.
      reason.replace(at, std::string_view("…").size(), place);
    }
    // The text for Other names no cause, so the number is added; it is the value within the
    // error's own category.
    if (fault == FileFault::Other) reason += fill(Text::errorCode, {std::to_string(error.value())});
    return reason;
  }
  // Reached only for a value without a row, such as a number cast to FileFault; the place and the
  // number are then left out.
  return std::string(text(kTexts[std::size(kTexts) - 1].alone));
}

// The error goes along with its fault because faultReason() needs its number for Other.
std::string fileErrorReason(std::error_code error, std::string_view place) {
  return faultReason(faultOf(error), place, error);
}

}  // namespace sunrise
