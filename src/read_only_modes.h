// The read-only modes: --details shows how one log's result came about, --overview
// a row for each log of a season or a stage (--csv: as CSV). They choose, read and
// evaluate the logs exactly as a run does, and write nothing: no page, no settings
// file, no count; they read no input and open nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "console_io.h"

namespace zubrika {

// What a read-only mode needs from the run around it.
struct read_only_run {
  mode_request request;
  std::vector<std::string> named_logs;  // in the order given
  bool is_qrp = false;
  std::string notices;  // the notices on the settings file, shown first
};

// Runs the mode of `run` (not none) on `con`; returns the exit status: 0 when every
// log asked for was evaluated, else 1. std::bad_alloc when memory runs out outside
// the evaluation of one overview row.
int run_read_only_mode(const read_only_run& run, console& con);

}  // namespace zubrika
