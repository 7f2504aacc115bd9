// Writing files beside the user's own: made only where no entry of that name
// exists, filled whole, then renamed over the file they replace.
#pragma once

#include <string>
#include <string_view>

namespace oslink {

enum class new_file_result {
  written,      // the file exists and holds `bytes`
  name_taken,   // something stands at that name already; it was not touched
  not_created,  // the folder takes no new file there
  not_written,  // created, but not filled whole; removed again
};

// Creates `path` as a new file, never opening anything that stands there already (a
// file, a folder, a link, even a dangling one), and writes `bytes`, checking every
// write, the flush to the disk and the close. With `like` naming an existing file,
// the new one gets its permission bits (and, where the system allows, its owner);
// with `like` empty, the usual bits of a new file.
new_file_result write_new_file(const std::string& path, std::string_view bytes,
                               const std::string& like);

// Writes `bytes` over the existing regular file `path` itself, keeping the file (no
// new file is made): from its start, then cut to the new length, every step checked.
// Not atomic: a failure leaves the file damaged. False for anything but a regular file.
bool write_in_place(const std::string& path, std::string_view bytes);

// Renames `from` to `to` in one step, replacing the file `to` if there is one.
bool rename_over(const std::string& from, const std::string& to);

// Removes the file `path` (not a folder).
bool remove_file(const std::string& path);

}  // namespace oslink
