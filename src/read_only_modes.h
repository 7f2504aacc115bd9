// The read-only modes: --details shows how one log's result came about, --overview
// a row for each log of a season or a stage (--csv: as CSV). They take the logs the
// run chose, read and evaluate them exactly as a run does, and write nothing: no
// page, no settings file, no count; they read no input and open nothing.
#pragma once

#include <string>

#include "chosen_logs.h"
#include "console_io.h"
#include "exit_status.h"
#include "run_modes.h"

namespace zubrika {

// What a read-only mode needs from the run around it.
struct read_only_run {
  run_mode mode = run_mode::details;
  output_form form = output_form::text;
  chosen_logs logs;
  bool is_qrp = false;
  std::string notices;     // the notices on the settings file, shown first
  bool log_power = false;  // each overview row takes the power class its log states
};

// Runs the mode of `run` on `con`: done when every log asked for was evaluated, else
// not_evaluated. std::bad_alloc when memory runs out outside the evaluation of one
// overview row. REQUIRES: a mode that waits for nothing and writes nothing.
exit_status run_read_only_mode(const read_only_run& run, console& con);

}  // namespace zubrika
