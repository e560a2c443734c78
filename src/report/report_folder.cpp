#include "report/report_folder.h"

#include <filesystem>

#include "common/file_error_reason.h"
#include "common/utf8_path.h"

namespace sunrise {

namespace fs = std::filesystem;

namespace {

// The place on the way to path (path itself included) where the fault
// lies, found on the disk as it is now: the first name that is missing,
// is a link to nothing, or is not a folder though more follows it. With
// no such place, fault is left as it was and the path is the place.
fs::path faultyPlace(const fs::path& path, FileFault& fault) {
  const fs::path whole = path.has_filename() ? path : path.parent_path();  // "…/Sunrise/"
  // From the root ("/", "C:\") down, name by name.
  fs::path place = whole.root_path();
  const fs::path names = whole.relative_path();
  for (auto part = names.begin(); part != names.end(); ++part) {
    place /= *part;
    std::error_code error;
    const fs::file_status target = fs::status(place, error);
    if (fs::exists(target)) {
      if (!fs::is_directory(target) && std::next(part) != names.end()) {
        fault = FileFault::NotAFolder;
        return place;
      }
      continue;
    }
    std::error_code linkError;
    fault = fs::is_symlink(fs::symlink_status(place, linkError)) ? FileFault::DanglingLink : FileFault::NoSuchFile;
    return place;
  }
  return whole;
}

}  // namespace

bool nasDirExists(const std::string& strPathName) {
  std::error_code error;
  fs::directory_iterator entries(pathFromUtf8(strPathName), error);
  return !error;
}

std::string folderFaultReason(const std::string& folder, std::error_code error) {
  FileFault fault = faultOf(error);
  switch (fault) {
    case FileFault::Exists:
    case FileFault::NoSuchFile:
    case FileFault::NotAFolder: {
      // A name that exists but is no folder is a plain file or a link to
      // nothing; Windows says "not found" of a parent that is a file.
      FileFault found = FileFault::NotAFolder;
      const fs::path place = faultyPlace(pathFromUtf8(folder), found);
      if (fault == FileFault::Exists && found == FileFault::NotAFolder) {
        std::error_code ignored;
        if (fs::is_directory(fs::status(pathFromUtf8(folder), ignored))) return faultReason(FileFault::NoAccess, folder);
      }
      return faultReason(found, utf8FromPath(place));
    }
    case FileFault::NoAccess: {
      // Making a folder is writing into its parent.
      fs::path path = pathFromUtf8(folder);
      if (!path.has_filename()) path = path.parent_path();
      return faultReason(fault, utf8FromPath(path.parent_path()));
    }
    default:
      return faultReason(fault, {}, error);
  }
}

std::string reportFileFaultReason(const std::string& path, std::error_code error) {
  FileFault fault = faultOf(error);
  if (fault == FileFault::NoSuchFile || fault == FileFault::NotAFolder) {
    FileFault found = fault;
    const fs::path whole = pathFromUtf8(path);
    const fs::path place = faultyPlace(whole, found);
    if (found == FileFault::NotAFolder || found == FileFault::DanglingLink ||
        (found == FileFault::NoSuchFile && place != whole))
      return faultReason(found, utf8FromPath(place));
    // Every folder on the way is there and only the file is missing, which
    // the opening was to make: the system did not take the file's name.
    // Wine does so with a name that the Unix side's character set cannot
    // hold (Cyrillic under an ASCII locale).
    if (fault == FileFault::NoSuchFile && found == FileFault::NoSuchFile) return faultReason(FileFault::BadName);
  }
  return faultReason(fault, {}, error);
}

}  // namespace sunrise
