#include "span_set.h"

#include <functional>

namespace zubrika {

span_set::span_set(std::string_view buffer) : buffer_(buffer), slots_(64, 0), counts_(64, 0) {}

std::string_view span_set::text_of(std::uint64_t packed) const {
  return buffer_.substr(static_cast<std::size_t>(packed >> 8),
                        static_cast<std::size_t>(packed & 0xFF));
}

std::size_t span_set::slot_of(std::string_view text) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = std::hash<std::string_view>{}(text)&mask;
  while (slots_[i] != 0 && text_of(slots_[i]) != text) i = (i + 1) & mask;
  return i;
}

void span_set::insert(std::string_view range) {
  if (range.empty() || range.size() > 0xFF) return;  // call keys are 5 to 18 bytes
  if (2 * (used_ + 1) > slots_.size()) grow();
  std::size_t i = slot_of(range);
  if (slots_[i] == 0) {
    auto offset = static_cast<std::uint64_t>(range.data() - buffer_.data());
    slots_[i] = offset << 8 | range.size();
    ++used_;
  }
  ++counts_[i];
}

std::uint32_t span_set::count(std::string_view text) const {
  if (text.empty() || text.size() > 0xFF) return 0;
  return counts_[slot_of(text)];
}

void span_set::grow() {
  std::vector<std::uint64_t> old_slots(slots_.size() * 2, 0);
  std::vector<std::uint32_t> old_counts(counts_.size() * 2, 0);
  old_slots.swap(slots_);
  old_counts.swap(counts_);
  for (std::size_t k = 0; k < old_slots.size(); ++k) {
    if (old_slots[k] == 0) continue;
    std::size_t i = slot_of(text_of(old_slots[k]));
    slots_[i] = old_slots[k];
    counts_[i] = old_counts[k];
  }
}

}  // namespace zubrika
