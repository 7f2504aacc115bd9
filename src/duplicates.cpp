#include "duplicates.h"

#include "span_set.h"

namespace zubrika {

std::int32_t eliminate_duplicates(log_lines& log, std::size_t first, std::size_t last) {
  std::int32_t count = 0;
  if (first == 0 && last == 0) return count;
  // Keys of the contact lines kept so far. A line is a repeat exactly when its
  // one possible key (match_token) is among them; the kept lines themselves
  // are never blanked, so the ranges in the set stay valid. For a contact line
  // that key is its call key, so one insertion both tests and keeps it.
  span_set keys(all_bytes(log));
  for (std::size_t n = first; n <= last && n < line_count(log); ++n) {
    std::string_view line = line_at(log, n);
    bool repeat = is_qso_line(line)
                      ? keys.insert(call_key(line)) == span_set::inserted::already_there
                      : keys.contains(match_token(line));
    if (repeat) {
      blank_line(log, n);
      ++count;
    }
  }
  return count;
}

}  // namespace zubrika
