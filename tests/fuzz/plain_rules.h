// The repeat and scoring rules written out the plain way, line against line and
// text search in the buckets, with none of the program's indexes. Slow
// (quadratic), so only for small logs; the fuzz target compares the two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "multipliers.h"
#include "sd_log.h"
#include "tally.h"

namespace zubrika::plain {

// First and last index of a block's marker lines; both 0 when it has none.
struct marker_range {
  std::size_t first = 0;
  std::size_t last = 0;
};

inline bool is_contact(const std::string& line) {
  std::size_t s = line.find(' ');
  return s != std::string::npos && s >= 6 && s <= 19;
}

// Line n's characters from column 2 on, as many as the key has, equal the key.
inline bool holds_key(const std::string& line, const std::string& key) {
  return line.size() >= 2 && line.compare(2, key.size(), key) == 0;
}

// First and last line (from index 1) in which the marker starts at column 0 to 4.
inline marker_range scan_block(const std::vector<std::string>& lines, const std::string& marker) {
  marker_range range;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    if (lines[k].find(marker) > 4) continue;
    if (range.first == 0) range.first = k;
    range.last = k;
  }
  return range;
}

// A block found takes in the lines of its mode code ("05" or "15") whose first blank
// is in columns 6 to 19 right before and after it, never line 0.
inline void grow_block(const std::vector<std::string>& lines, const std::string& code,
                       marker_range& range) {
  if (range.first == 0) return;
  auto over = [&](std::size_t k) { return lines[k].rfind(code, 0) == 0 && is_contact(lines[k]); };
  while (range.first > 1 && over(range.first - 1)) --range.first;
  while (range.last + 1 < lines.size() && over(range.last + 1)) ++range.last;
}

inline std::string key_of(const std::string& line) { return line.substr(2, line.find(' ') - 1); }

inline std::int32_t eliminate_duplicates(std::vector<std::string>& lines, std::size_t first,
                                         std::size_t last) {
  std::int32_t count = 0;
  if (first == 0 && last == 0) return count;
  for (std::size_t q = first; q <= last && q < lines.size(); ++q) {
    if (!is_contact(lines[q])) continue;
    std::string key = key_of(lines[q]);
    for (std::size_t n = q + 1; n <= last && n < lines.size(); ++n) {
      if (!holds_key(lines[n], key)) continue;
      ++count;
      for (std::size_t i = 0; i < 3 && i < lines[n].size(); ++i) lines[n][i] = ' ';
    }
  }
  return count;
}

inline void score_contacts(const std::vector<std::string>& lines, block_bounds& b, tally& t) {
  if (b.ssb_last == 0) b.ssb_last = b.cw_last;
  if (b.cw_first == 0) b.cw_first = b.ssb_first;
  bool search = true;
  std::int32_t listed = 0;
  for (std::size_t q = b.cw_first; q <= b.ssb_last && q < lines.size(); ++q) {
    const std::string& line = lines[q];
    if (!is_contact(line)) continue;
    std::string key = key_of(line);
    std::string call = key.substr(0, key.size() - 1);
    std::size_t index = letters.find(multiplier_letter(call));
    if (index != std::string_view::npos) {
      std::string& bucket = t.multiplier_buckets[index];
      if (bucket.find(call) == std::string::npos) {
        bucket += bucket.empty() ? std::string(" ") + letters[index] + ":" : std::string(", ");
        bucket += call;
      }
    }
    if (q > b.cw_last) {
      ++t.ssb_points;
      continue;
    }
    ++t.cw_points;
    if (b.ssb_first == 0) {
      b.ssb_first = b.ssb_last;
      search = false;
    }
    if (!search) continue;
    for (std::size_t n = b.ssb_first; n <= b.ssb_last && n < lines.size(); ++n) {
      if (!holds_key(lines[n], key)) continue;
      ++t.bonus_points;
      ++listed;
      if (listed == 1) {
        t.bonus_list += " ";
      } else {
        t.bonus_list += ", ";
        if (listed == 11 || listed == 21 || listed == 31 || listed == 41) t.bonus_list += "\n ";
      }
      t.bonus_list += call;
    }
  }
}

}  // namespace zubrika::plain
