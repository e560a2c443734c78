#include "report/report_file.h"
#include "texts/texts.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/utf8_path.h"
#include "commands/year_report_command.h"
#include "solar/fixtures.h"
#include "temporary_folder.h"

namespace sunrise {
namespace {

using testing::fieldsOf;
using testing::inputOf;
using testing::moscow;
using testing::Typed;

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class ReportFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::temporaryFolderFor(std::string("sunrise-report-test-") +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  YearReportRun report(const Typed& typed, const std::string& sep = ",") {
    ReportSettings settings;
    settings.folder = utf8FromPath(folder_ / "Sunrise");
    settings.decimalSeparator = sep;
    settings.site = "https://example.org";
    ResultWindow window;
    return runYearReportCommand(fieldsOf(typed), {}, settings, window);
  }

  // path in UTF-8, as the report command gives it.
  static std::string bytesOf(const std::string& path) {
    std::ifstream file(pathFromUtf8(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  // The file's Windows-1251 text back in UTF-8, for readable assertions
  // (the report uses ASCII and the letters А to я only).
  static std::string utf8Of(const std::string& path) {
    const std::string bytes = bytesOf(path);
    std::string text;
    for (unsigned char c : bytes) {
      if (c < 0x80) {
        text.push_back(static_cast<char>(c));
      } else if (c >= 0xC0) {  // А..я
        const char32_t code = 0x410 + (c - 0xC0);
        text.push_back(static_cast<char>(0xC0 | (code >> 6)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
      } else {
        text.push_back('?');
      }
    }
    return text;
  }

  static std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  fs::path folder_;
};

TEST_F(ReportFolder, OneRowForTheLastDayOfTheYear) {
  const YearReportRun run = report(moscow("31", "12"));
  ASSERT_TRUE(run.written) << run.statusText;
  EXPECT_EQ(run.statusText, "Расчеты закончены и произведена их запись в файл! ");
  EXPECT_EQ(run.summerText, "");
  const std::string bytes = bytesOf(run.path);
  EXPECT_EQ(count(bytes, "\r\n"), count(bytes, "\n"));  // every line ends in CR LF
  const std::string text = utf8Of(run.path);
  EXPECT_EQ(count(text, "<tr><td><h3>"), 1u);
  EXPECT_NE(text.find("<tr><td><h3>31.12.2024</td>"), std::string::npos);
  EXPECT_NE(text.find("<br><h3 align=center><font color=navy>на период с 31.12.2024 до конца года\r\n"), std::string::npos);
  EXPECT_NE(text.find("<br><br>Широта 55 град. 45 мин.  N\r\n<br>Долгота 37 град. 37 мин.  E\r\n"
                      "</font></h3><br><br>\r\n\r\n<table"),
            std::string::npos);
  EXPECT_NE(text.find("HREF='https://example.org/favicon.ico'"), std::string::npos);
  const std::string footer =
      "</table>\r\n\r\n<br><br><h3><font color=navy>Программа ''Расчет восхода и захода Солнца''</font>\r\n"
      "<br><font color=maroon>Автор Тальвеш</font></h3></body></html>\r\n";
  EXPECT_EQ(text.substr(text.size() - footer.size()), footer);
}

TEST_F(ReportFolder, TheFourDateFormsAndAllNightTwilight) {
  Typed typed{"5", "3", "2016", "59", "56", "N", "30", "19", "E", "3"};
  const YearReportRun run = report(typed);
  ASSERT_TRUE(run.written);
  const std::string text = utf8Of(run.path);
  for (const char* date : {"05.03.2016", "15.03.2016", "05.11.2016", "15.11.2016"})
    EXPECT_NE(text.find(std::string("<tr><td><h3>") + date + "</td>"), std::string::npos) << date;
  EXPECT_EQ(count(text, "<tr><td><h3>"), 302u);
  EXPECT_GT(count(text, "<td><h4>всю ночь</td>"), 0u);  // white nights in June
  EXPECT_EQ(text.find("-1 ч"), std::string::npos);
}

TEST_F(ReportFolder, TwoRunsAppendTwoDocuments) {
  const YearReportRun first = report(moscow("1", "12"));
  const YearReportRun second = report(moscow("1", "12"));
  ASSERT_TRUE(first.written && second.written);
  EXPECT_EQ(first.path, second.path);
  const std::string text = utf8Of(first.path);
  EXPECT_EQ(count(text, "<html>"), 2u);
  EXPECT_EQ(count(text, "</html>"), 2u);
  EXPECT_EQ(count(text, "<tr><td><h3>"), 62u);
}

TEST_F(ReportFolder, AFolderThatCannotBeMadeIsReported) {
  ReportSettings settings;
  settings.folder = utf8FromPath(folder_ / "missing" / "Sunrise");  // only the last level is made
  ResultWindow window;
  const YearReportRun run = runYearReportCommand(fieldsOf(moscow("1", "12")), {}, settings, window);
  EXPECT_FALSE(run.written);
  EXPECT_EQ(run.statusText, "Не удалось записать файл: " + run.path);
  EXPECT_EQ(run.failureReason, "не удалось создать папку " + settings.folder + ": нет папки " +
                                   (folder_ / "missing").string());
  EXPECT_EQ(fileFailureWarning(run),
            "Не удалось записать файл!\n" + run.path + "\nПричина: " + run.failureReason + ".");
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

// Where the report cannot go, the run says why in words, naming the place
// on the way that is at fault.
TEST_F(ReportFolder, EachUnusableFolderHasItsReason) {
  std::ofstream(folder_ / "plain") << "x";
  const std::string name = "Восход и заход Солнца с 1.12.2024 на широте 55,75.html";
  fs::create_directories(folder_ / "Sunrise" / pathFromUtf8(name));
  const std::string plain = utf8FromPath(folder_ / "plain");
  struct Case {
    fs::path folder;
    std::string reason;
  };
  std::vector<Case> cases = {
      {folder_ / "plain" / "Sunrise", "не удалось создать папку " + utf8FromPath(folder_ / "plain" / "Sunrise") +
                                          ": на месте папки " + plain + " лежит файл"},
      {folder_ / "plain", "не удалось создать папку " + plain + ": на месте папки " + plain + " лежит файл"},
      {folder_ / "Sunrise", "на месте файла папка"},
  };
#ifndef _WIN32
  const std::string link = utf8FromPath(folder_ / "link");
  fs::create_symlink(folder_ / "gone", folder_ / "link");
  cases.push_back({folder_ / "link", "не удалось создать папку " + link + ": ссылка " + link + " указывает на то, чего нет"});
  const std::string linkOnTheWay = utf8FromPath(folder_ / "link" / "Sunrise");
  cases.push_back({folder_ / "link" / "Sunrise",
                   "не удалось создать папку " + linkOnTheWay + ": ссылка " + link + " указывает на то, чего нет"});
  fs::create_directories(folder_ / "fifo");
  ASSERT_EQ(::mkfifo(utf8FromPath(folder_ / "fifo" / pathFromUtf8(name)).c_str(), 0600), 0);
  cases.push_back({folder_ / "fifo", "на месте файла канал (FIFO), из которого никто не читает"});
  fs::create_directories(folder_ / "dangling");
  const std::string file = utf8FromPath(folder_ / "dangling" / pathFromUtf8(name));
  fs::create_symlink(folder_ / "gone" / "x.html", pathFromUtf8(file));
  cases.push_back({folder_ / "dangling", "ссылка " + file + " указывает на то, чего нет"});
  // A link at the name to a file elsewhere: the report is not appended to
  // that file.
  fs::create_directories(folder_ / "linked");
  std::ofstream(folder_ / "elsewhere.html") << "not a report";
  fs::create_symlink(folder_ / "elsewhere.html", folder_ / "linked" / pathFromUtf8(name));
  cases.push_back({folder_ / "linked", "на месте файла символическая ссылка"});
#endif
  for (const Case& c : cases) {
    ReportSettings settings;
    settings.folder = utf8FromPath(c.folder);
    ResultWindow window;
    const YearReportRun run = runYearReportCommand(fieldsOf(moscow("1", "12")), {}, settings, window);
    EXPECT_FALSE(run.written) << c.folder;
    EXPECT_EQ(run.failureReason, c.reason) << c.folder;
  }
#ifndef _WIN32
  EXPECT_EQ(bytesOf(utf8FromPath(folder_ / "elsewhere.html")), "not a report");
  EXPECT_TRUE(fs::is_symlink(folder_ / "linked" / pathFromUtf8(name)));
#endif
  ReportSettings noHome;  // no home folder known: no folder at all
  ResultWindow window;
  const YearReportRun run = runYearReportCommand(fieldsOf(moscow("1", "12")), {}, noHome, window);
  EXPECT_FALSE(run.written);
  EXPECT_EQ(run.path, "Восход и заход Солнца с 1.12.2024 на широте 55,75.html");
  // As the system says it: the HOME variable where there is one.
#ifdef _WIN32
  EXPECT_EQ(run.failureReason, "не задана папка отчетов");
#else
  EXPECT_EQ(run.failureReason, "не задана домашняя папка (переменная HOME)");
#endif
  EXPECT_EQ(run.summerText, "");
}

// A file the system says is not there though its opening was to make it:
// with the folder in place the name is what the system refused (Wine does
// so with a Cyrillic name under an ASCII locale); with the folder gone
// meanwhile, the folder is named.
TEST_F(ReportFolder, AFileNotMadeInItsFolderIsARefusedName) {
  struct Case {
    bool folderGoes;
    std::string reason;
  };
  const fs::path sunrise = folder_ / "Sunrise";
  const Case cases[] = {
      {false, "в имени файла есть знаки, которых система не допускает"},
      {true, "нет папки " + utf8FromPath(sunrise)},
  };
  for (const Case& c : cases) {
    ReportSettings settings;
    settings.folder = utf8FromPath(sunrise);
    ResultWindow window;
    YearReportHooks hooks;
    hooks.openFile = [&](const std::string&, std::error_code& error) -> std::unique_ptr<AppendFile> {
      if (c.folderGoes) fs::remove_all(sunrise);
      error = std::make_error_code(std::errc::no_such_file_or_directory);
      return nullptr;
    };
    const YearReportRun run = runYearReportCommand(fieldsOf(moscow("1", "12")), {}, settings, window, hooks);
    EXPECT_FALSE(run.written);
    EXPECT_EQ(run.failureReason, c.reason) << "the folder goes: " << c.folderGoes;
  }
}

// A separator that Windows-1251 lacks is a full stop in the name and in
// every figure of the file, never a "?".
TEST_F(ReportFolder, ASeparatorTheCodePageLacksIsAFullStop) {
  const YearReportRun run = report(moscow("31", "12"), "\xD9\xAB");
  ASSERT_TRUE(run.written) << run.failureReason;
  EXPECT_TRUE(run.path.ends_with("на широте 55.75.html")) << run.path;
  const std::string bytes = bytesOf(run.path);
  EXPECT_EQ(bytes.find('?'), std::string::npos);
  EXPECT_NE(bytes.find("<td><h3 align=center>-23.08</td>"), std::string::npos);
}

// Whole reports, byte for byte as the golden files hold them
// (tests/golden/README.md).
TEST_F(ReportFolder, GoldenReports) {
  struct Case {
    Typed typed;
    const char* golden;
    const char* name;
  };
  const Case cases[] = {
      {{"1", "12", "2024", "55", "45", "N", "37", "37", "E", "3"}, "report_moscow_2024-12-01.html",
       "Восход и заход Солнца с 1.12.2024 на широте 55,75.html"},
      {{"1", "11", "2024", "70", "30", "S", "65", "", "W", "-4", "1", "-7"}, "report_south_polar_2024-11-01.html",
       "Восход и заход Солнца с 1.11.2024 на широте -70,5.html"},
  };
  for (const Case& c : cases) {
    const YearReportRun run = report(c.typed);
    ASSERT_TRUE(run.written);
    EXPECT_EQ(utf8FromPath(pathFromUtf8(run.path).filename()), c.name);
    EXPECT_TRUE(bytesOf(run.path) == bytesOf(std::string(SUNRISE_GOLDEN_DIR "/") + c.golden)) << c.golden;
  }
}

TEST_F(ReportFolder, RefusalsTouchNoFile) {
  const YearReportRun leap = report({"29", "2", "2023", "55", "45", "N", "37", "37", "E", "3"});
  EXPECT_EQ(leap.prelude.message, "Год не високосный, 28 дней в феврале!");
  EXPECT_EQ(leap.statusText, "Подождите, пожалуйста! Ведутся расчеты и запись в файл!");
  const YearReportRun empty = report({"", "2", "2023", "55", "45", "N", "37", "37", "E", "3"});
  EXPECT_EQ(empty.statusText, "");
  EXPECT_FALSE(fs::exists(folder_ / "Sunrise"));
}

// 2100 and 1900 are leap by the rule of four only: the last row is still
// that of 31 December, right before the footer.
TEST_F(ReportFolder, ACenturyYearEndsWithItsThirtyFirstOfDecember) {
  for (const auto& [day, month, year, rows] : {std::tuple{"1", "1", "2100", 365u}, {"25", "2", "1900", 310u}}) {
    Typed typed = moscow(day, month);
    typed.year = year;
    const YearReportRun run = report(typed);
    ASSERT_TRUE(run.written) << year;
    const std::string text = utf8Of(run.path);
    EXPECT_EQ(count(text, "<tr><td><h3>"), rows) << year;
    const std::size_t last = text.rfind("<tr><td><h3>");
    EXPECT_EQ(text.substr(last, 22), std::string("<tr><td><h3>31.12.") + year) << year;
    EXPECT_EQ(text.find("01.01.", last), std::string::npos) << year;
    EXPECT_LT(text.find("</table>", last), text.find("<tr>", last + 1)) << year;
  }
}

TEST_F(ReportFolder, AMonthBeyondTheYearStillFinishesTheFile) {
  const YearReportRun run = report({"5", "25", "2024", "55", "45", "N", "37", "37", "E", "3"});
  ASSERT_TRUE(run.written);
  const std::string text = utf8Of(run.path);
  EXPECT_EQ(count(text, "<tr><td><h3>"), 0u);
  EXPECT_NE(text.find("</html>"), std::string::npos);
  EXPECT_EQ(run.statusText, "Расчеты закончены и произведена их запись в файл! ");
}

#ifndef _WIN32
// The file size limit and the locks of another program are POSIX ones here;
// the cross-check of the Windows program covers its reports.

// The file size limit of this process, as a full disk stops a report
// halfway; SIGXFSZ is ignored meanwhile so that the write beyond it fails
// instead of ending the process. Both are put back afterwards.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signalBefore_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*signalBefore_)(int) = nullptr;
};

// A report cut off halfway leaves the file as it was: earlier reports
// byte for byte, and no file where there was none.
TEST_F(ReportFolder, AReportCutOffLeavesTheFileAsItWas) {
  const YearReportRun first = report(moscow("1", "1"));
  ASSERT_TRUE(first.written);
  const std::string before = bytesOf(first.path);
  {
    const FileSizeLimit limit(before.size() + before.size() / 2);
    const YearReportRun second = report(moscow("1", "1"));
    EXPECT_FALSE(second.written);
    EXPECT_EQ(second.failureReason, "превышен наибольший размер файла");
    EXPECT_EQ(second.statusText, "Не удалось записать файл: " + second.path);
  }
  EXPECT_TRUE(bytesOf(first.path) == before);

  fs::remove(first.path);
  {
    const FileSizeLimit limit(before.size() / 2);
    const YearReportRun cut = report(moscow("1", "1"));
    EXPECT_FALSE(cut.written);
  }
  EXPECT_FALSE(fs::exists(first.path));
  EXPECT_TRUE(fs::is_empty(folder_ / "Sunrise"));

  // A file that was there but empty stays, empty.
  std::ofstream(first.path).close();
  {
    const FileSizeLimit limit(before.size() / 2);
    EXPECT_FALSE(report(moscow("1", "1")).written);
  }
  EXPECT_TRUE(fs::exists(first.path));
  EXPECT_EQ(fs::file_size(first.path), 0u);
}

// Another holder of the file's lock: an open file of its own, as another
// program's report has.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path) : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644)) {
    EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
  }
  ~LockHolder() { release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  void write(const std::string& bytes) { EXPECT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  void release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// A report waits for the file while another holds it, says so, and then
// writes its whole document after the other's.
TEST_F(ReportFolder, AReportWaitsForTheFileAndSaysSo) {
  fs::create_directories(folder_ / "Sunrise");
  const std::string path = (folder_ / "Sunrise" / reportFileName(inputOf(moscow("1", "12")), ",")).string();
  LockHolder other(path);
  other.write("earlier\r\n");
  std::vector<LockWait> heard;
  ReportSettings settings;
  settings.folder = (folder_ / "Sunrise").string();
  ResultWindow window;
  const YearReportRun run =
      runYearReportCommand(fieldsOf(moscow("1", "12")), {}, settings, window, YearReportHooks::waitingWith([&](LockWait wait) {
        heard.push_back(wait);
        if (heard.size() == 3) {
          other.write("the other's end\r\n");  // while this report waits
          other.release();
        }
      }));
  ASSERT_TRUE(run.written) << run.failureReason;
  EXPECT_TRUE(run.waitedForLock);
  EXPECT_EQ(heard, (std::vector<LockWait>{LockWait::Begins, LockWait::GoesOn, LockWait::GoesOn}));
  const std::string text = utf8Of(path);
  EXPECT_TRUE(text.starts_with("earlier\r\nthe other's end\r\n<html>")) << text.substr(0, 40);
  EXPECT_EQ(count(text, "<html>"), 1u);

  const YearReportRun free = report(moscow("1", "12"));
  EXPECT_FALSE(free.waitedForLock);
}

// A report that made the file and failed removes it; one waiting for that
// file meanwhile then writes into a file of that name, not into the
// removed one.
TEST_F(ReportFolder, AWaitingReportFollowsAFileRemovedMeanwhile) {
  fs::create_directories(folder_ / "Sunrise");
  const std::string path = (folder_ / "Sunrise" / reportFileName(inputOf(moscow("1", "12")), ",")).string();
  LockHolder other(path);
  ReportSettings settings;
  settings.folder = (folder_ / "Sunrise").string();
  ResultWindow window;
  const YearReportRun run =
      runYearReportCommand(fieldsOf(moscow("1", "12")), {}, settings, window, YearReportHooks::waitingWith([&](LockWait wait) {
        if (wait != LockWait::Begins) return;
        fs::remove(path);
        other.release();
      }));
  ASSERT_TRUE(run.written) << run.failureReason;
  const std::string text = utf8Of(path);
  EXPECT_TRUE(text.starts_with("<html>"));
  EXPECT_EQ(count(text, "</html>"), 1u);
}
#endif  // _WIN32

#ifndef _WIN32
// What a chart killed while it wrote left in the folder goes with the next
// report, and with the next start.
TEST_F(ReportFolder, TheNextReportRemovesAKilledChartsNewFile) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  fs::create_directories(folder_ / "Sunrise");
  const fs::path chart = folder_ / "Sunrise" / pathFromUtf8("Восход и заход Солнца с 1.1.2024 на широте 55,75.svg");
  const fs::path leftover = chart.string() + ".new-" + std::to_string(child) + "-1";
  std::ofstream(leftover) << "<svg>half";
  ASSERT_TRUE(report(moscow("1", "12")).written);
  EXPECT_FALSE(fs::exists(leftover));
  std::ofstream(leftover) << "<svg>half";
  rollBackUnfinishedReports(utf8FromPath(folder_ / "Sunrise"));
  EXPECT_FALSE(fs::exists(leftover));
}
#endif

// A report given up before it is closed is taken back out of the file.
TEST_F(ReportFolder, AnUnfinishedReportIsTakenOut) {
  const YearReportRun first = report(moscow("31", "12"));
  const std::string before = bytesOf(first.path);
  {
    ReportFile file(first.path);
    file.writeLines(reportFooter());
  }
  EXPECT_TRUE(bytesOf(first.path) == before);
  const std::string fresh = (folder_ / "fresh.html").string();
  {
    ReportFile file(fresh);
    file.writeLine("<html>");
  }
  EXPECT_FALSE(fs::exists(fresh));
}

// What a report killed halfway leaves: the earlier document, part of its
// own after it, and its journal naming the earlier length.
class LeftoverReport : public ReportFolder {
 protected:
  void SetUp() override {
    ReportFolder::SetUp();
    const YearReportRun first = report(moscow("1", "1"));
    ASSERT_TRUE(first.written);
    path_ = first.path;
    earlier_ = bytesOf(path_);
  }
  void leave(const std::string& appended, const std::string& journal) {
    std::ofstream(pathFromUtf8(path_), std::ios::binary | std::ios::app) << appended;
    std::ofstream(pathFromUtf8(journalPath(path_)), std::ios::binary) << journal;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& entry : fs::directory_iterator(folder_ / "Sunrise")) all.push_back(utf8FromPath(entry.path().filename()));
    return all;
  }
  std::string name() const { return utf8FromPath(pathFromUtf8(path_).filename()); }

  std::string path_;
  std::string earlier_;
};

TEST_F(LeftoverReport, TheNextReportRollsItBackFirst) {
  leave("<html><head><title>half a report", journalRecord(earlier_.size(), false));
  const YearReportRun next = report(moscow("1", "1"));
  ASSERT_TRUE(next.written) << next.failureReason;
  EXPECT_TRUE(bytesOf(path_) == earlier_ + earlier_);
  EXPECT_EQ(names(), std::vector<std::string>{name()});
}

TEST_F(LeftoverReport, TheProgramsStartRollsBackWhatEachJournalNames) {
  const struct {
    const char* what;
    std::string appended;
    std::string journal;
    bool earlierStays;
  } cases[] = {
      {"a whole journal", "<tr><td><h3>05.", journalRecord(earlier_.size(), false), true},
      {"zeros a power loss left after the earlier document", std::string(769, '\0'),
       journalRecord(earlier_.size(), false), true},
      {"a journal cut short: nothing was appended after it", "", journalRecord(earlier_.size(), false).substr(0, 30), true},
      {"an empty journal", "", "", true},
      {"a journal with other bytes in it", "", "sunrise report journal 1\nlength 5\nmade 0\ncheck 00000000\n", true},
      {"the report had made the file", "<html><head>", journalRecord(0, true), false},
  };
  for (const auto& c : cases) {
    std::ofstream(pathFromUtf8(path_), std::ios::binary | std::ios::trunc) << (c.earlierStays ? earlier_ : "");
    leave(c.appended, c.journal);
    rollBackUnfinishedReports(utf8FromPath(folder_ / "Sunrise"));
    if (c.earlierStays) {
      EXPECT_TRUE(bytesOf(path_) == earlier_) << c.what;
      EXPECT_EQ(names(), std::vector<std::string>{name()}) << c.what;
    } else {
      EXPECT_TRUE(names().empty()) << c.what;
    }
  }
}

// A killed report had made the file: whatever rolls it back takes the file
// away, as that report would have, and leaves no empty file behind; a
// report that rolled it back and then fails too.
TEST_F(LeftoverReport, AFileTheKilledReportMadeGoesWithIt) {
  const auto killedInAFileItMade = [&] {
    std::ofstream(pathFromUtf8(path_), std::ios::binary | std::ios::trunc).close();
    leave("<html><head><title>half a report", journalRecord(0, true));
  };
  killedInAFileItMade();
  EXPECT_TRUE(ReportFile::rollBackLeftover(path_));
  EXPECT_TRUE(names().empty());
  killedInAFileItMade();
  {
    ReportFile next(path_);
    next.writeLine("<html>");
  }
  EXPECT_TRUE(names().empty());
}

// A journal whose report file is gone, and a file of another program that
// only ends like a journal.
TEST_F(LeftoverReport, NothingElseIsTouched) {
  const std::string other = utf8FromPath(folder_ / "Sunrise" / "notes.html-journal");
  std::ofstream(pathFromUtf8(other)) << "my own notes";
  leave("", journalRecord(0, true));
  fs::remove(pathFromUtf8(path_));
  rollBackUnfinishedReports(utf8FromPath(folder_ / "Sunrise"));
  EXPECT_EQ(names(), std::vector<std::string>{"notes.html-journal"});
  EXPECT_EQ(bytesOf(other), "my own notes");
}

// A report killed after it made its file and before its journal was
// written leaves the file empty; an empty file of another name stays.
TEST_F(LeftoverReport, AnEmptyReportFileGoesAtTheStart) {
  std::ofstream(pathFromUtf8(path_), std::ios::trunc).close();
  std::ofstream(folder_ / "Sunrise" / "notes.html").close();
  rollBackUnfinishedReports(utf8FromPath(folder_ / "Sunrise"));
  EXPECT_EQ(names(), std::vector<std::string>{"notes.html"});
}

// Whatever language the texts show, the sweep knows a report by its name's
// pattern, not by a file that merely begins with the report's words.
TEST_F(LeftoverReport, TheSweepKnowsReportsByTheirNamesPatternInEveryLanguage) {
  std::ofstream(pathFromUtf8(path_), std::ios::trunc).close();
  const std::string alike = "Восход и заход Солнца с моря.html";
  std::ofstream(folder_ / "Sunrise" / pathFromUtf8(alike)).close();
  setLanguage(Language::english);
  rollBackUnfinishedReports(utf8FromPath(folder_ / "Sunrise"));
  setLanguage(Language::russian);
  EXPECT_EQ(names(), std::vector<std::string>{alike});
}

TEST(ReportJournal, RecordsReadBackAndNothingElseDoes) {
  std::uint64_t length = 0;
  bool made = false;
  ASSERT_TRUE(parseJournal(journalRecord(101597, false), length, made));
  EXPECT_EQ(length, 101597u);
  EXPECT_FALSE(made);
  ASSERT_TRUE(parseJournal(journalRecord(0, true), length, made));
  EXPECT_TRUE(made);
  std::string changed = journalRecord(101597, false);
  changed[changed.find("1015")] = '2';
  EXPECT_FALSE(parseJournal(changed, length, made));
  EXPECT_FALSE(parseJournal(journalRecord(7, false) + "x", length, made));
  EXPECT_TRUE(looksLikeJournal(journalRecord(7, false).substr(0, 9)));
  EXPECT_FALSE(looksLikeJournal("my own notes"));
}

#ifndef _WIN32
// A signal that ends the program while a report is written, on the
// report's thread or on another one: the report is taken back out of the
// file, the journal removed, and the program ends by that signal.
TEST_F(LeftoverReport, AnEndingSignalPutsTheFileBackFirst) {
  const struct {
    const char* what;
    int signal;
    bool fromAnotherThread;
  } cases[] = {
      {"SIGTERM", SIGTERM, false},
      {"SIGINT", SIGINT, false},
      {"SIGHUP on another thread", SIGHUP, true},
  };
  for (const auto& c : cases) {
    const auto reportAndSignal = [&] {
      putBackReportsOnEnd();
      ReportSettings settings;
      settings.folder = utf8FromPath(folder_ / "Sunrise");
      YearReportHooks hooks;
      int rows = 0;
      // By the 300th row the journal and the first 64 KiB are written.
      hooks.onRow = [&](const YearRow&) {
        if (++rows != 300) return;
        if (!c.fromAnotherThread) {
          ::raise(c.signal);
          return;
        }
        std::thread([&] { ::pthread_kill(::pthread_self(), c.signal); }).join();
      };
      ResultWindow window;
      runYearReportCommand(fieldsOf(moscow("1", "1")), {}, settings, window, hooks);
      std::exit(0);
    };
    EXPECT_EXIT(reportAndSignal(), ::testing::KilledBySignal(c.signal), "") << c.what;
    EXPECT_TRUE(bytesOf(path_) == earlier_) << c.what;
    EXPECT_EQ(names(), std::vector<std::string>{name()}) << c.what;
  }
}
#endif

#ifdef _WIN32
// A file that another program holds open without sharing is busy, not
// forbidden, and stays as it was.
TEST_F(ReportFolder, AFileHeldWithoutSharingIsBusy) {
  const YearReportRun first = report(moscow("1", "12"));
  ASSERT_TRUE(first.written);
  const std::string before = bytesOf(first.path);
  const HANDLE held = CreateFileW(pathFromUtf8(first.path).wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const YearReportRun second = report(moscow("1", "12"));
  CloseHandle(held);
  EXPECT_FALSE(second.written);
  EXPECT_EQ(second.failureReason, "файл занят другой программой");
  EXPECT_TRUE(bytesOf(first.path) == before);
}
#endif

}  // namespace
}  // namespace sunrise
