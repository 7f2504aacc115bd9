// The details of one log's evaluation: every line of its blocks with its fate, the
// notices on how the log looks, and the tally with the result's formula.
#pragma once

#include <string>

#include "log_lines.h"

namespace zubrika {

// Evaluates `log` exactly as a run does (its repeats marked on the way) and appends
// the details to `out`. False, with nothing appended, when neither block has a
// marker line.
bool render_details(log_lines& log, bool is_qrp, std::string& out);

}  // namespace zubrika
