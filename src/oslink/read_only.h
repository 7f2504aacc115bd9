// Telling a file that carries no permission to write it.
#pragma once

#include <string>

namespace oslink {

// True when `path` (links followed) exists and has no write permission: no write bit
// for owner, group or others on POSIX, the read-only attribute on Windows. The bits
// are read, not tried, so the answer is the same for every user. False for a missing
// path or one that cannot be examined.
bool is_read_only(const std::string& path);

}  // namespace oslink
