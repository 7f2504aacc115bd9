#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "new_file.h"

namespace oslink {

namespace {

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// Onto the disk before the file takes the old one's place, so that a crash leaves
// the old file or the new one, never an empty one. A file system that keeps nothing
// to flush says so with EINVAL.
bool flush_to_disk(int fd) { return fsync(fd) == 0 || errno == EINVAL; }

// The owner and group of `like` where the system allows it (a run as root in a
// user's folder leaves the user's file the user's); the permission bits always.
bool take_owner_and_bits(int fd, const struct stat& like) {
  struct stat own;
  if (fstat(fd, &own) != 0) return false;
  if (own.st_uid != like.st_uid || own.st_gid != like.st_gid) {
    (void)!fchown(fd, like.st_uid, like.st_gid);
  }
  return fchmod(fd, like.st_mode & 0777) == 0;
}

}  // namespace

new_file_result write_new_file(const std::string& path, std::string_view bytes,
                               const std::string& like) {
  struct stat like_st {};
  mode_t mode = 0666;  // narrowed by the umask, as for any new file
  if (!like.empty()) {
    if (stat(like.c_str(), &like_st) != 0) return new_file_result::not_created;
    // Created with no more than the old bits, so that the file is never more open
    // than the one it replaces, not even for a moment.
    mode = like_st.st_mode & 0777;
  }
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return errno == EEXIST ? new_file_result::name_taken : new_file_result::not_created;

  bool written = (like.empty() || take_owner_and_bits(fd, like_st)) && write_all(fd, bytes) &&
                 flush_to_disk(fd);
  written = close(fd) == 0 && written;
  if (written) return new_file_result::written;
  unlink(path.c_str());
  return new_file_result::not_written;
}

bool write_in_place(const std::string& path, std::string_view bytes) {
  // Without O_NONBLOCK a pipe of that name would wait for a reader.
  int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool written = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && write_all(fd, bytes) &&
                 ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && flush_to_disk(fd);
  return close(fd) == 0 && written;
}

bool rename_over(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0;
}

bool remove_file(const std::string& path) { return unlink(path.c_str()) == 0; }

}  // namespace oslink
