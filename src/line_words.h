// The word of every line, numbered: the one call a line can be compared with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "keyed_hash.h"
#include "large_array.h"
#include "log_lines.h"
#include "word_table.h"

namespace zubrika {

// A line's word is call_key without its closing blank: columns 2 up to the
// first blank at or after column 2. Two lines hold the same call key exactly
// when they hold the same word, and a contact line's word is its call. Each
// different word gets a number once, so every later step compares numbers.
struct line_words {
  explicit line_words(const hash_key& key) : numbers(key) {}

  // Every different word up to the longest call once, numbered 1, 2, ... in the
  // order they came.
  word_table numbers;
  // The number of line k's word; 0 when it has none (no blank after column 2,
  // or a blank in column 2) or one longer than any call, for such a line
  // matches no call key.
  large_vector<std::uint32_t> of_line;
  // Line k is a contact line (is_qso_space_column).
  std::vector<bool> is_qso;
  // The highest word number.
  std::size_t count() const { return numbers.size(); }
};

// The word of a line as described above; empty when it has none.
std::string_view word_of(std::string_view line);

// Numbers the words of every line of the log, in a word table under the run's
// hash key.
line_words number_words(const log_lines& log);

}  // namespace zubrika
