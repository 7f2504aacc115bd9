// Repeated contacts within one block: counted and blanked in place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "log_lines.h"

namespace zubrika {

// Every line of first..last whose call key repeats that of an earlier contact
// line of the same range is blanked; returns how many were. Bounds 0, 0 blank nothing.
std::int32_t eliminate_duplicates(log_lines& log, std::size_t first, std::size_t last);

}  // namespace zubrika
