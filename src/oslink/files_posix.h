// Where Linux and macOS differ when a new file takes an old one's place (files_linux.cpp,
// files_macos.cpp): files without a name, and the attributes a file carries beside its bits.
#pragma once

#include <sys/types.h>

#include <string>

namespace oslink::posix {

// Opens a new file without a name in `folder` for writing, with the permission bits
// `mode`; -1 with errno set when none is made, EOPNOTSUPP where the system or the
// file system makes no such files.
int open_unnamed_file(const std::string& folder, mode_t mode);

// Gives the unnamed file `fd` the name `path`; false with errno set (EEXIST when
// something stands there).
bool name_unnamed_file(int fd, const std::string& path);

// Gives the new file `fd` the extended attributes and the access list of the regular
// file `like` (a link at `like` is not followed). False when one that the file needs
// (the user's own attributes, the access list) could not be kept; attributes that the
// system guards itself are kept where it allows.
bool keep_attributes(const std::string& like, int fd);

}  // namespace oslink::posix
