#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "read_only.h"

namespace oslink {

namespace {

constexpr mode_t write_bits = S_IWUSR | S_IWGRP | S_IWOTH;

}  // namespace

bool is_read_only(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && (st.st_mode & write_bits) == 0;
}

bool may_not_write(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return errno != ENOENT;
  if ((st.st_mode & write_bits) == 0) return true;  // even root leaves such a file alone
  // The effective ids, as the system judges a write (the program may run set-user-id).
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0;
}

}  // namespace oslink
