#pragma once

#include <cstdio>
#include <ostream>
#include <streambuf>
#include <system_error>

// The program's output streams, whose every write is checked: output that
// did not arrive in whole must never pass for success.
namespace sunrise {

// An output stream over a C stream that keeps the system's error of the
// first write or flush that did not go through. Later writes are dropped.
class CheckedOutput {
 public:
  explicit CheckedOutput(std::FILE* file);
  CheckedOutput(const CheckedOutput&) = delete;
  CheckedOutput& operator=(const CheckedOutput&) = delete;

  std::ostream& stream() { return stream_; }

  // Flushes what is buffered; the first error met so far, or none.
  std::error_code flush();
  std::error_code error() const { return buffer_.error; }
  bool pending() const { return static_cast<bool>(buffer_.pending); }
  // Marks the stream as failed with this error, as when it was closed
  // before the program started.
  void fail(std::error_code error) { buffer_.record(error); }
  // Makes the first write, if any, fail with this error: a stream closed
  // before the program started fails only once something is written to it.
  void failWrites(std::error_code error) { buffer_.pending = error; }

 private:
  struct Buffer : std::streambuf {
    std::FILE* file;
    std::error_code error;
    std::error_code pending;  // the error any write meets
    explicit Buffer(std::FILE* f) : file(f) {}
    void record(std::error_code e) {
      if (!error) error = e;
    }
    void recordErrno();
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;
  };
  Buffer buffer_;
  std::ostream stream_;
};

// The exit status once the output is out. Flushes both streams and hands
// them back to the system; status stays as it is when every byte arrived.
// When some of standard output did not, the status is 1 and the reason
// goes to standard error, except when the reading program closed the pipe,
// which ends the run quietly; a failed standard error also gives 1.
int finishOutput(int status, CheckedOutput& out, CheckedOutput& err);

// The reason for output that did not arrive, in words.
std::string outputErrorReason(std::error_code error);

}  // namespace sunrise
