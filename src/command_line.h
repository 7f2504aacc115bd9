// The command line: an optional log name and the power words QRP and QRO.
#pragma once

#include "tally.h"

namespace zubrika {

// Examines every argument, the program's own name (index 0) included, in order:
// ".ALL" anywhere names the log (the last such argument wins); "QRP" starting at
// position 29 or earlier sets QRP, then "QRO" likewise sets QRO.
void apply_command_line(int argc, const char* const* argv, run_state& state);

}  // namespace zubrika
