/*
 * Declines unnamed files, so that replace_with_new_file writes a named one from the start, and
 * copies attributes between open descriptors.
 */
#include <copyfile.h>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "files_posix.h"

namespace oslink::posix {

int open_unnamed_file(const std::string&, mode_t) {
  // Any other errno would end replace_with_new_file instead of taking its named-file path.
  errno = EOPNOTSUPP;
  return -1;
}

bool name_unnamed_file(int, const std::string&) {
  errno = EOPNOTSUPP;
  return false;
}

bool keep_attributes(const std::string& like, int fd) {
  int old = open(like.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (old < 0) return false;
  bool kept = fcopyfile(old, fd, nullptr, COPYFILE_ACL | COPYFILE_XATTR) == 0;
  close(old);
  return kept;
}

}  // namespace oslink::posix
