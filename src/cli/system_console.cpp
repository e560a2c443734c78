#include "cli/system_console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace sunrise {

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return args;
}

namespace {

// Opens the null device on a closed descriptor: the lowest free one, which
// is this one as the lower ones are open by then.
bool keepOpen(int fd, int flags) {
  if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return true;
  const int opened = open("/dev/null", flags | O_CLOEXEC);
  if (opened != fd && opened != -1) close(opened);
  return false;
}

}  // namespace

// The streams are bytes already.
StandardStreams prepareStandardStreams() {
  StandardStreams streams;
  keepOpen(STDIN_FILENO, O_RDONLY);
  streams.outputOpen = keepOpen(STDOUT_FILENO, O_WRONLY);
  streams.errorOpen = keepOpen(STDERR_FILENO, O_WRONLY);
  return streams;
}

std::error_code standardStreamWriteError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

namespace {

void (*endRequest)() = nullptr;

extern "C" void onEndSignal(int) { endRequest(); }

}  // namespace

void catchEndRequests(void (*request)()) {
  endRequest = request;
  // The handler is kept for each signal, and a write it interrupts goes on.
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

std::error_code closeStandardStream(std::FILE* stream) {
  if (std::fflush(stream) != 0) return {errno, std::generic_category()};
  if (close(fileno(stream)) != 0 && errno != EINTR) return {errno, std::generic_category()};
  return {};
}

}  // namespace sunrise
