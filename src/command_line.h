// The command line, read once: the requests for the usage text or the version, the
// argument refused, the mode, the logs named and the power words.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "run_modes.h"

namespace zubrika {

enum class info_request { none, usage, version };

// What the power words set over the settings file's power class.
enum class power_override { none, qrp, qro };

// The meaning of every argument. The texts are views into argv, which outlives the run.
//
// An argument names a log when ".all" occurs anywhere in it, in any letter case, or
// when it ends, in any letter case, in ".cbr", ".log", ".txt", ".adi" or ".adif"; it
// holds a power word when "QRP" or "QRO" starts at position 29 or earlier. An argument
// after the program's name is refused when it means nothing (it names no log, holds no
// power word and is none of the options), when it is "--csv", "--html" or
// "--log-power" and no argument asks for a mode that takes it, when it is the later of
// "--csv" and "--html" (one output form), or when it asks for a mode after another
// mode was asked for.
struct command_line {
  // The first argument after the program's name that is exactly "--help", "-h", "/?"
  // (the usage text) or "--version". It is answered before anything is refused.
  info_request info = info_request::none;
  // The first argument refused; nothing when none is.
  std::optional<std::string_view> refused;
  // The mode of the first mode option (the dialogue without one), and its output
  // form: CSV rows when "--csv" is given, an HTML page for "--html". Meaningful when
  // nothing is refused.
  run_mode mode = run_mode::dialogue;
  output_form form = output_form::text;
  // "--log-power": each log is evaluated in the power class it states.
  bool log_power = false;
  // The arguments after the program's name that name a log, in the order given: the
  // logs a read-only mode takes. The program's own name never names one here.
  std::vector<std::string_view> named_logs;
  // The dialogue's log: the last argument that names one, the program's own name
  // (index 0) included; nothing when none does and the folder's newest is taken.
  std::optional<std::string_view> dialogue_log;
  // Every argument in order, the program's own name included: a power word QRP sets
  // QRP, then QRO in the same argument sets QRO; the last one set wins.
  power_override power = power_override::none;
  // Memory ran out as the named logs were gathered: named_logs is incomplete, the
  // rest is whole, so that the run can end as its mode ends.
  bool out_of_memory = false;
};

// Reads every argument once; never throws. Without `memory_left` (not even the
// memory reserve could be had) no named log is gathered and out_of_memory is set, so
// that nothing is allocated.
command_line parse_command_line(int argc, const char* const* argv,
                                bool memory_left = true) noexcept;

// The power class of the run: the power words' over the settings file's.
bool run_is_qrp(power_override power, bool settings_qrp);

}  // namespace zubrika
