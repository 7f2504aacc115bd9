// A compact hash set of byte ranges of one buffer, with a count for each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zubrika {

// Open addressing over packed (offset, length) pairs: 8 bytes a slot, no node
// allocation. Every inserted text must lie inside the buffer given at
// construction, and the buffer's bytes under an inserted range must not change
// while the set is used. Lookups take any text.
class span_set {
 public:
  explicit span_set(std::string_view buffer);

  // Adds the range (if new) and raises its count by one.
  void insert(std::string_view range);
  // How often an equal text was inserted; 0 when never.
  std::uint32_t count(std::string_view text) const;
  bool contains(std::string_view text) const { return count(text) != 0; }

 private:
  std::size_t slot_of(std::string_view text) const;
  std::string_view text_of(std::uint64_t packed) const;
  void grow();

  std::string_view buffer_;
  std::vector<std::uint64_t> slots_;  // 0 = empty, else offset << 8 | length
  std::vector<std::uint32_t> counts_;
  std::size_t used_ = 0;
};

}  // namespace zubrika
