#include "common/file_error_reason.h"

#include <cerrno>

#include "common/system_fault.h"

namespace sunrise {

namespace {

struct FaultText {
  FileFault fault;
  std::string_view alone;  // without a place
  std::string_view at;     // with the place put for "…"; empty: alone, then the place in brackets
};

constexpr FaultText kTexts[] = {
    {FileFault::Exists, "файл или папка с этим именем уже есть", "на месте … уже есть файл или папка"},
    {FileFault::NoSuchFile, "папка не существует", "нет папки …"},
    {FileFault::NotAFolder, "часть пути не является папкой", "на месте папки … лежит файл"},
    {FileFault::IsAFolder, "на месте файла папка", "на месте файла … лежит папка"},
    {FileFault::NotPlainFile, "на месте файла не обычный файл", "на месте файла … лежит не обычный файл"},
    {FileFault::DanglingLink, "ссылка на пути указывает на то, чего нет", "ссылка … указывает на то, чего нет"},
    {FileFault::LinkAtName, "на месте файла символическая ссылка", "на месте файла … лежит символическая ссылка"},
    {FileFault::NoReader, "на месте файла канал (FIFO), из которого никто не читает",
     "на месте файла … лежит канал (FIFO), из которого никто не читает"},
    {FileFault::NoAccess, "нет доступа", "нет доступа к …"},
    {FileFault::ReadOnly, "диск доступен только для чтения", ""},
    {FileFault::NoSpace, "нет места на диске", ""},
    {FileFault::Quota, "исчерпана дисковая квота", ""},
    {FileFault::SizeLimit, "превышен наибольший размер файла", ""},
    {FileFault::IoError, "ошибка ввода-вывода: диск неисправен или отключен", ""},
    {FileFault::DeviceGone, "диск отключен", ""},
    {FileFault::NetworkGone, "сетевой диск больше недоступен", ""},
    {FileFault::Busy, "файл занят другой программой", "файл … занят другой программой"},
    {FileFault::LockViolation, "часть файла заблокирована другой программой",
     "часть файла … заблокирована другой программой"},
    {FileFault::NoLocks, "файловая система не позволяет заблокировать файл", ""},
    {FileFault::NameTooLong, "слишком длинное имя файла", "слишком длинное имя: …"},
    {FileFault::BadName, "в имени файла есть знаки, которых система не допускает", ""},
    {FileFault::TooManyLinks, "на пути слишком много ссылок или они замкнуты в круг",
     "на пути к … слишком много ссылок или они замкнуты в круг"},
    {FileFault::TooManyOpen, "открыто слишком много файлов", ""},
    {FileFault::NoMemory, "недостаточно памяти", ""},
    {FileFault::Cancelled, "запись прервана", ""},
    {FileFault::Other, "непредвиденный отказ системы", ""},
};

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

const std::error_category& fileFaultCategory() {
  static const FileFaultCategory category;
  return category;
}

}  // namespace

std::error_code fileFaultError(FileFault fault) { return {static_cast<int>(fault), fileFaultCategory()}; }

FileFault errnoFault(int value) {
  for (const ErrnoFault& row : kErrnoFaults)
    if (row.value == value) return row.fault;
  return FileFault::Other;
}

FileFault faultOf(std::error_code error) {
  if (!error) return FileFault::Other;
  if (error.category() == std::system_category()) return systemFault(error.value());
  if (error.category() == std::generic_category()) return errnoFault(error.value());
  if (error.category() == fileFaultCategory()) return static_cast<FileFault>(error.value());
  // Another category: its own idea of the generic condition.
  const std::error_condition condition = error.default_error_condition();
  return condition.category() == std::generic_category() ? errnoFault(condition.value()) : FileFault::Other;
}

std::string faultReason(FileFault fault, std::string_view place, std::error_code error) {
  for (const FaultText& row : kTexts) {
    if (row.fault != fault) continue;
    std::string text;
    if (place.empty()) {
      text = row.alone;
    } else if (row.at.empty()) {
      text = std::string(row.alone) + " (" + std::string(place) + ")";
    } else {
      text = row.at;
      const std::size_t at = text.find("…");
      text.replace(at, std::string_view("…").size(), place);
    }
    if (fault == FileFault::Other) text += ", код " + std::to_string(error.value());
    return text;
  }
  return std::string(kTexts[std::size(kTexts) - 1].alone);
}

std::string fileErrorReason(std::error_code error, std::string_view place) {
  return faultReason(faultOf(error), place, error);
}

}  // namespace sunrise
