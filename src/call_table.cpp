#include "call_table.h"

#include <cstring>

#include "keyed_hash.h"

namespace zubrika {

namespace {

constexpr std::size_t smallest_size = 64;

// At most 70 % of the slots are taken, so a free slot is never far.
bool room_for(std::size_t texts, std::size_t slots) { return 10 * texts <= 7 * slots; }

}  // namespace

call_table::call_table(std::size_t expected) {
  std::size_t size = smallest_size;
  while (!room_for(expected, size)) size *= 2;
  slots_.resize(size);
}

std::size_t call_table::slot_of(std::string_view text) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = keyed_hash(text) & mask;; i = (i + 1) & mask) {
    const slot& s = slots_[i];
    if (s.length == 0) return i;
    if (s.length == text.size() && std::memcmp(s.text, text.data(), text.size()) == 0) return i;
  }
}

call_table::insertion call_table::insert(std::string_view text) {
  if (text.empty() || text.size() > longest_text) return {nullptr, false};
  // Growing first keeps a free slot for every lookup, whatever was inserted.
  if (!room_for(used_ + 1, slots_.size())) grow();
  slot& s = slots_[slot_of(text)];
  const bool is_new = s.length == 0;
  if (is_new) {
    std::memcpy(s.text, text.data(), text.size());
    s.length = static_cast<std::uint8_t>(text.size());
    ++used_;
  }
  return {&s.value, is_new};
}

const call_table::entry* call_table::find(std::string_view text) const {
  if (text.empty() || text.size() > longest_text) return nullptr;
  const slot& s = slots_[slot_of(text)];
  return s.length != 0 ? &s.value : nullptr;
}

std::size_t call_table::longest_run() const {
  std::size_t longest = 0;
  std::size_t run = 0;
  // Twice round, so that a run that wraps past the end is measured whole.
  for (std::size_t k = 0; k < 2 * slots_.size(); ++k) {
    run = slots_[k % slots_.size()].length != 0 ? run + 1 : 0;
    if (run > longest) longest = run;
  }
  return longest < slots_.size() ? longest : slots_.size();
}

void call_table::grow() {
  std::vector<slot> old(slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const slot& s : old) {
    if (s.length == 0) continue;
    // The texts are all different: each goes to the first free slot of its run.
    std::size_t i = keyed_hash(std::string_view(s.text, s.length)) & mask;
    while (slots_[i].length != 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

}  // namespace zubrika
