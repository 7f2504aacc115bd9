#include "replace_file.h"

#include <cstdio>
#include <optional>
#include <random>

#include "oslink/link_target.h"
#include "oslink/new_file.h"

namespace zubrika {

// ".TAVU_hlas.htm.~zubrika-1a2b3c4d": no name a user gives a file of their own. The
// leading dot hides it from listings (and it never looks like a log); the program's
// name after "~" and 32 random bits make a match with any other file's name a
// coincidence, and even then it is created exclusively, so that the other file is
// never opened and the next name is tried. Every character is allowed on Windows
// too, and the name does not end in a dot or blank, which Windows would drop.
std::string temporary_name(std::string_view name, unsigned tag) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08x", tag & 0xffffffffu);
  return std::string(".").append(name).append(".~zubrika-").append(suffix);
}

unsigned random_tag() {
  std::random_device random;
  return random();
}

bool replace_file(const std::string& path, std::string_view bytes, when_no_new_file fallback,
                  tag_source next_tag) {
  std::optional<std::string> target = oslink::link_target(path);
  if (!target) return false;
  oslink::entry_kind kind = oslink::entry_at(*target);
  if (kind == oslink::entry_kind::other) return false;
  const std::string like = kind == oslink::entry_kind::regular_file ? *target : std::string();

  std::string temporary;
  oslink::new_file_result made = oslink::new_file_result::name_taken;
  for (int tries = 0; tries < temporary_name_tries && made == oslink::new_file_result::name_taken;
       ++tries) {
    temporary =
        oslink::path_beside(*target, temporary_name(oslink::file_name_of(*target), next_tag()));
    made = oslink::write_new_file(temporary, bytes, like);
  }
  if (made == oslink::new_file_result::written) {
    if (oslink::rename_over(temporary, *target)) return true;
    oslink::remove_file(temporary);
    return false;
  }
  // A temporary file that could not be filled (a full disk, a size limit): the old
  // file is kept whole rather than overwritten in place and left half written.
  if (made == oslink::new_file_result::not_written) return false;

  // The folder takes no new file: only the existing file itself can still be written.
  return fallback == when_no_new_file::write_in_place && kind == oslink::entry_kind::regular_file &&
         oslink::write_in_place(*target, bytes);
}

}  // namespace zubrika
