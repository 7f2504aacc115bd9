#include "repeats.h"

#include <cassert>
#include <vector>

namespace zubrika {

namespace {

// The pass with or without a record, made twice by the compiler: the run's own pass
// has no test for a record on its path (measured on the bench log).
template <bool recording>
std::int32_t mark_repeats(log_lines& log, const line_words& words, std::size_t first,
                          std::size_t last, [[maybe_unused]] evaluation_record* record,
                          [[maybe_unused]] counted_mode block) {
  std::int32_t count = 0;
  if (first == 0 && last == 0) return count;
  // The words of the contact lines kept so far. A line is a repeat exactly
  // when its word is among them; a contact line that is no repeat is kept.
  std::vector<bool> kept(words.count() + 1, false);
  // With a record: the line at which each word was kept.
  large_vector<std::size_t> kept_at;
  if constexpr (recording) kept_at.resize(words.count() + 1, 0);
  for (std::size_t n = first; n <= last && n < line_count(log); ++n) {
    const std::uint32_t word = words.of_line[n];
    if (word == 0 || is_repeat(log, n)) continue;
    if (kept[word]) {
      mark_repeat(log, n);
      ++count;
      if constexpr (recording) {
        record->lines[n].repeat_of = kept_at[word];
        record->lines[n].repeat_in = block;
      }
    } else if (words.is_qso[n]) {
      kept[word] = true;
      if constexpr (recording) kept_at[word] = n;
    }
  }
  return count;
}

}  // namespace

std::int32_t eliminate_duplicates(log_lines& log, const line_words& words, std::size_t first,
                                  std::size_t last, evaluation_record* record, counted_mode block) {
  assert(record == nullptr || record->lines.size() == line_count(log));
  assert(record == nullptr || block != counted_mode::none);
  if (record != nullptr) return mark_repeats<true>(log, words, first, last, record, block);
  return mark_repeats<false>(log, words, first, last, nullptr, block);
}

}  // namespace zubrika
