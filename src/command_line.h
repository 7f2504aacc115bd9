// The command line: an optional log name, the power words QRP and QRO, and the
// requests for the usage text or the version.
#pragma once

#include <optional>
#include <string_view>

#include "tally.h"

namespace zubrika {

// Examines every argument, the program's own name (index 0) included, in order:
// ".ALL" or ".all" anywhere names the log (the last such argument wins); "QRP"
// starting at position 29 or earlier sets QRP, then "QRO" likewise sets QRO.
void apply_command_line(int argc, const char* const* argv, run_state& state);

// The first argument after the program's name that means nothing: it names no log
// (".ALL" or ".all" anywhere) and holds no power word ("QRP" or "QRO" starting at
// position 29 or earlier). Nothing when every argument means something.
std::optional<std::string_view> meaningless_argument(int argc, const char* const* argv);

enum class info_request { none, usage, version };

// The first argument after the program's name that is exactly "--help", "-h", "/?"
// (the usage text) or "--version"; none when no argument is one of them.
info_request requested_info(int argc, const char* const* argv);

}  // namespace zubrika
