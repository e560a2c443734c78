// The year report with each step of its journal failing alone: the report
// file lives on a disk in memory that fails the step it is told to, the
// way a full disk, a failing device or a folder taken out of reach would.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "common/utf8_path.h"
#include "report/append_file.h"
#include "report/report_file.h"
#include "report/report_folder.h"
#include "solar/fixtures.h"
#include "temporary_folder.h"
#include "commands/year_report_command.h"

namespace sunrise {
namespace {

namespace fs = std::filesystem;

// The steps of a report that change what is on the disk, in their order.
enum class Step {
  JournalWrite,    // the journal's record is written beside the file
  JournalSync,     // the journal is brought to the device
  Append,          // a piece of the document goes onto the file's end
  DocumentSync,    // the whole document is brought to the device
  JournalRemoval,  // the journal goes: the document stays
  CutBack,         // after a failure, the file is cut back to its earlier length
};

struct Fault {
  Step step;
  int call;  // which call of that step fails, from 1
  std::errc error;
};

// One report file and its journal as a disk holds them: what a program
// reads back, and whether it is on the device yet. Steps taken before
// what they stand on is on the device are noted as misorders.
class FakeDisk {
 public:
  bool exists = false;
  std::string bytes;
  bool bytesOnDevice = true;
  std::optional<std::string> journal;
  bool journalOpen = false;  // written, and not yet brought to the device
  bool journalOnDevice = false;
  std::vector<std::string> misorders;
  int busyTries = 0;  // the tries at the lock that find it held by another report
  int opens = 0;

  void failAt(const std::vector<Fault>& faults) {
    faults_ = faults;
    calls_.clear();
  }
  void failNothing() { failAt({}); }

  // Counts a call of the step; the error it is to fail with, if any.
  std::error_code take(Step step) {
    const int call = ++calls_[step];
    for (const Fault& fault : faults_)
      if (fault.step == step && fault.call == call) return std::make_error_code(fault.error);
    return {};
  }
  int calls(Step step) const {
    const auto found = calls_.find(step);
    return found == calls_.end() ? 0 : found->second;
  }

  AppendFileOpener opener();

 private:
  std::vector<Fault> faults_;
  std::map<Step, int> calls_;
};

class FakeAppendFile final : public AppendFile {
 public:
  FakeAppendFile(FakeDisk& disk, bool created) : disk_(disk), created_(created) {}

  bool created() const override { return created_; }
  LockAttempt tryLock(std::error_code&) override {
    if (disk_.busyTries == 0) return LockAttempt::Taken;
    --disk_.busyTries;
    return LockAttempt::Busy;
  }
  bool stillAtItsPath(std::error_code&) const override { return disk_.exists; }
  std::uint64_t length(std::error_code&) const override { return disk_.bytes.size(); }

  // A write that fails has put part of its bytes on the file already.
  std::error_code append(std::string_view bytes) override {
    if (!disk_.journalOnDevice) disk_.misorders.push_back("appended before the journal was on the device");
    const std::error_code error = disk_.take(Step::Append);
    disk_.bytes += error ? bytes.substr(0, bytes.size() / 2) : bytes;
    disk_.bytesOnDevice = false;
    return error;
  }
  std::error_code commit() override {
    if (const std::error_code error = disk_.take(Step::DocumentSync)) return error;
    disk_.bytesOnDevice = true;
    return {};
  }
  std::error_code cutBack(std::uint64_t length) override {
    if (const std::error_code error = disk_.take(Step::CutBack)) return error;
    disk_.bytes.resize(length);
    disk_.bytesOnDevice = true;
    return {};
  }
  std::error_code removeName() override {
    disk_.exists = false;
    disk_.bytes.clear();
    disk_.bytesOnDevice = true;
    return {};
  }

  std::error_code writeJournal(std::string_view record) override {
    disk_.journalOpen = false;
    disk_.journalOnDevice = false;
    const std::error_code error = disk_.take(Step::JournalWrite);
    disk_.journal = std::string(error ? record.substr(0, record.size() / 2) : record);
    disk_.journalOpen = !error;
    return error;
  }
  std::error_code syncJournal() override {
    if (!disk_.journalOpen) return std::make_error_code(std::errc::bad_file_descriptor);
    disk_.journalOpen = false;
    if (const std::error_code error = disk_.take(Step::JournalSync)) return error;
    disk_.journalOnDevice = true;
    return {};
  }
  bool readJournal(std::string& record, std::error_code&) const override {
    record = disk_.journal.value_or("");
    return disk_.journal.has_value();
  }
  std::error_code removeJournal() override {
    if (!disk_.bytesOnDevice) disk_.misorders.push_back("journal removed before the document was on the device");
    if (const std::error_code error = disk_.take(Step::JournalRemoval)) return error;
    disk_.journal.reset();
    disk_.journalOpen = false;
    disk_.journalOnDevice = false;
    return {};
  }

  void armRollback(std::uint64_t, bool) override {}
  void disarmRollback() override {}
  void syncFolderLater() override {}

 private:
  FakeDisk& disk_;
  bool created_;
};

AppendFileOpener FakeDisk::opener() {
  return [this](const std::string&, std::error_code& error) -> std::unique_ptr<AppendFile> {
    error.clear();
    ++opens;
    const bool created = !exists;
    exists = true;
    return std::make_unique<FakeAppendFile>(*this, created);
  };
}

struct StepCase {
  const char* name;
  std::vector<Fault> faults;
  std::errc told;  // the error whose reason the user reads
  bool putBack;    // the file is as it was right away; else at the next start
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

const StepCase kStepCases[] = {
    {"JournalWrite", {{Step::JournalWrite, 1, std::errc::no_space_on_device}}, std::errc::no_space_on_device, true},
    {"JournalSync", {{Step::JournalSync, 1, std::errc::io_error}}, std::errc::io_error, true},
    // The second piece: the first is in the file already.
    {"Append", {{Step::Append, 2, std::errc::file_too_large}}, std::errc::file_too_large, true},
    {"DocumentSync", {{Step::DocumentSync, 1, std::errc::io_error}}, std::errc::io_error, true},
    // Only the first removal fails; the one that puts the file back works.
    {"JournalRemoval", {{Step::JournalRemoval, 1, std::errc::permission_denied}}, std::errc::permission_denied, true},
    // A full disk halfway, then the device fails the cut: the journal is
    // left for the next start.
    {"CutBack",
     {{Step::Append, 2, std::errc::no_space_on_device}, {Step::CutBack, 1, std::errc::io_error}},
     std::errc::no_space_on_device,
     false},
};

class AStepFails : public ::testing::TestWithParam<StepCase> {
 protected:
  void SetUp() override {
    folder_ = testing::temporaryFolderFor(std::string("sunrise-steps-test-") + GetParam().name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  YearReportRun report(FakeDisk& disk) {
    ReportSettings settings;
    settings.folder = utf8FromPath(folder_ / "Sunrise");
    settings.site = "https://example.org";
    ResultWindow window;
    YearReportHooks hooks;
    hooks.openFile = disk.opener();
    return runYearReportCommand(testing::fieldsOf(testing::moscow("1", "1")), {}, settings, window, hooks);
  }

  // The file holds exactly these bytes (told by their lengths, not dumped).
  ::testing::AssertionResult holds(const std::string& expected) const {
    if (disk_.exists && disk_.bytes == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the file holds " << (disk_.exists ? disk_.bytes.size() : 0)
                                         << " bytes" << (disk_.exists ? "" : " (no file)") << ", not the "
                                         << expected.size() << " expected";
  }

  fs::path folder_;
  FakeDisk disk_;
};

// What the user reads, what the file holds right after the failure, and
// what the next start and the next report make of it.
TEST_P(AStepFails, TheReportIsRefusedAndTheEarlierDocumentStays) {
  const StepCase& c = GetParam();
  // Another program's report, in Windows-1251, on the device.
  const std::string earlier = "<html><body>\xC2\xEE\xF1\xF5\xEE\xE4</body></html>\r\n";
  disk_.exists = true;
  disk_.bytes = earlier;

  disk_.failAt(c.faults);
  const YearReportRun failed = report(disk_);
  EXPECT_FALSE(failed.written);
  EXPECT_EQ(failed.statusText, std::string(text(Text::reportFailedPrefix)) + failed.path);
  const std::string reason = reportFileFaultReason(failed.path, std::make_error_code(c.told));
  EXPECT_EQ(failed.failureReason, c.putBack ? reason : reason + "; файл не удалось вернуть в прежний вид");
  for (const Fault& fault : c.faults)
    EXPECT_GE(disk_.calls(fault.step), fault.call) << "a step that was to fail was not taken";
  EXPECT_TRUE(disk_.misorders.empty()) << disk_.misorders.front();

  if (c.putBack) {
    EXPECT_TRUE(holds(earlier));
    EXPECT_FALSE(disk_.journal.has_value()) << "a journal left for the next start";
  } else {
    // The half-written document is still there, and the journal on the
    // device names where the earlier document ends.
    std::uint64_t length = 0;
    bool made = true;
    ASSERT_TRUE(disk_.journal.has_value());
    EXPECT_TRUE(disk_.journalOnDevice);
    ASSERT_TRUE(parseJournal(*disk_.journal, length, made));
    EXPECT_EQ(length, earlier.size());
    EXPECT_FALSE(made);
  }

  // The next start, then the next report: it follows the earlier document
  // as it would have in a file of its own.
  disk_.failNothing();
  EXPECT_TRUE(ReportFile::rollBackLeftover(failed.path, false, false, disk_.opener()));
  EXPECT_TRUE(holds(earlier));
  EXPECT_FALSE(disk_.journal.has_value());
  const YearReportRun next = report(disk_);
  EXPECT_TRUE(next.written) << next.failureReason;
  FakeDisk alone;
  report(alone);
  EXPECT_TRUE(holds(earlier + alone.bytes));
  EXPECT_FALSE(disk_.journal.has_value());
  EXPECT_TRUE(disk_.misorders.empty()) << disk_.misorders.front();
}

INSTANTIATE_TEST_SUITE_P(EachStep, AStepFails, ::testing::ValuesIn(kStepCases),
                         [](const ::testing::TestParamInfo<StepCase>& step) { return std::string(step.param.name); });

// A file its caller opens: each try is one try at the lock, on the file
// opened once, and nothing touches the disk before the lock is taken.
TEST(ReportFileOpenedLater, EachTryIsOneLookAtTheLockAndNothingComesBefore) {
  FakeDisk disk;
  disk.exists = true;
  disk.bytes = "earlier";
  disk.busyTries = 3;
  ReportFile file("report.html", ReportFile::OpenLater{}, disk.opener());
  for (int tried = 1; tried <= 3; ++tried) {
    EXPECT_FALSE(file.tryOpen()) << tried;
    file.writeLine("too early");
    EXPECT_EQ(disk.busyTries, 3 - tried);
  }
  EXPECT_EQ(disk.calls(Step::JournalWrite) + disk.calls(Step::Append), 0);
  EXPECT_TRUE(file.tryOpen());
  EXPECT_TRUE(file.tryOpen()) << "once open, it stays open";
  EXPECT_EQ(disk.opens, 1) << "the held file is kept between the tries";
  file.writeLine("row");
  EXPECT_TRUE(file.close());
  EXPECT_TRUE(file.waited());
  EXPECT_EQ(disk.bytes, "earlierrow\r\n");
  EXPECT_FALSE(disk.journal.has_value());
  EXPECT_TRUE(disk.misorders.empty()) << disk.misorders.front();
}

}  // namespace
}  // namespace sunrise
