// What the evaluation notes about each entry of a stage log when asked to: the facts a
// listing of the log needs, recorded where the steps decide them, so that the listing
// and the tally cannot disagree.
#pragma once

#include <cstddef>

#include "large_array.h"

namespace zubrika {

inline constexpr std::size_t no_entry = static_cast<std::size_t>(-1);

// The facts of one entry.
struct entry_facts {
  // The CW point to which this entry gave a bonus point; no_entry when none.
  std::size_t bonus_for = no_entry;
  // The multiplier letter this entry's call was filed under, '\0' when none.
  char filed_letter = '\0';
};

struct evaluation_record {
  // One for each entry of the stage log.
  large_vector<entry_facts> entries;
  // The own call was filed under its letter, which no contact had filled.
  bool own_call_filled = false;
};

}  // namespace zubrika
