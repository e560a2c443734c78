#pragma once

#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

// What the command-line program takes from the system it runs on: its
// arguments and the way its output reaches the console or a pipe. Each
// system has its own form.
namespace sunrise {

// The arguments after the program's name, in UTF-8. On Windows they are
// read in UTF-16, so that Cyrillic texts come through whatever the ANSI
// code page.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Which standard streams the program was started with.
struct StandardStreams {
  bool outputOpen = true;
  bool errorOpen = true;
};

// Makes standard output and standard error pass the program's UTF-8 bytes
// on unchanged: no CR before LF, and a console that shows UTF-8. A
// standard stream the program was started without is given the null
// device, so that no file the program opens later takes its place (and a
// message meant for the terminal cannot land in a report).
StandardStreams prepareStandardStreams();

// Why the C library's last write or flush of a standard stream failed. A
// failure the system gave no reason for is a fault of the device; a pipe
// whose reading program has gone is std::errc::broken_pipe on every
// system (on Windows the C library calls it an invalid argument, and only
// the system's own error code tells it).
std::error_code standardStreamWriteError();

// Hands a flushed standard stream back to the system, which may only now
// tell that some of its bytes did not arrive (a network disk); the error,
// or none.
std::error_code closeStandardStream(std::FILE* stream);

// From now on the user's or the system's request to end the program
// (SIGINT and SIGTERM; on Windows Ctrl+C, Ctrl+Break and the console's
// closing) calls request, which only sets a flag, instead of ending it:
// the program ends by itself once it has seen the flag.
void catchEndRequests(void (*request)());

}  // namespace sunrise
