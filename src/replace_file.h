// Writing a file of the working directory whole or not at all.
#pragma once

#include <string>
#include <string_view>

namespace zubrika {

// What to do when the folder takes no new file beside the one to be replaced.
enum class when_no_new_file {
  leave_it,        // the file stays as it was
  write_in_place,  // the existing file is overwritten where it stands
};

// Where the random tags of temporary names come from; tests hand in their own.
using tag_source = unsigned (*)();
unsigned random_tag();

// Writes `bytes` (as they are, binary) to a temporary file beside the file that
// `path` leads to, and renames it over that file. A symbolic link at `path` stays,
// and the file it leads to is replaced; the replaced file keeps its permission bits
// (and its owner, where the system allows).
// Nothing that the call did not create itself is ever removed or overwritten, save
// the file at the end of the links: a folder, pipe or device there is left alone.
// Only when no temporary file can be created at all, and `fallback` allows it, is
// an existing file overwritten in place. False when `path` does not end up holding
// `bytes`; a temporary file is then removed again, and `path` left as it was unless
// the overwrite in place failed. Each temporary name tried takes a tag from `next_tag`.
bool replace_file(const std::string& path, std::string_view bytes,
                  when_no_new_file fallback = when_no_new_file::leave_it,
                  tag_source next_tag = random_tag);

// The name of the temporary file beside a file named `name`, for a random `tag`.
std::string temporary_name(std::string_view name, unsigned tag);

// How many temporary names are tried before the folder counts as taking no new file.
inline constexpr int temporary_name_tries = 8;

}  // namespace zubrika
