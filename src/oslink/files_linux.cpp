#include <errno.h>
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "files_posix.h"

namespace oslink::posix {

namespace {

constexpr const char* access_list = "system.posix_acl_access";

bool starts_with(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The bytes a call of the getxattr family answers, asked again while the answer grows.
template <class Call>
bool attribute_bytes(Call call, std::vector<char>& bytes) {
  for (;;) {
    ssize_t size = call(nullptr, 0);
    if (size < 0) return false;
    bytes.resize(static_cast<std::size_t>(size));
    size = call(bytes.data(), bytes.size());
    if (size >= 0) {
      bytes.resize(static_cast<std::size_t>(size));
      return true;
    }
    if (errno != ERANGE) return false;
  }
}

}  // namespace

int open_unnamed_file(const std::string& folder, mode_t mode) {
  int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  // A kernel without O_TMPFILE takes it for O_DIRECTORY (EISDIR); a file system
  // without unnamed files answers EOPNOTSUPP.
  if (fd < 0 && (errno == EISDIR || errno == EINVAL)) errno = EOPNOTSUPP;
  return fd;
}

bool name_unnamed_file(int fd, const std::string& path) {
  if (linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return true;
  if (errno == EEXIST) return false;
  // AT_EMPTY_PATH needs a privilege on older kernels; the file's entry under /proc
  // names the same open file for anyone.
  char own_entry[40];
  std::snprintf(own_entry, sizeof own_entry, "/proc/self/fd/%d", fd);
  return linkat(AT_FDCWD, own_entry, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool keep_attributes(const std::string& like, int fd) {
  const char* old = like.c_str();
  std::vector<char> names;
  if (!attribute_bytes([old](char* into, size_t size) { return llistxattr(old, into, size); },
                       names)) {
    return errno == ENOTSUP;  // a file system without attributes: the old file had none
  }
  bool had_access_list = false;
  std::vector<char> value;
  for (std::size_t at = 0; at < names.size();) {
    const std::string name(names.data() + at);
    at += name.size() + 1;
    const bool needed = starts_with(name, "user.") || name == access_list;
    had_access_list = had_access_list || name == access_list;
    if (!needed && !starts_with(name, "security.")) continue;
    bool kept = attribute_bytes(
                    [old, &name](char* into, size_t size) {
                      return lgetxattr(old, name.c_str(), into, size);
                    },
                    value) &&
                fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) == 0;
    // The security attributes are the system's own: where it does not let them be
    // copied, it gives the new file its own.
    if (!kept && needed) return false;
  }
  // An access list that the folder hands to every new file, which the old one did not
  // carry, would open the new file to more users than the old one.
  if (!had_access_list && fremovexattr(fd, access_list) != 0 && errno != ENODATA &&
      errno != ENOTSUP) {
    return false;
  }
  return true;
}

}  // namespace oslink::posix
