// The different words of a log, each kept once and numbered in the order they came.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "keyed_hash.h"
#include "large_array.h"

namespace zubrika {

// Open addressing over 8-byte slots (a 32-bit hash and the word's number), the words'
// bytes kept beside in the order of their numbers. A lookup reads one slot, and a
// word only where the hash agrees, so a word costs about two memory reads, never a
// read of the log. The program keys the hash afresh for every run (keyed_hash.h), so
// no log can be written to make the probes long.
class word_table {
 public:
  // The longest word kept: the longest call (a contact line's first blank is at
  // column 19 at the latest). A longer word can equal no call.
  static constexpr std::size_t longest_word = 17;

  explicit word_table(const hash_key& key);

  // Makes room for up to `words` words at once, so that adding them moves nothing.
  void expect(std::size_t words);

  // Adds the words word_at(0) to word_at(count - 1) in that order and hands
  // each one's number to number_of(k, number): 1 for the first word kept, 2 for the next,
  // an equal word kept before keeping its number; 0, and nothing kept, for an
  // empty word or one longer than longest_word. word_at is called once for each
  // k, in increasing order, some words ahead of that word's turn.
  template <class WordAt, class NumberOf>
  void add_each(std::size_t count, WordAt&& word_at, NumberOf&& number_of);
  // One word, as add_each adds it: its number, kept first if new; 0 for an empty
  // word or one longer than longest_word. For a reader that meets its words one by
  // one; add_each is faster for many at once.
  std::uint32_t add(std::string_view word) { return add(word, hash_of(word)); }
  // The number of an equal word, 0 when none was added.
  std::uint32_t number(std::string_view word) const;
  // The word with that number (1 to size()).
  std::string_view text(std::uint32_t number) const;
  // How many different words the table holds.
  std::size_t size() const { return texts_.size() - 1; }

 private:
  struct slot {
    std::uint32_t hash = 0;  // low 32 bits of the keyed hash, never 0; 0 = empty
    std::uint32_t number = 0;
  };
  struct alignas(8) kept_text {
    std::uint8_t size = 0;
    char bytes[longest_word] = {};
  };

  // The table is far larger than the caches, and a lookup waits for memory
  // twice: for the slot, then for the word kept there. So add_each hashes each
  // word slot_lead words before its turn and asks for its slot, and asks for the
  // word kept in that slot text_lead words before its turn, once the slot is at
  // hand: by the word's turn both are. The words taken ahead wait in a ring of
  // slot_lead entries.
  static constexpr std::size_t slot_lead = 16;
  static constexpr std::size_t text_lead = 8;
  static_assert(text_lead < slot_lead, "the slot is fetched before the word kept there");

  // A word and its hash, taken ahead of its turn.
  struct word_ahead {
    std::string_view word;
    std::uint32_t hash = 0;
  };

  // The hash a word is filed under.
  std::uint32_t hash_of(std::string_view word) const;
  // Hints for a lookup to come, which change nothing: the first asks the memory
  // for the slot a hash leads to; the second, once that slot is at hand, for the
  // word kept there.
  void prefetch_slot(std::uint32_t hash) const;
  void prefetch_text(std::uint32_t hash) const;
  // The word's number, kept first if new (see add_each).
  std::uint32_t add(std::string_view word, std::uint32_t hash);
  // The slot holding the word, or the empty slot where it would go.
  std::size_t slot_of(std::string_view word, std::uint32_t hash) const;
  // Moves the slots into a table of `size` (a power of two, larger than now).
  void move_to(std::size_t size);

  large_vector<slot> slots_;
  large_vector<kept_text> texts_;  // texts_[0] stands for no word
  hash_key key_;
};

template <class WordAt, class NumberOf>
void word_table::add_each(std::size_t count, WordAt&& word_at, NumberOf&& number_of) {
  word_ahead ahead[slot_lead];
  auto take = [&](std::size_t k) {
    word_ahead& w = ahead[k % slot_lead];
    w.word = word_at(k);
    w.hash = hash_of(w.word);
    prefetch_slot(w.hash);
  };
  for (std::size_t k = 0; k < slot_lead && k < count; ++k) take(k);
  for (std::size_t k = 0; k < count; ++k) {
    if (k + text_lead < count) prefetch_text(ahead[(k + text_lead) % slot_lead].hash);
    // Word k leaves the ring before word k + slot_lead takes its entry.
    const word_ahead w = ahead[k % slot_lead];
    if (k + slot_lead < count) take(k + slot_lead);
    number_of(k, add(w.word, w.hash));
  }
}

}  // namespace zubrika
