// Repeated contacts within one block: counted and retired.
#pragma once

#include <cstddef>
#include <cstdint>

#include "line_words.h"
#include "log_lines.h"

namespace zubrika {

// Every line of first..last whose call key repeats that of an earlier contact
// line of the same range is retired; returns how many were. A line retired
// before is compared with nothing. Bounds 0, 0 retire nothing.
std::int32_t eliminate_duplicates(log_lines& log, const line_words& words, std::size_t first,
                                  std::size_t last);

}  // namespace zubrika
