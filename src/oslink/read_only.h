// Telling a file that the running user may not write.
#pragma once

#include <string>

namespace oslink {

// True when `path` (links followed) exists and has no write permission: no write bit
// for owner, group or others on POSIX, the read-only attribute on Windows. The bits
// are read, not tried, so the answer is the same for every user. False for a missing
// path or one that cannot be examined.
bool is_read_only(const std::string& path);

// True when the file that stands at `path` itself (a link there is not followed) is
// one that the running user may not write: a read-only one as above, or, on POSIX,
// one that the system's permissions for the effective user do not let it write.
// False for a missing path.
bool may_not_write(const std::string& path);

}  // namespace oslink
