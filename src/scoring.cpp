#include "scoring.h"

#include <cassert>

#include "multipliers.h"

namespace zubrika {

namespace {

inline void append_bonus_call(tally& t, std::string_view call, std::int32_t& listed) {
  ++listed;
  if (listed == 1) {
    t.bonus_list += ' ';
  } else {
    t.bonus_list += ", ";
    if (listed == 11 || listed == 21 || listed == 31 || listed == 41) t.bonus_list += "\n ";
  }
  t.bonus_list += call;
}

// The pass with or without a record, made twice by the compiler: the run's own pass
// has no test for a record on its path (measured on the bench log).
template <bool recording>
void score_lines(const log_lines& log, const line_words& words, const block_bounds& bounds,
                 tally& t, [[maybe_unused]] evaluation_record* record) {
  // The contact lines scored: the CW block's and the SSB block's, with any line
  // between them counted as SSB; a missing block is as long as nothing.
  const std::size_t first = bounds.cw_first != 0 ? bounds.cw_first : bounds.ssb_first;
  const std::size_t last = bounds.ssb_last != 0 ? bounds.ssb_last : bounds.cw_last;
  // A CW contact earns bonus points only when there is an SSB block to search.
  const bool bonus_search = bounds.ssb_first != 0;
  if constexpr (recording) {
    record->counted_first = first;
    record->counted_last = last;
    record->cw_last = bounds.cw_last;
  }

  multiplier_filing filing(words.count());
  // How many lines of the SSB block hold each word (indexed by its number),
  // counted at the first CW contact that needs it.
  large_vector<std::uint32_t> ssb_lines;
  std::int32_t listed = 0;
  // With a record: the lines of the SSB block counted in ssb_lines, chained per word
  // (the latest first; 0 ends a chain), to note each bonus point on its line.
  large_vector<std::size_t> ssb_chain_head;
  large_vector<std::size_t> ssb_chain_next;

  for (std::size_t q = first; q <= last && q < line_count(log); ++q) {
    if (!words.is_qso[q] || is_repeat(log, q)) continue;
    const std::uint32_t word = words.of_line[q];
    std::string_view call = call_field(line_at(log, q));
    [[maybe_unused]] const bool filed = filing.file(word, call);
    if constexpr (recording) {
      if (filed) record->lines[q].filed_letter = multiplier_letter(call);
    }

    if (q > bounds.cw_last) {
      ++t.ssb_points;
      if constexpr (recording) record->lines[q].mode = counted_mode::ssb;
      continue;
    }
    ++t.cw_points;
    if constexpr (recording) record->lines[q].mode = counted_mode::cw;
    if (!bonus_search) continue;
    if (ssb_lines.empty()) {
      ssb_lines.resize(words.count() + 1, 0);
      if constexpr (recording) {
        ssb_chain_head.resize(words.count() + 1, 0);
        ssb_chain_next.resize(line_count(log), 0);
      }
      for (std::size_t n = bounds.ssb_first; n <= last && n < line_count(log); ++n) {
        if (is_repeat(log, n)) continue;
        const std::uint32_t ssb_word = words.of_line[n];
        ++ssb_lines[ssb_word];
        if constexpr (recording) {
          ssb_chain_next[n] = ssb_chain_head[ssb_word];
          ssb_chain_head[ssb_word] = n;
        }
      }
    }
    [[maybe_unused]] std::size_t bonus_line = 0;
    if constexpr (recording) bonus_line = ssb_chain_head[word];
    for (std::uint32_t found = ssb_lines[word]; found > 0; --found) {
      ++t.bonus_points;
      append_bonus_call(t, call, listed);
      if constexpr (recording) {
        assert(bonus_line != 0);
        record->lines[bonus_line].bonus_for = q;
        bonus_line = ssb_chain_next[bonus_line];
      }
    }
  }

  filing.fill_buckets(words.numbers, t);
}

}  // namespace

void score_contacts(const log_lines& log, const line_words& words, const block_bounds& bounds,
                    tally& t, evaluation_record* record) {
  assert(bounds.cw_first != 0 || bounds.ssb_first != 0);
  assert(record == nullptr || record->lines.size() == line_count(log));
  if (record != nullptr) {
    score_lines<true>(log, words, bounds, t, record);
  } else {
    score_lines<false>(log, words, bounds, t, nullptr);
  }
}

}  // namespace zubrika
