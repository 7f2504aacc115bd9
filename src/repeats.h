// Repeated contacts within one block: counted and marked as repeats.
#pragma once

#include <cstddef>
#include <cstdint>

#include "evaluation_record.h"
#include "line_words.h"
#include "log_lines.h"

namespace zubrika {

// Every line of first..last whose call key repeats that of an earlier contact
// line of the same range is marked a repeat; returns how many were. A line
// marked before is compared with nothing. Bounds 0, 0 mark nothing. With a
// `record`, each repeat notes the kept line it repeats and `block`, the mode of
// the block the range belongs to.
std::int32_t eliminate_duplicates(log_lines& log, const line_words& words, std::size_t first,
                                  std::size_t last, evaluation_record* record = nullptr,
                                  counted_mode block = counted_mode::none);

}  // namespace zubrika
