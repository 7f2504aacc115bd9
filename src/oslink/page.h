// Hands a document to the system to open it with its associated application, and
// names the working directory as the user can type it.
#pragma once

#include <string>

namespace oslink {

// Opens the file (a fixed name of the working directory) with the application the
// system associates with it. False when the opening failed: on POSIX the opener
// (xdg-open, macOS open) could not be started, was ended by a signal or exited
// non-zero, after it has ended; on Windows the system found no way to open it.
bool open_page(const char* file_name);

// The file's full path as the user can type it: the working directory as the system
// gives it, the platform's separator unless the directory ends in one, the name. Just
// the name when the working directory cannot be named.
std::string page_path(const char* file_name);

// The working directory as page_path names it, without a separator added; empty when
// it cannot be named.
std::string working_directory_name();

}  // namespace oslink
