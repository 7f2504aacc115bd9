// The exit statuses of a run, the only ones the program ends with.
#pragma once

namespace zubrika {

enum class exit_status {
  done = 0,           // the run reached the closing answer, or showed --help or --version;
                      // a read-only mode evaluated every log asked for
  not_evaluated = 1,  // it ended before a report was saved, or a mode's log was not evaluated
  refused = 2,        // an argument meant nothing
};

inline int exit_code(exit_status status) { return static_cast<int>(status); }

}  // namespace zubrika
