#include "zubrika.h"

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "command_line.h"
#include "keyed_hash.h"
#include "log_file.h"
#include "log_formats.h"
#include "newest_log.h"
#include "oslink/console.h"
#include "oslink/directory.h"
#include "oslink/page.h"
#include "read_only_modes.h"
#include "report_form.h"
#include "report_server.h"
#include "run_results.h"
#include "screens.h"
#include "settings.h"
#include "shown_text.h"

namespace zubrika {

namespace {

// Where the report page posts, decided once from the settings file.
struct report_target {
  std::string host;          // the server ZUBRIKA.INI names when valid, else the build's
  bool invalid_in_settings;  // ZUBRIKA.INI names a server that is not valid
  bool not_set;              // the page posts to the build's default host
};

report_target choose_report_target(const settings& config) {
  const bool named = config.server.has_value();
  const bool valid = named && is_valid_report_server(*config.server);
  report_target target;
  target.host = valid ? *config.server : std::string(built_in_report_server());
  target.invalid_in_settings = named && !valid;
  target.not_set = !valid && built_in_report_server() == "localhost";
  return target;
}

// Exit statuses: the run reached the closing answer (or showed --help or
// --version); it ended before a report was saved; an argument meant nothing.
constexpr int status_done = 0;
constexpr int status_not_evaluated = 1;
constexpr int status_refused = 2;

// An ending after a message that closes with the prompt to end: nothing was saved.
int end_early(console& con) {
  con.wait_for_enter();
  return status_not_evaluated;
}

// The program's console, settings file and page file for its results.
class program_steps : public result_steps {
 public:
  program_steps(console& con, bool misnamed_settings)
      : con_(con), misnamed_settings_(misnamed_settings) {}

  void show_listing(std::string_view piece) override { con_.show_too(piece); }

  // A settings file under another name is not read, so the run is not counted ("999",
  // as for a file without a counter field).
  std::string count_run() override { return misnamed_settings_ ? "999" : zubrika::count_run(); }

  replace_result save_page(const tally& t, std::string_view report_host) override {
    return write_report_form(t, report_host);
  }

 private:
  console& con_;
  bool misnamed_settings_;
};

// How far the run has come, for an ending when memory runs out: in a text that
// reads no input, in the dialogue, past the closing answer, or in a read-only mode
// (whose CSV rows go alone to standard output).
enum class run_stage { info_text, dialogue, answered, read_only, csv_rows };

int run_steps(int argc, const char* const* argv, console& con, run_stage& stage) {
  std::string& out = con.text();  // shown at each wait for input and at the end
  run_state state;
  tally t;

  switch (requested_info(argc, argv)) {
    case info_request::usage:
      print_usage(out);
      return status_done;
    case info_request::version:
      print_version(out);
      return status_done;
    case info_request::none:
      break;
  }
  if (std::optional<std::string_view> refused = refused_argument(argc, argv)) {
    std::string message;
    print_unknown_argument(message, shown_text(*refused));
    con.show_error(message);
    return status_refused;
  }
  // A read-only mode waits for nothing, and under --csv its rows stand alone on
  // standard output.
  const mode_request mode = requested_mode(argc, argv);
  if (mode.mode == read_only_mode::none) {
    stage = run_stage::dialogue;
  } else {
    stage = mode.csv ? run_stage::csv_rows : run_stage::read_only;
  }

  // A settings file under another name is not read: the user is told to rename it.
  const std::optional<std::string> misnamed_settings = misnamed_settings_file();
  settings config = misnamed_settings ? settings{} : read_settings_in_turn();
  state.is_qrp = config.is_qrp;
  apply_command_line(argc, argv, state);
  state.power_class = state.is_qrp ? "QRP" : "QRO";
  const report_target report = choose_report_target(config);

  std::string notices;
  // At most one of the notices on the settings file itself applies.
  if (config.utf16) print_utf16_settings(notices);
  if (misnamed_settings) print_misnamed_settings(notices, *misnamed_settings);
  if (config.foreign_link) print_foreign_settings_link(notices);
  if (report.invalid_in_settings) print_invalid_server(notices, shown_text(*config.server));

  if (mode.mode != read_only_mode::none) {
    // Instead of the dialogue: no banner, no input, nothing written.
    return run_read_only_mode({mode, named_logs(argc, argv), state.is_qrp, std::move(notices)},
                              con);
  }

  print_banner(out);
  out += notices;
  oslink::directory listing(".");

  if (state.scan_mode) {
    std::optional<std::string> newest = choose_newest_log(collect_candidate_logs(listing));
    if (!newest) {
      print_missing_log(out, true);
      return end_early(con);
    }
    state.log_path = *newest;
  }
  const std::string shown_log_path = shown_file_name(state.log_path);
  print_chosen_log(out, state.scan_mode, shown_log_path, state.power_class, true);
  con.wait_for_enter();

  stage_log log(run_hash_key());
  {
    loaded_log file;
    if (!load_log(state.log_path, file)) {
      print_unreadable_log(out, shown_log_path, true);
      return end_early(con);
    }
    read_stage_log(file.text(), log);
  }  // the bytes are released before the count
  program_steps steps(con, misnamed_settings.has_value());
  switch (render_results(log, state.is_qrp, report.host, report.not_set, t, steps, out)) {
    case results_end::no_blocks:
    case results_end::page_not_saved:
      return end_early(con);
    case results_end::question_asked:
      break;
  }

  char answer = con.answer();
  stage = run_stage::answered;
  if ((answer == 'A' || answer == 'a') && !oslink::open_page(report_file_name)) {
    // The report is saved all the same: the user opens it by hand.
    print_page_not_opened(out, shown_file_name(oslink::page_path(report_file_name)));
    con.wait_for_enter();
  }
  return status_done;
}

}  // namespace

int run_zubrika(int argc, const char* const* argv, console& con) {
  run_stage stage = run_stage::info_text;
  try {
    return run_steps(argc, argv, con, stage);
  } catch (const std::bad_alloc&) {
    // Memory ran out.
  } catch (const std::length_error&) {
    // A size beyond any the library can hold: memory ran out as well.
  }
  // The report was saved and the user answered: the run is done.
  if (stage == run_stage::answered) return status_done;
  // What was shown stays; what was gathered and not yet shown is dropped, and with
  // it the memory it held. No step after this one writes a file.
  std::string().swap(con.text());
  if (stage == run_stage::csv_rows) {
    // The rows shown so far stay alone on standard output.
    con.show_error(out_of_memory_ending(false));
    return status_not_evaluated;
  }
  const bool waits = stage == run_stage::dialogue;
  con.show_too(out_of_memory_ending(waits));
  if (waits) con.wait_for_enter();
  con.show();
  return status_not_evaluated;
}

}  // namespace zubrika
