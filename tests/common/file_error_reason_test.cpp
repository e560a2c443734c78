/*
 * Checks the Russian words chosen for a failed file operation, first as a bare phrase and then
 * with the path worked in. One table of errno values is run through the generic category and,
 * except on Windows, through the system category as well. Further tests cover faults that the
 * program reports itself, an error that has no words, and the native codes in a Windows build. The
 * expected texts are whole literals, so a change of wording, punctuation or place for the path
 * fails here until the row is changed with it.
 */
#include "common/file_error_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace sunrise {
namespace {

// Every fault, with an error that stands for it, its words alone and its
// words with a place.
struct Row {
  int error;  // an errno value
  // The words expected when no path is given. Several errors may share them: EACCES and EPERM are
  // both "нет доступа".
  const char* alone;
  // Spelled out in full because it can't be built from the bare words by one rule. ENOSPC puts the
  // path in brackets at the end, EBUSY puts it after the word "файл", and ENOENT changes the
  // phrase itself from "папка не существует" to "нет папки /m/x".
  const char* at;  // with the place "/m/x"
};

// Rows under #ifdef drop out where the platform doesn't define the macro, so the table's length
// varies and the tests must loop over it rather than count on a fixed size. Errors that share
// their words still have a row each, since each number needs its own mapping: EMFILE and ENFILE
// would otherwise not both be checked.
const Row kRows[] = {
    {EEXIST, "файл или папка с этим именем уже есть", "на месте /m/x уже есть файл или папка"},
    {ENOENT, "папка не существует", "нет папки /m/x"},
    {ENOTDIR, "часть пути не является папкой", "на месте папки /m/x лежит файл"},
    {EISDIR, "на месте файла папка", "на месте файла /m/x лежит папка"},
    {EINVAL, "на месте файла не обычный файл", "на месте файла /m/x лежит не обычный файл"},
    {ENXIO, "на месте файла канал (FIFO), из которого никто не читает",
     "на месте файла /m/x лежит канал (FIFO), из которого никто не читает"},
    {EPIPE, "на месте файла канал (FIFO), из которого никто не читает",
     "на месте файла /m/x лежит канал (FIFO), из которого никто не читает"},
    {EACCES, "нет доступа", "нет доступа к /m/x"},
    {EPERM, "нет доступа", "нет доступа к /m/x"},
    {EROFS, "диск доступен только для чтения", "диск доступен только для чтения (/m/x)"},
    {ENOSPC, "нет места на диске", "нет места на диске (/m/x)"},
#ifdef EDQUOT
    {EDQUOT, "исчерпана дисковая квота", "исчерпана дисковая квота (/m/x)"},
#endif
    {EFBIG, "превышен наибольший размер файла", "превышен наибольший размер файла (/m/x)"},
    {EIO, "ошибка ввода-вывода: диск неисправен или отключен",
     "ошибка ввода-вывода: диск неисправен или отключен (/m/x)"},
    {ENODEV, "диск отключен", "диск отключен (/m/x)"},
#ifdef ENOMEDIUM
    {ENOMEDIUM, "диск отключен", "диск отключен (/m/x)"},
#endif
#ifdef ESTALE
    {ESTALE, "сетевой диск больше недоступен", "сетевой диск больше недоступен (/m/x)"},
#endif
    {EBUSY, "файл занят другой программой", "файл /m/x занят другой программой"},
    {ETXTBSY, "файл занят другой программой", "файл /m/x занят другой программой"},
    {ENOLCK, "файловая система не позволяет заблокировать файл",
     "файловая система не позволяет заблокировать файл (/m/x)"},
    {ENAMETOOLONG, "слишком длинное имя файла", "слишком длинное имя: /m/x"},
    {EILSEQ, "в имени файла есть знаки, которых система не допускает",
     "в имени файла есть знаки, которых система не допускает (/m/x)"},
    {ELOOP, "на пути слишком много ссылок или они замкнуты в круг",
     "на пути к /m/x слишком много ссылок или они замкнуты в круг"},
    {EMLINK, "на пути слишком много ссылок или они замкнуты в круг",
     "на пути к /m/x слишком много ссылок или они замкнуты в круг"},
    {EMFILE, "открыто слишком много файлов", "открыто слишком много файлов (/m/x)"},
    {ENFILE, "открыто слишком много файлов", "открыто слишком много файлов (/m/x)"},
    {ENOMEM, "недостаточно памяти", "недостаточно памяти (/m/x)"},
    {ECANCELED, "запись прервана", "запись прервана (/m/x)"},
};

// Takes each row through both forms of the call. The number alone doesn't choose the words, the
// category counts too: 5 is EIO as an errno, but ERROR_ACCESS_DENIED as a Windows code. That is
// why the system category is tried here only off Windows.
TEST(FileErrorReason, EveryErrnoOfTheTableInWords) {
  // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run shows all the wrong
  // rows.
  for (const Row& row : kRows) {
    // The braces build a std::error_code from the number and its category. The number is added to
    // the failure message because shared words wouldn't tell which row broke.
    EXPECT_EQ(fileErrorReason({row.error, std::generic_category()}), row.alone) << row.error;
    // The same error with a place must give the other phrase of the row, with the path copied into
    // it unchanged.
    EXPECT_EQ(fileErrorReason({row.error, std::generic_category()}, "/m/x"), row.at) << row.error;
#ifndef _WIN32
    // The system's own numbers are errno values here (Windows has others).
    EXPECT_EQ(fileErrorReason({row.error, std::system_category()}), row.alone) << row.error;
#endif
  }
}

// Faults that no errno stands for, which the program finds itself.
TEST(FileErrorReason, FaultsFoundOnTheDisk) {
  // faultReason takes the fault itself, with no error code in between.
  EXPECT_EQ(faultReason(FileFault::DanglingLink, "/m/x"), "ссылка /m/x указывает на то, чего нет");
  // The Windows table below expects the same phrase without the path for code 33, so a change of
  // these words touches both tests.
  EXPECT_EQ(faultReason(FileFault::LockViolation, "/m/x"), "часть файла /m/x заблокирована другой программой");
  // Here the fault is first turned into an error by fileFaultError and then worded by
  // fileErrorReason, so it can travel the same way as an error from the system. Without a path the
  // phrase is shorter and lacks the verb "лежит".
  EXPECT_EQ(fileErrorReason(fileFaultError(FileFault::LinkAtName)), "на месте файла символическая ссылка");
  EXPECT_EQ(fileErrorReason(fileFaultError(FileFault::LinkAtName), "/m/x"),
            "на месте файла /m/x лежит символическая ссылка");
}

// An error the table lacks keeps its number, after the words.
TEST(FileErrorReason, AnErrorWithoutWordsKeepsItsNumberAfterThem) {
  // EXDEV has no row in kRows, which is what makes it fit for this test. If it is ever given
  // words, another errno without them must take its place. The number is formatted from the macro
  // because errno values differ between platforms.
  EXPECT_EQ(fileErrorReason({EXDEV, std::generic_category()}),
            "непредвиденный отказ системы, код " + std::to_string(EXDEV));
  // The path goes between the words and the number, so the code stays last in both forms.
  EXPECT_EQ(fileErrorReason({EXDEV, std::generic_category()}, "/m/x"),
            "непредвиденный отказ системы (/m/x), код " + std::to_string(EXDEV));
}

#ifdef _WIN32
// Windows' own codes, as GetLastError gives them.
TEST(FileErrorReason, EveryWindowsCodeOfTheTableInWords) {
  // The codes are plain numbers with their names beside them, so the test needs no Windows header.
  // Many codes lead to one phrase: 109, 230, 232 and 233 all mean a pipe that nobody reads. Only
  // the bare words are listed, and the single check after the loop covers a path.
  const struct {
    int code;
    const char* alone;
  } rows[] = {
      {80, "файл или папка с этим именем уже есть"},    // ERROR_FILE_EXISTS
      {183, "файл или папка с этим именем уже есть"},   // ERROR_ALREADY_EXISTS
      {2, "папка не существует"},                       // ERROR_FILE_NOT_FOUND
      {3, "папка не существует"},                       // ERROR_PATH_NOT_FOUND
      {15, "папка не существует"},                      // ERROR_INVALID_DRIVE
      {53, "папка не существует"},                      // ERROR_BAD_NETPATH
      {267, "часть пути не является папкой"},           // ERROR_DIRECTORY
      {230, "на месте файла канал (FIFO), из которого никто не читает"},  // ERROR_BAD_PIPE
      {233, "на месте файла канал (FIFO), из которого никто не читает"},  // ERROR_PIPE_NOT_CONNECTED
      {232, "на месте файла канал (FIFO), из которого никто не читает"},  // ERROR_NO_DATA
      {109, "на месте файла канал (FIFO), из которого никто не читает"},  // ERROR_BROKEN_PIPE
      {5, "нет доступа"},                               // ERROR_ACCESS_DENIED
      {1314, "нет доступа"},                            // ERROR_PRIVILEGE_NOT_HELD
      {19, "диск доступен только для чтения"},          // ERROR_WRITE_PROTECT
      {112, "нет места на диске"},                      // ERROR_DISK_FULL
      {39, "нет места на диске"},                       // ERROR_HANDLE_DISK_FULL
      {1295, "исчерпана дисковая квота"},               // ERROR_DISK_QUOTA_EXCEEDED
      {223, "превышен наибольший размер файла"},        // ERROR_FILE_TOO_LARGE
      {23, "ошибка ввода-вывода: диск неисправен или отключен"},    // ERROR_CRC
      {30, "ошибка ввода-вывода: диск неисправен или отключен"},    // ERROR_READ_FAULT
      {29, "ошибка ввода-вывода: диск неисправен или отключен"},    // ERROR_WRITE_FAULT
      {31, "ошибка ввода-вывода: диск неисправен или отключен"},    // ERROR_GEN_FAILURE
      {1117, "ошибка ввода-вывода: диск неисправен или отключен"},  // ERROR_IO_DEVICE
      {21, "диск отключен"},                            // ERROR_NOT_READY
      {55, "диск отключен"},                            // ERROR_DEV_NOT_EXIST
      {59, "сетевой диск больше недоступен"},           // ERROR_UNEXP_NET_ERR
      {64, "сетевой диск больше недоступен"},           // ERROR_NETNAME_DELETED
      {67, "сетевой диск больше недоступен"},           // ERROR_BAD_NET_NAME
      {32, "файл занят другой программой"},             // ERROR_SHARING_VIOLATION
      {170, "файл занят другой программой"},            // ERROR_BUSY
      {33, "часть файла заблокирована другой программой"},       // ERROR_LOCK_VIOLATION
      {36, "файловая система не позволяет заблокировать файл"},  // ERROR_SHARING_BUFFER_EXCEEDED
      {50, "файловая система не позволяет заблокировать файл"},  // ERROR_NOT_SUPPORTED
      {206, "слишком длинное имя файла"},               // ERROR_FILENAME_EXCED_RANGE
      {111, "слишком длинное имя файла"},               // ERROR_BUFFER_OVERFLOW
      {123, "в имени файла есть знаки, которых система не допускает"},  // ERROR_INVALID_NAME
      {1142, "на пути слишком много ссылок или они замкнуты в круг"},   // ERROR_TOO_MANY_LINKS
      {1921, "на пути слишком много ссылок или они замкнуты в круг"},   // ERROR_CANT_RESOLVE_FILENAME
      {4, "открыто слишком много файлов"},              // ERROR_TOO_MANY_OPEN_FILES
      {8, "недостаточно памяти"},                       // ERROR_NOT_ENOUGH_MEMORY
      {14, "недостаточно памяти"},                      // ERROR_OUTOFMEMORY
      {995, "запись прервана"},                         // ERROR_OPERATION_ABORTED
      {1223, "запись прервана"},                        // ERROR_CANCELLED
  };
  // The system category makes these Windows codes. The same numbers in the generic category would
  // be read as errno values and get other words.
  for (const auto& row : rows) EXPECT_EQ(fileErrorReason({row.code, std::system_category()}), row.alone) << row.code;
  // Code 32 is a sharing violation here, while errno 32 is commonly EPIPE, whose words speak of a
  // FIFO. The doubled backslashes are C++ escapes; the path has single ones and must come out with
  // them untouched.
  EXPECT_EQ(fileErrorReason({32, std::system_category()}, "C:\\Sunrise\\x.html"),
            "файл C:\\Sunrise\\x.html занят другой программой");
}
#endif

}  // namespace
}  // namespace sunrise
