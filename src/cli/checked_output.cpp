/*
 * Passes each write straight to the C stream and keeps the first error, which stops the writes
 * after it. An error set in advance as pending takes effect only once something is written.
 * finishOutput comes last: it flushes and closes the standard streams and turns their errors into
 * the exit status.
 */
#include "cli/checked_output.h"
#include "texts/texts.h"

#include <cerrno>
#include <string>

#include "cli/system_console.h"
#include "common/file_error_reason.h"

namespace sunrise {

void CheckedOutput::Buffer::recordErrno() { record(standardStreamWriteError()); }

CheckedOutput::Buffer::int_type CheckedOutput::Buffer::overflow(int_type c) {
  // An eof carries no character, so it succeeds without a write and leaves a pending error unused.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  record(pending);
  if (error) return traits_type::eof();
  errno = 0;
  if (std::fputc(traits_type::to_char_type(c), file) == EOF) {
    recordErrno();
    return traits_type::eof();
  }
  return c;
}

std::streamsize CheckedOutput::Buffer::xsputn(const char* s, std::streamsize n) {
  if (n > 0) record(pending);
  if (error || n <= 0) return 0;
  errno = 0;
  const std::size_t written = std::fwrite(s, 1, static_cast<std::size_t>(n), file);
  if (written != static_cast<std::size_t>(n)) recordErrno();
  // When 3 of 5 bytes went out, returning 3 tells the ostream that the write fell short.
  return static_cast<std::streamsize>(written);
}

int CheckedOutput::Buffer::sync() {
  errno = 0;
  if (std::fflush(file) != 0 || std::ferror(file) != 0) {
    recordErrno();
    return -1;
  }
  return error ? -1 : 0;
}

CheckedOutput::CheckedOutput(std::FILE* file) : buffer_(file), stream_(&buffer_) {}

std::error_code CheckedOutput::flush() {
  buffer_.pubsync();
  return buffer_.error;
}

std::string outputErrorReason(std::error_code error) {
  if (error == std::errc::bad_file_descriptor) return std::string(text(Text::outputClosed));
  if (error == std::errc::broken_pipe) return std::string(text(Text::readerClosedOutput));
  return fileErrorReason(error);
}

int finishOutput(int status, CheckedOutput& out, CheckedOutput& err) {
  // Standard output is finished first, while standard error can still take the reason for its
  // failure.
  out.flush();
  // A pending error that no write met skips the close and leaves the status alone.
  if (!out.error() && !out.pending()) out.fail(closeStandardStream(stdout));
  if (const std::error_code error = out.error()) {
    // A reader that stopped reading (head, a pager quit early) wanted no
    // more: the run ends quietly, as other programs in a pipeline do, and
    // only the status says that not everything was read.
    if (error != std::errc::broken_pipe)
      err.stream() << fill(Text::resultNotPrinted, {outputErrorReason(error)}) << "\n";
    status = 1;
  }
  err.flush();
  if (!err.error() && !err.pending()) err.fail(closeStandardStream(stderr));
  if (err.error()) status = 1;
  return status;
}

}  // namespace sunrise
