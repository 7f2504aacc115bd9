// A compact hash set of byte ranges of one buffer, with a count for each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zubrika {

// Open addressing over (offset, length) pairs of the buffer, without node
// allocation. A lookup probes an array of 32-bit hashes (16 to a cache line)
// and reads a range, and the buffer under it, only where the hash agrees;
// growing needs no hashing. The hash is keyed afresh for every run
// (keyed_hash.h), so no log can be written to make the probes long.
// Every inserted text must lie inside the buffer given at construction, and
// the buffer's bytes under an inserted range must not change while the set is
// used. Lookups take any text.
class span_set {
 public:
  // What a set keeps for each text besides the text itself.
  enum class kind {
    plain,
    counting,   // how often the text was inserted
    numbering,  // the order in which the texts came: 1 for the first new text, 2 for the next
  };
  explicit span_set(std::string_view buffer, kind k = kind::plain);

  // What an insertion found.
  enum class inserted {
    new_text,       // the text was not there: it is kept now
    already_there,  // an equal text was kept before (its count is raised)
    not_kept,       // empty or longer than 255 bytes (call keys are 5 to 18)
  };
  // Adds the range (if new), and raises its count.
  inserted insert(std::string_view range);
  // Adds the range (if new) to a numbering set and gives its number; 0 when
  // it is not kept (empty or longer than 255 bytes).
  std::uint32_t add(std::string_view range);
  // How many different texts the set holds.
  std::size_t size() const { return used_; }
  bool contains(std::string_view text) const;
  // How often an equal text was inserted, 0 when never (a counting set only;
  // otherwise 1 for a text that was inserted).
  std::uint32_t count(std::string_view text) const;
  // The number of an equal text in the order the texts came, 0 when never
  // inserted (a numbering set only; otherwise 1 for a text that was inserted).
  std::uint32_t number(std::string_view text) const { return count(text); }

  // For the tests: the longest run of occupied slots, the most a lookup can probe.
  std::size_t longest_run() const;

 private:
  std::size_t slot_of(std::string_view text, std::uint32_t hash) const;
  // The slot of the range, which is kept there if new; the set's size when not kept.
  std::size_t slot_after_insert(std::string_view range, bool& is_new);
  void grow();

  std::string_view buffer_;
  kind kind_;
  std::vector<std::uint32_t> hashes_;  // low 32 bits of the hash, never 0; 0 = empty slot
  std::vector<std::uint64_t> ranges_;  // offset << 8 | length
  std::vector<std::uint32_t> counts_;  // counting and numbering sets only
  std::size_t used_ = 0;
};

}  // namespace zubrika
