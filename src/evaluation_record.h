// What the evaluation's steps note about each line when asked to: the facts a listing
// of the log needs, recorded where the steps decide them, so that the listing and the
// tally cannot disagree.
#pragma once

#include <cstddef>
#include <cstdint>

#include "large_array.h"
#include "tally.h"

namespace zubrika {

// The mode a scored contact line counts for.
enum class counted_mode : std::uint8_t { none, cw, ssb };

// The facts of one line. A line index 0 means "none": no block starts at line 0, so
// no kept contact and no CW contact stands there.
struct line_facts {
  // The kept contact line whose call this repeat repeats.
  std::size_t repeat_of = 0;
  // The CW contact line to which this line of the SSB search range gave a bonus point.
  std::size_t bonus_for = 0;
  counted_mode mode = counted_mode::none;
  // The block whose pass marked this line a repeat: the QSO count of that mode holds it.
  counted_mode repeat_in = counted_mode::none;
  // The multiplier letter this line's call was filed under, '\0' when none.
  char filed_letter = '\0';
};

struct evaluation_record {
  // The blocks as the marker scans found them, before a missing block's bounds are
  // taken from the other block.
  block_bounds blocks;
  // The lines the scoring went through: counted_first to counted_last; a line after
  // cw_last counts as SSB. counted_last < counted_first when none.
  std::size_t counted_first = 0;
  std::size_t counted_last = 0;
  std::size_t cw_last = 0;
  // One entry per line of the log.
  large_vector<line_facts> lines;
  // The own call was filed under its letter, which no contact had filled.
  bool own_call_filled = false;
};

}  // namespace zubrika
