// Files: telling what stands at a name, reading a regular file, writing new files
// beside the user's own and putting them in an old one's place, following links.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace oslink {

// What a name stands for: a regular file, one the user may not write.

// True for a regular file (links followed); false for a missing path, a directory,
// a device or anything else. The path's bytes go to the platform as they are.
bool is_regular_file(const std::string& path);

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

// Reading a regular file as it was when it was opened.

// Why a file_reader stayed closed.
enum class open_failure {
  none,          // it is open
  missing,       // nothing stands at the name (a link that leads nowhere included)
  no_memory,     // the system had no memory to open it
  not_readable,  // something stands there but cannot be read as a regular file: no
                 // permission, a folder, a pipe or a device, another program's lock
};

enum class final_link {
  follow,  // a link at the name leads to the file it names
  refuse,  // a link at the name is not opened (it took the place of a file just examined)
};

// One regular file open for reading. The open never waits (a pipe of that name does
// not block it), and on Windows allows others to read, write and delete the file.
class file_reader {
 public:
  // Opens `path` when it is a regular file; anything else stays closed.
  file_reader(const std::string& path, final_link link);
  ~file_reader();
  file_reader(const file_reader&) = delete;
  file_reader& operator=(const file_reader&) = delete;

  bool is_open() const { return open_; }

  // Why it is not open; none when it is.
  open_failure failure() const { return failure_; }

  // The open file stands in a folder that others may write, with the sticky bit, and
  // belongs to neither root, the running user nor the folder's owner (is_planted).
  // Judged on the open file itself, so that no file put there after a look at the
  // name is taken for the one looked at. Always false on Windows.
  bool planted() const { return planted_; }

  // The size the open file has: 0 also for files that tell no size ahead (/proc).
  std::uint64_t size_at_open() const { return size_; }

  // Reads up to `count` bytes from where the last read ended: how many were read,
  // 0 at the end of the file, -1 when reading failed. Only while open. A file of a
  // known size ends where it ended at the open: what a writer adds meanwhile is not
  // read, so a file that keeps growing is still read to an end.
  std::int64_t read(char* into, std::size_t count) {
    if (size_ == 0) return read_from_system(into, count);
    if (count > left_) count = static_cast<std::size_t>(left_);
    if (count == 0) return 0;
    std::int64_t got = read_from_system(into, count);
    if (got > 0) left_ -= static_cast<std::uint64_t>(got);
    return got;
  }

 private:
  std::int64_t read_from_system(char* into, std::size_t count);

  std::intptr_t handle_ = -1;  // the platform's descriptor or handle
  bool open_ = false;
  open_failure failure_ = open_failure::not_readable;
  bool planted_ = false;
  std::uint64_t size_ = 0;
  std::uint64_t left_ = 0;  // of size_, not read yet
};

// Fills `into` with up to `count` bytes, reading until they are there or the file
// ends: how many were read, or -1 when reading failed.
inline std::int64_t read_up_to(file_reader& file, char* into, std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    std::int64_t got = file.read(into + total, count - total);
    if (got < 0) return -1;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<std::int64_t>(total);
}

// Where a file name leads: symbolic links followed, what stands there, names beside it.

// The path that `path` leads to once its symbolic links are followed, link by link
// (a link's relative text counts from the link's own folder); `path` itself when it
// is no link. The end of the chain need not exist (a dangling link leads to the
// name it holds). Nothing when the chain never ends (a loop) or a link cannot be read,
// and nothing at a link that follow_trusted_links would not follow.
std::optional<std::string> link_target(const std::string& path);

struct link_end {
  std::optional<std::string> path;  // as link_target answers
  bool foreign = false;             // the chain met a link of another user, not followed
};

// Like link_target, taking only links that the running user may trust: owned by root,
// by the running (effective) user, or by the owner of the folder that holds the link
// (the rule the kernel applies in folders that anyone may write). Each link is judged
// at the folder where it stands; the folders inside a link's text are left to the
// system. On Windows every link is trusted.
link_end follow_trusted_links(const std::string& path);

enum class entry_kind { none, regular_file, other };

// What stands at `path` itself, a link not followed: nothing, a regular file, or
// anything else (a folder, a link, a pipe, a device, or a path that cannot be examined).
entry_kind entry_at(const std::string& path);

// True when what stands at `path` itself (a link there is not followed: the link) was
// put there by another user in a folder that others may write: the folder has the
// sticky bit and its group or others may write it, and the entry belongs to neither
// root, the running user nor the folder's owner. Such a file may be rewritten at any
// moment by the user who made it, so the program neither trusts nor replaces it (the
// rule the kernel applies to such files, protected_regular). In a folder without the
// sticky bit anyone may replace any file anyway: nothing there is judged so. Always
// false on Windows.
bool is_planted(const std::string& path);

// The path of `name` in the folder that holds `path`.
std::string path_beside(const std::string& path, std::string_view name);

// The last component of `path`: the file's own name.
std::string_view file_name_of(const std::string& path);

// Writing files beside the user's own: made only where no entry of that name exists,
// filled whole, then renamed over the file they replace.

enum class new_file_result {
  written,              // the file exists and holds `bytes` (renamed over its target)
  name_taken,           // something stands at that name already; it was not touched
  refused,              // the folder's permissions let this user make no new file there
  not_created,          // no new file for another reason: no space, no inodes, a quota
  not_written,          // created, but not filled whole; removed again
  attributes_not_kept,  // created, but the attributes of `like` could not be given to it
  not_renamed,          // written, but not renamed over its target; removed again
};

// Creates `path` as a new file, never opening anything that stands there already (a
// file, a folder, a link, even a dangling one), and writes `bytes`, checking every
// write, the flush to the disk and the close. With `like` naming an existing regular
// file (not a link), the new one gets its permission bits (from its creation on),
// where the system allows its owner, and its extended attributes and access list
// (on Windows the rename keeps those); with `like` empty, the usual bits of a new
// file. A file that is not written whole is removed again.
new_file_result write_new_file(const std::string& path, std::string_view bytes,
                               const std::string& like);

// Like write_new_file, for a temporary file in the folder `folder` that then takes the
// place of `target` (rename_over), `like` naming the file it replaces or empty. Where
// the file system allows, the file is written without a name and named only once it
// is whole, right before the rename, so that a run killed on the way leaves nothing
// behind but in that instant. Its name is the first of `next_name`'s answers (at most
// `tries`) at which nothing stands; without a free name: name_taken.
new_file_result replace_with_new_file(const std::string& folder, std::string_view bytes,
                                      const std::string& like, const std::string& target,
                                      const std::function<std::string()>& next_name, int tries);

// Writes `bytes` over the existing regular file `path` itself, keeping the file (no
// new file is made): from its start, then cut to the new length, every step checked.
// Not atomic: a failure leaves the file damaged. False for anything but a regular file.
bool write_in_place(const std::string& path, std::string_view bytes);

// Renames `from` to `to` in one step, replacing the file `to` if there is one (on
// Windows keeping its security and attributes).
bool rename_over(const std::string& from, const std::string& to);

// Removes the file `path` (not a folder).
bool remove_file(const std::string& path);

// Removes `path` when it is a leftover that only the running user's own runs could
// have left and that no run still writes: a regular file (not a link), owned by the
// running user (POSIX), last written more than `age_seconds` ago. True when removed.
bool remove_if_stale(const std::string& path, std::int64_t age_seconds);

}  // namespace oslink
