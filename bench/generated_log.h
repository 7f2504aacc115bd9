// Logs of any length for measuring: the layout of an SD log, a CW block and an
// SSB block, calls drawn (reproducibly) from a pool half as large as the log,
// so that some calls repeat within a block and many are worked on both modes.
#pragma once

#include <cstddef>
#include <string>

namespace zubrika::bench {

// A whole log of `lines` lines (at least 2: the header and the own call), CR LF ends.
std::string generated_log(std::size_t lines);

}  // namespace zubrika::bench
