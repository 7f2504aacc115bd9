// The logs a run takes, chosen once for the dialogue and every mode: the ones named,
// or the folder's; and the one log of the dialogue or of --details, shown and loaded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "console_io.h"
#include "log_file.h"
#include "newest_log.h"

namespace zubrika {

struct chosen_logs {
  bool scanned = false;            // none was named: the folder's were taken
  std::vector<std::string> paths;  // at most one for a mode that takes one log
  bool folder_unlisted = false;    // scanned, but the folder could not be listed: none taken
};

// The logs of the mode of `line`, a command line that refuses nothing. The dialogue
// takes its log (the program's own name may name it); --details the last log named;
// --overview every log named, in order. Without a name, a mode that takes one log
// takes the newest of the folder's logs (of `folder`, the working folder's listing),
// one that takes every log all of them; of a listing that failed, none (a part of the
// folder would choose wrong).
chosen_logs choose_logs(const command_line& line, const folder_listing& folder);

// The ending of a scan that took no log, for `logs` scanned: the missing-log message,
// or for a folder that could not be listed its full path; the prompt to end when the
// run waits for Enter.
void print_no_log_taken(std::string& out, const chosen_logs& logs, bool waits_for_input);

// The one log of `logs` (the dialogue's or --details'): the line that names it and the
// power class, then the log's bytes read into `log`. When the run waits for input the pause
// for Enter follows that line (and the endings carry the prompt to end), else the
// line is shown at once, so that it stays should memory run out. False after the
// ending when there is no log or it cannot be read; for a named log that does not
// exist, the ending lists the logs of the folder its name points into.
bool show_and_load(const chosen_logs& logs, bool is_qrp, bool waits_for_input, console& con,
                   loaded_log& log);

}  // namespace zubrika
