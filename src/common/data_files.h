#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where the files that come with the program lie (the page of coordinates,
// the list of places): beside its executable, as on Windows, in a build
// tree and in an unpacked zip, or in share/voskhod beside the executable's
// folder, as /usr/bin/sunrise has them in /usr/share/voskhod.
namespace sunrise {

// The folders where the program's data files may lie for a program whose
// executable is in programDirectory, in the order they are tried: the
// folder itself, then share/voskhod beside it. A Windows folder
// ("C:\Program Files\Voskhod") gives Windows paths. None for an empty
// folder; only the folder itself for a root.
std::vector<std::string> dataFolders(std::string_view programDirectory);

// The file of that name in each of those folders, in the same order.
std::vector<std::string> dataFileCandidates(std::string_view programDirectory, std::string_view name);

// What a message says when the file of that name is in none of those
// folders: the file's name and the folders it was looked for in.
std::string dataFileMissingText(std::string_view programDirectory, std::string_view name);

// The folder that holds the running program's executable, as a UTF-8 path;
// empty when the system does not tell.
std::string programFolder();

}  // namespace sunrise
