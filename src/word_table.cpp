#include "word_table.h"

#include <cassert>
#include <cstring>

namespace zubrika {

namespace {

constexpr std::size_t first_size = 64;

// A hint to the processor to fetch the memory at `p`; nothing where the compiler
// offers no such hint.
void prefetch(const void* p) {
#if defined(__GNUC__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

bool is_kept_size(std::string_view word) {
  return !word.empty() && word.size() <= word_table::longest_word;
}

}  // namespace

// The slot hash: 32 bits of the keyed hash, 0 kept for the empty slot.
std::uint32_t word_table::hash_of(std::string_view word) const {
  auto hash = static_cast<std::uint32_t>(sip_hash_1_3(word, key_));
  return hash != 0 ? hash : 1;
}

void word_table::prefetch_slot(std::uint32_t hash) const {
  prefetch(&slots_[hash & (slots_.size() - 1)]);
}

void word_table::prefetch_text(std::uint32_t hash) const {
  const slot& s = slots_[hash & (slots_.size() - 1)];
  if (s.hash == hash) prefetch(&texts_[s.number]);
}

word_table::word_table(const hash_key& key) : slots_(first_size), texts_(1), key_(key) {}

void word_table::expect(std::size_t words) { texts_.reserve(words + 1); }

std::size_t word_table::slot_of(std::string_view word, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const slot& s = slots_[i];
    if (s.hash == 0) return i;
    if (s.hash == hash && text(s.number) == word) return i;
  }
}

std::uint32_t word_table::add(std::string_view word, std::uint32_t hash) {
  if (!is_kept_size(word)) return 0;
  if (10 * (size() + 1) > 7 * slots_.size()) move_to(2 * slots_.size());  // at most 70 % full
  slot& s = slots_[slot_of(word, hash)];
  if (s.hash == 0) {
    kept_text kept;
    kept.size = static_cast<std::uint8_t>(word.size());
    std::memcpy(kept.bytes, word.data(), word.size());
    texts_.push_back(kept);
    s.hash = hash;
    s.number = static_cast<std::uint32_t>(size());
  }
  return s.number;
}

std::uint32_t word_table::number(std::string_view word) const {
  if (!is_kept_size(word)) return 0;
  return slots_[slot_of(word, hash_of(word))].number;
}

std::string_view word_table::text(std::uint32_t number) const {
  assert(number >= 1 && number <= size());
  const kept_text& kept = texts_[number];
  return std::string_view(kept.bytes, kept.size);
}

void word_table::move_to(std::size_t size) {
  assert(size > slots_.size() && (size & (size - 1)) == 0);
  large_vector<slot> larger(size);
  const std::size_t mask = larger.size() - 1;
  for (const slot& s : slots_) {
    if (s.hash == 0) continue;
    // The words are all different: each goes to the first free slot of its run.
    std::size_t i = s.hash & mask;
    while (larger[i].hash != 0) i = (i + 1) & mask;
    larger[i] = s;
  }
  slots_.swap(larger);
}

}  // namespace zubrika
