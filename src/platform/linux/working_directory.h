#pragma once
// The process's working directory. Entering another one without hanging on
// a mount that does not answer is bounded_directory.h's.
#include <string>

namespace host {

// The working directory as an absolute path; "/" when it cannot be told (it
// was removed, or a directory above it may not be searched).
std::string WorkingDirectory();

}  // namespace host
