// The logs a run takes, chosen once for the dialogue and every mode: the ones named,
// or the folder's; and the one log of the dialogue or of --details, shown and loaded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "console_io.h"
#include "log_file.h"

namespace zubrika {

struct chosen_logs {
  bool scanned = false;            // none was named: the folder's were taken
  std::vector<std::string> paths;  // at most one for a mode that takes one log
};

// The logs of the mode of `line`, a command line that refuses nothing. The dialogue
// takes its log (the program's own name may name it); --details the last log named;
// --overview every log named, in order. Without a name, a mode that takes one log
// takes the newest of the folder's logs (of `entries`, the folder's listing), one
// that takes every log all of them.
chosen_logs choose_logs(const command_line& line, const std::vector<std::string>& entries);

// The one log of `logs` (the dialogue's or --details'): the line that names it and the
// power class, then the log's bytes read into `log`. When the run waits for input the pause
// for Enter follows that line (and the endings carry the prompt to end), else the
// line is shown at once, so that it stays should memory run out. False after the
// ending when there is no log or it cannot be read.
bool show_and_load(const chosen_logs& logs, bool is_qrp, bool waits_for_input, console& con,
                   loaded_log& log);

}  // namespace zubrika
