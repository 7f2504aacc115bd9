#include "files_posix.h"
#include "files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cassert>
#include <vector>

namespace oslink {

bool is_regular_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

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

namespace {

// Others may write the folder, and only an entry's owner (or the folder's) may remove
// or rename it: what another user put there stays that user's to rewrite.
bool others_share(const struct stat& folder) {
  return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// The entry of the owner `owner` in the folder that holds `path` is another user's
// in a shared folder (see is_planted).
bool planted_by(uid_t owner, const std::string& path) {
  if (owner == 0 || owner == geteuid()) return false;
  struct stat folder;
  return stat(path_beside(path, ".").c_str(), &folder) == 0 && others_share(folder) &&
         folder.st_uid != owner;
}

}  // namespace

bool is_planted(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && planted_by(st.st_uid, path);
}

file_reader::file_reader(const std::string& path, final_link link) {
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
  if (link == final_link::refuse) flags |= O_NOFOLLOW;
  int fd = open(path.c_str(), flags);
  if (fd < 0) {
    // ENOTDIR: a link on the way leads into a file, as good as nowhere.
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) failure_ = open_failure::missing;
    if (error == ENOMEM) failure_ = open_failure::no_memory;
    errno = error;
    return;
  }
  handle_ = fd;
  struct stat st;
  // The size is taken from the open file, not the name: what a writer adds after
  // this moment is not read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return;
  size_ = left_ = static_cast<std::uint64_t>(st.st_size);
  planted_ = planted_by(st.st_uid, path);
  open_ = true;
  failure_ = open_failure::none;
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

namespace {

// As many links as the system itself follows in one path before it calls it a loop.
constexpr int max_links = 40;

std::optional<std::string> link_text(const std::string& path, std::size_t size_hint) {
  std::vector<char> buffer(size_hint + 2);
  for (;;) {
    ssize_t got = readlink(path.c_str(), buffer.data(), buffer.size());
    if (got < 0) return std::nullopt;
    if (static_cast<std::size_t>(got) < buffer.size()) return std::string(buffer.data(), got);
    buffer.resize(buffer.size() * 2);  // the link grew since it was examined
  }
}

// Root, the running user, or whoever owns the folder holding the link: none of them
// could be fooled by it, since each could change that folder anyway.
bool is_trusted_link(const std::string& link, const struct stat& link_st) {
  if (link_st.st_uid == 0 || link_st.st_uid == geteuid()) return true;
  struct stat folder;
  return stat(path_beside(link, ".").c_str(), &folder) == 0 && folder.st_uid == link_st.st_uid;
}

}  // namespace

link_end follow_trusted_links(const std::string& path) {
  std::string current = path;
  for (int links = 0; links <= max_links; ++links) {
    struct stat st;
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {current, false};
    if (!is_trusted_link(current, st)) return {std::nullopt, true};
    std::optional<std::string> text = link_text(current, static_cast<std::size_t>(st.st_size));
    if (!text || text->empty()) return {};
    current = (*text)[0] == '/' ? *text : path_beside(current, *text);
  }
  return {};
}

std::optional<std::string> link_target(const std::string& path) {
  return follow_trusted_links(path).path;
}

entry_kind entry_at(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? entry_kind::none : entry_kind::other;
  return S_ISREG(st.st_mode) ? entry_kind::regular_file : entry_kind::other;
}

std::string path_beside(const std::string& path, std::string_view name) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return std::string(name);
  return path.substr(0, slash + 1).append(name);
}

std::string_view file_name_of(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? std::string_view(path)
                                    : std::string_view(path).substr(slash + 1);
}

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

// Why no file was made, from the errno of the attempt.
new_file_result creation_failure(int error) {
  switch (error) {
    case EEXIST:
      return new_file_result::name_taken;
    case EACCES:
    case EPERM:
      return new_file_result::refused;
    default:
      return new_file_result::not_created;
  }
}

// The bits of a new file that replaces `like`: no more than the old file's, so that it
// is never more open than the one it replaces, not even for a moment; for a file that
// replaces none, the usual 0666 narrowed by the umask.
bool bits_for(const std::string& like, struct stat& like_st, mode_t& mode) {
  mode = 0666;
  if (like.empty()) return true;
  if (lstat(like.c_str(), &like_st) != 0 || !S_ISREG(like_st.st_mode)) return false;
  mode = like_st.st_mode & 0777;
  return true;
}

// Owner, bits, attributes, then the bytes, flushed to the disk.
new_file_result fill(int fd, std::string_view bytes, const std::string& like,
                     const struct stat& like_st) {
  if (!like.empty()) {
    if (!take_owner_and_bits(fd, like_st)) return new_file_result::not_written;
    // After the bits: an access list sets the group bits of its own.
    if (!posix::keep_attributes(like, fd)) return new_file_result::attributes_not_kept;
  }
  if (!write_all(fd, bytes) || !flush_to_disk(fd)) return new_file_result::not_written;
  return new_file_result::written;
}

}  // namespace

new_file_result write_new_file(const std::string& path, std::string_view bytes,
                               const std::string& like) {
  struct stat like_st {};
  mode_t mode;
  if (!bits_for(like, like_st, mode)) return new_file_result::not_created;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return creation_failure(errno);

  new_file_result filled = fill(fd, bytes, like, like_st);
  if (close(fd) != 0 && filled == new_file_result::written) filled = new_file_result::not_written;
  if (filled != new_file_result::written) unlink(path.c_str());
  return filled;
}

new_file_result replace_with_new_file(const std::string& folder, std::string_view bytes,
                                      const std::string& like, const std::string& target,
                                      const std::function<std::string()>& next_name, int tries) {
  struct stat like_st {};
  mode_t mode;
  if (!bits_for(like, like_st, mode)) return new_file_result::not_created;
  std::string name;
  int fd = posix::open_unnamed_file(folder, mode);
  if (fd < 0) {
    if (errno != EOPNOTSUPP) return creation_failure(errno);
    // A named file from the start: a run killed while writing leaves it behind.
    new_file_result made = new_file_result::name_taken;
    for (int tried = 0; tried < tries && made == new_file_result::name_taken; ++tried) {
      name = next_name();
      made = write_new_file(name, bytes, like);
    }
    if (made != new_file_result::written || rename_over(name, target)) return made;
    unlink(name.c_str());
    return new_file_result::not_renamed;
  }

  new_file_result made = fill(fd, bytes, like, like_st);
  if (made == new_file_result::written) {
    made = new_file_result::name_taken;
    for (int tried = 0; tried < tries && made == new_file_result::name_taken; ++tried) {
      name = next_name();
      made =
          posix::name_unnamed_file(fd, name) ? new_file_result::written : creation_failure(errno);
    }
    // Renamed at once: between the two calls a killed run leaves the named file.
    if (made == new_file_result::written && !rename_over(name, target)) {
      unlink(name.c_str());
      made = new_file_result::not_renamed;
    }
  }
  // The unnamed file lives as long as its descriptor; closed once it has its place.
  // Its bytes are on the disk already, so a failing close changes nothing.
  close(fd);
  return made;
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

bool remove_if_stale(const std::string& path, std::int64_t age_seconds) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    return false;
  }
  const std::int64_t age = static_cast<std::int64_t>(time(nullptr)) - st.st_mtime;
  return age > age_seconds && unlink(path.c_str()) == 0;
}

}  // namespace oslink
