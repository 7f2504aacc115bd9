#include "replace_file.h"

#include <cstdio>
#include <random>

#include "oslink/directory.h"
#include "oslink/files.h"

namespace zubrika {

namespace {

constexpr std::string_view temporary_mark = ".~zubrika-";
constexpr std::size_t tag_digits = 8;

bool is_tag_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Temporary files of `target` that runs killed between naming and renaming them left
// behind. Only this program's own names, and only old ones: a run at the same moment
// is still writing its own. The listing is of one folder, once per written file.
void remove_stale_temporaries(const std::string& target) {
  const std::string_view name = oslink::file_name_of(target);
  for (oslink::directory folder(oslink::path_beside(target, ".")); folder;) {
    std::string entry = folder.next();
    if (is_temporary_name(entry, name)) {
      oslink::remove_if_stale(oslink::path_beside(target, entry), temporary_lifetime);
    }
  }
}

}  // namespace

// ".TAVU_hlas.htm.~zubrika-1a2b3c4d": no name a user gives a file of their own. The
// leading dot hides it from listings (and it never looks like a log); the program's
// name after "~" and 32 random bits make a match with any other file's name a
// coincidence, and even then it is created exclusively, so that the other file is
// never opened and the next name is tried. Every character is allowed on Windows
// too, and the name does not end in a dot or blank, which Windows would drop.
std::string temporary_name(std::string_view name, unsigned tag) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08x", tag & 0xffffffffu);
  return std::string(".").append(name).append(temporary_mark).append(suffix);
}

bool is_temporary_name(std::string_view entry, std::string_view name) {
  const std::size_t size = 1 + name.size() + temporary_mark.size() + tag_digits;
  if (entry.size() != size || entry[0] != '.' || entry.substr(1, name.size()) != name ||
      entry.substr(1 + name.size(), temporary_mark.size()) != temporary_mark) {
    return false;
  }
  for (char c : entry.substr(size - tag_digits)) {
    if (!is_tag_digit(c)) return false;
  }
  return true;
}

unsigned random_tag() {
  std::random_device random;
  return random();
}

replace_result replace_file(const std::string& path, std::string_view bytes,
                            when_no_new_file fallback, tag_source next_tag) {
  oslink::link_end end = oslink::follow_trusted_links(path);
  if (end.foreign) return replace_result::foreign_link;
  if (!end.path) return replace_result::not_written;
  const std::string& target = *end.path;
  oslink::entry_kind kind = oslink::entry_at(target);
  if (kind == oslink::entry_kind::other) return replace_result::not_written;
  // Its owner could rewrite it after the run as well, and the replacement would keep
  // that owner.
  if (kind == oslink::entry_kind::regular_file && oslink::is_planted(target)) {
    return replace_result::planted;
  }
  if (kind == oslink::entry_kind::regular_file && oslink::may_not_write(target)) {
    return replace_result::not_writable;
  }
  const std::string like = kind == oslink::entry_kind::regular_file ? target : std::string();

  remove_stale_temporaries(target);
  const std::string name = std::string(oslink::file_name_of(target));
  oslink::new_file_result made = oslink::replace_with_new_file(
      oslink::path_beside(target, "."), bytes, like, target,
      [&] { return oslink::path_beside(target, temporary_name(name, next_tag())); },
      temporary_name_tries);
  switch (made) {
    case oslink::new_file_result::written:
      return replace_result::replaced;
    case oslink::new_file_result::attributes_not_kept:
      return replace_result::attributes_not_kept;
    case oslink::new_file_result::refused:
      // The folder takes no new file from this user: only the existing file itself
      // can still be written.
      if (fallback == when_no_new_file::write_in_place &&
          kind == oslink::entry_kind::regular_file && oslink::write_in_place(target, bytes)) {
        return replace_result::replaced;
      }
      return replace_result::not_written;
    case oslink::new_file_result::name_taken:   // every name tried was the user's
    case oslink::new_file_result::not_created:  // no space, no inodes, a quota
    case oslink::new_file_result::not_written:  // a full disk, a size limit
    case oslink::new_file_result::not_renamed:
      // The old file is kept whole rather than overwritten in place and left half
      // written.
      return replace_result::not_written;
  }
  return replace_result::not_written;
}

}  // namespace zubrika
