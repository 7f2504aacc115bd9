// The ways the program runs, as one table: the dialogue, and the read-only modes
// that an option asks for.
#pragma once

#include <cassert>
#include <string_view>

namespace zubrika {

enum class run_mode { dialogue, details, overview };

// How a run's results reach standard output: text for a person, CSV rows alone, with
// their CR LF as they are, or one HTML page alone (every other text then goes to
// standard error).
enum class output_form { text, csv_rows, html_page };

// True when standard output holds the results alone, as a file a program reads.
constexpr bool output_stands_alone(output_form form) { return form != output_form::text; }

struct mode_entry {
  run_mode mode;
  std::string_view option;  // the argument that asks for the mode; none for the dialogue
  bool waits_for_input;     // pauses for Enter and reads the closing answer
  bool writes_files;        // saves the report page and counts the run in ZUBRIKA.INI
  bool every_log;           // takes every log named, or the folder's; else one log,
                            // the last named or the folder's newest
  bool takes_csv;           // "--csv" makes its output CSV rows
  bool takes_html;          // "--html" makes its output an HTML page
  bool takes_log_power;     // "--log-power": each log evaluated in the class it states
};

inline constexpr std::string_view csv_option = "--csv";
inline constexpr std::string_view html_option = "--html";
inline constexpr std::string_view log_power_option = "--log-power";

inline constexpr mode_entry mode_table[] = {
    {run_mode::dialogue, "", true, true, false, false, false, false},
    {run_mode::details, "--details", false, false, false, false, false, false},
    {run_mode::overview, "--overview", false, false, true, true, true, true},
};

constexpr const mode_entry& entry_of(run_mode mode) {
  for (const mode_entry& entry : mode_table) {
    if (entry.mode == mode) return entry;
  }
  assert(false);
  return mode_table[0];
}

}  // namespace zubrika
