// Telling regular files from everything else a name can stand for.
#pragma once

#include <string>

namespace oslink {

// True for a regular file (links followed); false for a missing path, a directory,
// a device or anything else. The path's bytes go to the platform as they are.
bool is_regular_file(const std::string& path);

}  // namespace oslink
