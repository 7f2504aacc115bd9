/*
 * Keeps texts as offset and length into one buffer, in parallel arrays that share a slot index,
 * and finds them by linear probing. Both ways of inserting go through slot_after_insert, which
 * grows the arrays if needed and then asks slot_of for the slot; the lookups ask slot_of directly.
 * A zero hash marks an empty slot, so its range and count mean nothing until an insertion fills
 * them.
 */
#include "span_set.h"

#include "keyed_hash.h"

namespace zubrika {

namespace {

constexpr std::size_t first_size = 64;

// The slot hash: 32 bits of the keyed hash, 0 kept for the empty slot.
std::uint32_t hash_of(std::string_view text) {
  auto hash = static_cast<std::uint32_t>(keyed_hash(text));
  return hash != 0 ? hash : 1;
}

}  // namespace

span_set::span_set(std::string_view buffer, kind k)
    : buffer_(buffer),
      kind_(k),
      hashes_(first_size, 0),
      ranges_(first_size, 0),
      counts_(k != kind::plain ? first_size : 0, 0) {}

std::size_t span_set::slot_of(std::string_view text, std::uint32_t hash) const {
  // The mask stands in for a modulo, so the slot count must stay a power of two: it starts at 64
  // and grow doubles it.
  const std::size_t mask = hashes_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    // An empty slot ends the probe. The 70 % limit leaves some free, without which the search for
    // an absent text would never end.
    if (hashes_[i] == 0) return i;
    if (hashes_[i] != hash || (ranges_[i] & 0xFF) != text.size()) continue;
    if (buffer_.substr(static_cast<std::size_t>(ranges_[i] >> 8), text.size()) == text) return i;
  }
}

std::size_t span_set::slot_after_insert(std::string_view range, bool& is_new) {
  is_new = false;
  if (range.empty() || range.size() > 0xFF) return hashes_.size();
  // With 64 slots, 44 texts fit: the next call finds 450 > 448 and doubles the slots, even for a
  // text already there. This must come before slot_of, since growing makes a found index stale.
  if (10 * (used_ + 1) > 7 * hashes_.size()) grow();  // at most 70 % full
  const std::uint32_t hash = hash_of(range);
  const std::size_t i = slot_of(range, hash);
  is_new = hashes_[i] == 0;
  if (is_new) {
    hashes_[i] = hash;
    // Offset 3 and length 5 pack to 773; the limit of 255 keeps the length out of the offset's
    // bits.
    ranges_[i] = static_cast<std::uint64_t>(range.data() - buffer_.data()) << 8 | range.size();
    ++used_;
    if (kind_ == kind::numbering) counts_[i] = static_cast<std::uint32_t>(used_);
  }
  if (kind_ == kind::counting) ++counts_[i];
  return i;
}

span_set::inserted span_set::insert(std::string_view range) {
  bool is_new = false;
  const std::size_t i = slot_after_insert(range, is_new);  // may grow the set first
  if (i == hashes_.size()) return inserted::not_kept;
  return is_new ? inserted::new_text : inserted::already_there;
}

std::uint32_t span_set::add(std::string_view range) {
  bool is_new = false;
  const std::size_t i = slot_after_insert(range, is_new);
  if (i == hashes_.size()) return 0;
  return kind_ != kind::plain ? counts_[i] : 1;
}

bool span_set::contains(std::string_view text) const {
  if (text.empty() || text.size() > 0xFF) return false;
  return hashes_[slot_of(text, hash_of(text))] != 0;
}

std::uint32_t span_set::count(std::string_view text) const {
  if (text.empty() || text.size() > 0xFF) return 0;
  const std::size_t i = slot_of(text, hash_of(text));
  if (hashes_[i] == 0) return 0;
  return kind_ != kind::plain ? counts_[i] : 1;
}

std::size_t span_set::longest_run() const {
  std::size_t longest = 0;
  std::size_t run = 0;
  // Twice round, so that a run that wraps past the end is measured whole.
  for (std::size_t k = 0; k < 2 * hashes_.size(); ++k) {
    run = hashes_[k % hashes_.size()] != 0 ? run + 1 : 0;
    if (run > longest) longest = run;
  }
  // The second round would count a full table twice, hence the cap.
  return longest < hashes_.size() ? longest : hashes_.size();
}

void span_set::grow() {
  const std::size_t size = hashes_.size() * 2;
  std::vector<std::uint32_t> hashes(size, 0);
  std::vector<std::uint64_t> ranges(size, 0);
  std::vector<std::uint32_t> counts(kind_ != kind::plain ? size : 0, 0);
  const std::size_t mask = size - 1;
  for (std::size_t k = 0; k < hashes_.size(); ++k) {
    if (hashes_[k] == 0) continue;
    // The texts are all different: each goes to the first free slot of its run.
    std::size_t i = hashes_[k] & mask;
    while (hashes[i] != 0) i = (i + 1) & mask;
    hashes[i] = hashes_[k];
    ranges[i] = ranges_[k];
    if (kind_ != kind::plain) counts[i] = counts_[k];
  }
  hashes_.swap(hashes);
  ranges_.swap(ranges);
  counts_.swap(counts);
}

}  // namespace zubrika
