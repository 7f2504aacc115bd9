#include "scoring.h"

#include <cassert>

#include "multipliers.h"

namespace zubrika {

namespace {

void append_bonus_call(tally& t, std::string_view call, std::int32_t& listed) {
  ++listed;
  if (listed == 1) {
    t.bonus_list += ' ';
  } else {
    t.bonus_list += ", ";
    if (listed == 11 || listed == 21 || listed == 31 || listed == 41) t.bonus_list += "\n ";
  }
  t.bonus_list += call;
}

}  // namespace

void score_contacts(const log_lines& log, const line_words& words, const block_bounds& bounds,
                    tally& t) {
  assert(bounds.cw_first != 0 || bounds.ssb_first != 0);
  // The contact lines scored: the CW block's and the SSB block's, with any line
  // between them counted as SSB; a missing block is as long as nothing.
  const std::size_t first = bounds.cw_first != 0 ? bounds.cw_first : bounds.ssb_first;
  const std::size_t last = bounds.ssb_last != 0 ? bounds.ssb_last : bounds.cw_last;
  // A CW contact earns bonus points only when there is an SSB block to search.
  const bool bonus_search = bounds.ssb_first != 0;

  multiplier_filing filing(words.count());
  // How many lines of the SSB block hold each word (indexed by its number),
  // counted at the first CW contact that needs it.
  large_vector<std::uint32_t> ssb_lines;
  std::int32_t listed = 0;

  for (std::size_t q = first; q <= last && q < line_count(log); ++q) {
    if (!words.is_qso[q] || is_repeat(log, q)) continue;
    const std::uint32_t word = words.of_line[q];
    std::string_view call = call_field(line_at(log, q));
    filing.file(word, call);

    if (q > bounds.cw_last) {
      ++t.ssb_points;
      continue;
    }
    ++t.cw_points;
    if (!bonus_search) continue;
    if (ssb_lines.empty()) {
      ssb_lines.resize(words.count() + 1, 0);
      for (std::size_t n = bounds.ssb_first; n <= last && n < line_count(log); ++n) {
        if (!is_repeat(log, n)) ++ssb_lines[words.of_line[n]];
      }
    }
    for (std::uint32_t found = ssb_lines[word]; found > 0; --found) {
      ++t.bonus_points;
      append_bonus_call(t, call, listed);
    }
  }

  filing.fill_buckets(words.numbers, t);
}

}  // namespace zubrika
