// Writing a file of the working directory whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zubrika {

// What to do when the folder's permissions let no new file be made beside the one
// to be replaced.
enum class when_no_new_file {
  leave_it,        // the file stays as it was
  write_in_place,  // the existing file is overwritten where it stands
};

enum class replace_result {
  replaced,             // the file holds the new bytes
  not_written,          // no place for them (a full disk, a folder, a failed write or rename)
  foreign_link,         // the name leads through a link of another user: nothing followed
  not_writable,         // the running user may not write the file the name leads to
  attributes_not_kept,  // the new file could not carry the old one's attributes
  planted,              // the file the name leads to is another user's in a folder that
                        // others may write (oslink::is_planted): left alone
};

// Where the random tags of temporary names come from; tests hand in their own.
using tag_source = unsigned (*)();
unsigned random_tag();

// Writes `bytes` (as they are, binary) to a temporary file beside the file that
// `path` leads to, and renames it over that file. A symbolic link at `path` stays,
// and the file it leads to is replaced, unless a link on the way belongs to another
// user; the replaced file keeps its permission bits (from the new file's creation on),
// its extended attributes and access list, and its owner where the system allows.
// A file that the running user may not write is left as it is, and so is one that
// another user put in a folder that others may write.
// Nothing that the call did not create itself is ever removed or overwritten, save
// the file at the end of the links and this program's own temporary files of that
// file that runs left behind more than an hour ago; a folder, pipe or device at the
// end is left alone. Only when the folder's permissions let no temporary file be made,
// and `fallback` allows it, is an existing file overwritten in place. Anything but
// `replaced` leaves `path` as it was (unless the overwrite in place failed) and no
// temporary file. Each temporary name tried takes a tag from `next_tag`.
replace_result replace_file(const std::string& path, std::string_view bytes,
                            when_no_new_file fallback = when_no_new_file::leave_it,
                            tag_source next_tag = random_tag);

// The name of the temporary file beside a file named `name`, for a random `tag`.
std::string temporary_name(std::string_view name, unsigned tag);

// True when `entry` is the name of a temporary file beside a file named `name`.
bool is_temporary_name(std::string_view entry, std::string_view name);

// How many temporary names are tried before the folder counts as taking no new file.
inline constexpr int temporary_name_tries = 8;

// How long, in seconds, a temporary file stays before a later run removes it: far
// longer than any run takes to write and rename it.
inline constexpr std::int64_t temporary_lifetime = 60 * 60;

}  // namespace zubrika
