// The multiplier letters: which letter a call earns, the bucket texts of the calls
// filed under each letter, and their count.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "large_array.h"
#include "tally.h"
#include "word_table.h"

namespace zubrika {

// The letter a contact's call earns: its last character, or the one before a
// closing "/P" or "/M". Not necessarily a capital letter.
char multiplier_letter(std::string_view call);

// The letter the own call earns, by a rule of its own: when it ends in "M" or "P"
// and holds a "/", the character before its first "/". So "OM3ABK/QRP" earns "P"
// as a contact but "K" as the own call, and "OE/OM3ABK/P" earns "E"; "/OM3ABP"
// (no character before its "/") earns its last, "P".
char own_call_letter(std::string_view own_call);

// The calls filed under the multiplier letters, each once, in the order they first
// came, all letters together; turned into the bucket texts at the end.
class multiplier_filing {
 public:
  // For calls numbered 1 to `words` in a word table.
  explicit multiplier_filing(std::size_t words);

  // Files the call numbered `word` at its first coming when its letter is one of
  // A to Z; a later coming changes nothing. True when it filed the call.
  bool file(std::uint32_t word, std::string_view call);

  // Writes the bucket texts " X:c1, c2, ..." of every letter with a filed call.
  void fill_buckets(const word_table& calls, tally& t) const;

 private:
  // Marks the calls filed after the one at `at` that lie inside `call` as a
  // proper piece ending in its letter.
  void cover_pieces(const word_table& calls, std::string_view call, std::size_t at,
                    std::vector<bool>& covered) const;

  // Where each word's call stands among the filed calls (1 for the first), 0
  // while not filed.
  large_vector<std::uint32_t> filed_at_;
  std::vector<std::uint32_t> in_order_;
  // The first two bytes of every filed call: a text that starts otherwise is no
  // filed call, and needs no lookup.
  std::bitset<1 << 16> beginnings_;
};

// Files the own call under its letter when that letter's bucket is still empty;
// true when it did.
bool file_own_call(tally& t);

// multiplier_count and missing_letters from the buckets, A to Z.
void count_multipliers(tally& t);

}  // namespace zubrika
