// Writing files beside the user's own: made only where no entry of that name
// exists, filled whole, then renamed over the file they replace.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace oslink {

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
