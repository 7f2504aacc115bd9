#include "command_line.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <stdexcept>

#include "log_formats.h"

namespace zubrika {

namespace {

bool occurs_up_to(std::string_view text, std::string_view word, std::size_t last_start) {
  std::size_t at = text.find(word);
  return at != std::string_view::npos && at <= last_start;
}

// An SD log's name holds ".all" in any letter case anywhere (the folder scan accepts
// every spelling too); another format's ends in one of its endings, in any letter case.
bool names_log(std::string_view argument) {
  return find_sd_extension(argument) != std::string_view::npos ||
         ending_of(argument).kind != name_ending::none;
}

bool holds_qrp(std::string_view argument) { return occurs_up_to(argument, "QRP", 29); }
bool holds_qro(std::string_view argument) { return occurs_up_to(argument, "QRO", 29); }

// The mode an option asks for; nothing for any other argument (the dialogue has no option).
const mode_entry* mode_asked(std::string_view argument) {
  for (const mode_entry& entry : mode_table) {
    if (!entry.option.empty() && argument == entry.option) return &entry;
  }
  return nullptr;
}

info_request info_asked(std::string_view argument) {
  if (argument == "--help" || argument == "-h" || argument == "/?") return info_request::usage;
  if (argument == "--version") return info_request::version;
  return info_request::none;
}

}  // namespace

command_line parse_command_line(int argc, const char* const* argv, bool memory_left) noexcept {
  command_line line;
  line.out_of_memory = !memory_left;
  // An option of a mode ("--csv", "--html", "--log-power") is refused only when no
  // argument, before or after it, asks for a mode that takes it: its first place is
  // kept until the whole line is read.
  int refused_at = argc;
  int first_csv_at = argc;
  int first_html_at = argc;
  int first_log_power_at = argc;
  bool csv_taken = false;
  bool html_taken = false;
  bool log_power_taken = false;
  const mode_entry* asked = nullptr;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool log = names_log(argument);
    const bool qrp = holds_qrp(argument);
    const bool qro = holds_qro(argument);
    if (log) line.dialogue_log = argument;
    if (qrp) line.power = power_override::qrp;
    if (qro) line.power = power_override::qro;
    if (i == 0) continue;  // the program's own name asks for nothing and is never refused

    if (log && !line.out_of_memory) {
      try {
        line.named_logs.push_back(argument);
      } catch (const std::bad_alloc&) {
        // The rest of the line is still read, so that the run ends as its mode ends.
        line.out_of_memory = true;
      } catch (const std::length_error&) {
        line.out_of_memory = true;
      }
    }
    if (line.info == info_request::none) line.info = info_asked(argument);
    const mode_entry* mode = mode_asked(argument);
    const bool csv = argument == csv_option;
    const bool html = argument == html_option;
    const bool log_power = argument == log_power_option;
    if (mode) {
      csv_taken = csv_taken || mode->takes_csv;
      html_taken = html_taken || mode->takes_html;
      log_power_taken = log_power_taken || mode->takes_log_power;
    }
    if (csv) {
      line.form = output_form::csv_rows;
      if (first_csv_at == argc) first_csv_at = i;
    }
    if (html) {
      line.form = output_form::html_page;
      if (first_html_at == argc) first_html_at = i;
    }
    if (log_power) {
      line.log_power = true;
      if (first_log_power_at == argc) first_log_power_at = i;
    }
    if (refused_at < argc) continue;
    const bool means_something = log || qrp || qro || mode || csv || html || log_power;
    if (!means_something || (mode && asked && mode->mode != asked->mode)) {
      refused_at = i;
    } else if (mode && !asked) {
      asked = mode;
      line.mode = mode->mode;
    }
  }
  if (!csv_taken && first_csv_at < refused_at) refused_at = first_csv_at;
  if (!html_taken && first_html_at < refused_at) refused_at = first_html_at;
  if (!log_power_taken && first_log_power_at < refused_at) refused_at = first_log_power_at;
  // One output form: of "--csv" and "--html", the one given later is refused.
  if (first_csv_at < argc && first_html_at < argc) {
    refused_at = std::min(refused_at, std::max(first_csv_at, first_html_at));
  }
  if (refused_at < argc) line.refused = std::string_view(argv[refused_at]);
  return line;
}

bool run_is_qrp(power_override power, bool settings_qrp) {
  switch (power) {
    case power_override::qrp:
      return true;
    case power_override::qro:
      return false;
    case power_override::none:
      break;
  }
  return settings_qrp;
}

}  // namespace zubrika
