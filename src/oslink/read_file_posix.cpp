#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>

#include "read_file.h"

namespace oslink {

file_reader::file_reader(const std::string& path, final_link link) {
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
  if (link == final_link::refuse) flags |= O_NOFOLLOW;
  int fd = open(path.c_str(), flags);
  if (fd < 0) return;
  handle_ = fd;
  struct stat st;
  // The size is taken from the open file, not the name: what a writer adds after
  // this moment is not read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return;
  size_ = left_ = static_cast<std::uint64_t>(st.st_size);
  open_ = true;
}

file_reader::~file_reader() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

std::int64_t file_reader::read_from_system(char* into, std::size_t count) {
  assert(open_);
  for (;;) {
    ssize_t got = ::read(static_cast<int>(handle_), into, count);
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

}  // namespace oslink
