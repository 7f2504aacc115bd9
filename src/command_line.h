// The command line: an optional log name, the power words QRP and QRO, the
// read-only modes and the requests for the usage text or the version.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tally.h"

namespace zubrika {

// Examines every argument, the program's own name (index 0) included, in order:
// ".ALL" or ".all" anywhere names the log (the last such argument wins); "QRP"
// starting at position 29 or earlier sets QRP, then "QRO" likewise sets QRO.
void apply_command_line(int argc, const char* const* argv, run_state& state);

// The first argument after the program's name that is refused: one that means
// nothing (it names no log: ".ALL" or ".all" anywhere; holds no power word: "QRP" or
// "QRO" starting at position 29 or earlier; and is none of the options), "--csv" when
// no argument is "--overview", or one of "--details" and "--overview" after the other.
// Nothing when none is.
std::optional<std::string_view> refused_argument(int argc, const char* const* argv);

// A run that only shows what it finds: "--details" (how one log's result came
// about) or "--overview" (a row for each log), "--csv" with it; none for the dialogue.
enum class read_only_mode { none, details, overview };
struct mode_request {
  read_only_mode mode = read_only_mode::none;
  bool csv = false;
};
// The mode the arguments ask for; only for a command line that refused_argument accepts.
mode_request requested_mode(int argc, const char* const* argv);

// The arguments after the program's name that name a log (".ALL" or ".all"
// anywhere), in the order given: the logs a read-only mode takes. The program's own
// name never names one here.
std::vector<std::string> named_logs(int argc, const char* const* argv);

enum class info_request { none, usage, version };

// The first argument after the program's name that is exactly "--help", "-h", "/?"
// (the usage text) or "--version"; none when no argument is one of them.
info_request requested_info(int argc, const char* const* argv);

}  // namespace zubrika
