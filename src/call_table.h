// A compact hash table of call keys and calls, with two counts for each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zubrika {

// Open addressing over slots that hold the text itself (at most 18 bytes: a
// call key is 5 to 18), so that a lookup reads one slot, mostly one cache line,
// and never the log. The hash is keyed afresh for every run (keyed_hash.h), so
// no log can be written to make the probes long.
class call_table {
 public:
  static constexpr std::size_t longest_text = 18;

  // What the table keeps for a text besides the text; the user gives the meaning.
  struct entry {
    std::uint32_t count = 0;
    std::uint32_t number = 0;
  };

  // Where an inserted text stands. `at` is null when the text cannot be kept
  // (empty or longer than longest_text); `is_new` when it was not there before.
  struct insertion {
    entry* at;
    bool is_new;
  };

  // Room for `expected` texts without growing.
  explicit call_table(std::size_t expected = 0);

  insertion insert(std::string_view text);
  // The entry of an equal text, null when there is none.
  const entry* find(std::string_view text) const;
  std::size_t size() const { return used_; }

  // For the tests: the longest run of occupied slots, the most a lookup can probe.
  std::size_t longest_run() const;

 private:
  struct slot {
    char text[longest_text];
    std::uint8_t length = 0;  // 0: the slot is free
    entry value;
  };
  std::size_t slot_of(std::string_view text) const;
  void grow();

  std::vector<slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace zubrika
