#pragma once

#include <string>
#include <vector>

// What the command-line program takes from the system it runs on: its
// arguments and the way its output reaches the console or a pipe. Each
// system has its own form.
namespace sunrise {

// The arguments after the program's name, in UTF-8. On Windows they are
// read in UTF-16, so that Cyrillic texts come through whatever the ANSI
// code page.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Makes standard output and standard error pass the program's UTF-8 bytes
// on unchanged: no CR before LF, and a console that shows UTF-8.
void prepareStandardStreams();

}  // namespace sunrise
