// The different words of a log, each kept once and numbered in the order they came.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "large_array.h"

namespace zubrika {

// Open addressing over 8-byte slots (a 32-bit hash and the word's number), the words'
// bytes kept beside in the order of their numbers. A lookup reads one slot, and a
// word only where the hash agrees, so a word costs about two memory reads, never a
// read of the log. The hash is keyed afresh for every run (keyed_hash.h), so no log
// can be written to make the probes long.
class word_table {
 public:
  // The longest word kept: the longest call (a contact line's first blank is at
  // column 19 at the latest). A longer word can equal no call.
  static constexpr std::size_t longest_word = 17;

  word_table();

  // Makes room for up to `words` words at once, so that adding them moves nothing.
  void expect(std::size_t words);

  // The word's number, the word being kept first if it is new: 1 for the first
  // word kept, 2 for the next. 0, and nothing kept, for an empty word or one
  // longer than longest_word.
  std::uint32_t add(std::string_view word);
  // The same with the word's hash_of computed before.
  std::uint32_t add(std::string_view word, std::uint32_t hash);
  // The hash a word is filed under.
  static std::uint32_t hash_of(std::string_view word);
  // Hints for a lookup to come, which change nothing: the first asks the memory
  // for the slot a hash leads to; the second, once that slot is at hand, for the
  // word kept there.
  void prefetch_slot(std::uint32_t hash) const;
  void prefetch_word(std::uint32_t hash) const;
  // The number of an equal word, 0 when none was added.
  std::uint32_t number(std::string_view word) const;
  // The word with that number (1 to size()).
  std::string_view text(std::uint32_t number) const;
  // How many different words the table holds.
  std::size_t size() const { return texts_.size() - 1; }

  // For the tests: the longest run of occupied slots, the most a lookup can probe.
  std::size_t longest_run() const;

 private:
  struct slot {
    std::uint32_t hash = 0;  // low 32 bits of the keyed hash, never 0; 0 = empty
    std::uint32_t number = 0;
  };
  struct alignas(8) kept_text {
    std::uint8_t size = 0;
    char bytes[longest_word] = {};
  };

  // The slot holding the word, or the empty slot where it would go.
  std::size_t slot_of(std::string_view word, std::uint32_t hash) const;
  // Moves the slots into a table of `size` (a power of two, larger than now).
  void move_to(std::size_t size);

  large_vector<slot> slots_;
  large_vector<kept_text> texts_;  // texts_[0] stands for no word
};

}  // namespace zubrika
