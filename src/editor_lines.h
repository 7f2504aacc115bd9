// Line numbers as an editor shows them, for the listing of a log's evaluation.
#pragma once

#include <cassert>
#include <cstddef>
#include <string>

namespace zubrika {

// Line index `k` (counted from 0) as an editor numbers it.
inline std::string editor_line(std::size_t k) { return std::to_string(k + 1); }

// Lines `first` to `last` as an editor numbers them: "3-10", or "3" for one line.
// REQUIRES: first <= last.
inline std::string editor_range(std::size_t first, std::size_t last) {
  assert(first <= last);
  if (first == last) return editor_line(first);
  return editor_line(first) + "-" + editor_line(last);
}

}  // namespace zubrika
