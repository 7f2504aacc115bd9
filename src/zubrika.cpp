#include "zubrika.h"

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "chosen_logs.h"
#include "command_line.h"
#include "exit_status.h"
#include "keyed_hash.h"
#include "log_file.h"
#include "log_formats.h"
#include "log_notices.h"
#include "memory_reserve.h"
#include "newest_log.h"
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

// The settings file was not read, and a line right after the banner says why.
bool settings_refused(const settings& config, bool misnamed) {
  return misnamed || settings_not_read(config);
}

// Where the report page posts, decided once from the settings file.
struct report_target {
  std::string host;          // the server ZUBRIKA.INI names when valid, else the build's
  bool invalid_in_settings;  // ZUBRIKA.INI names a server that is not valid
  // Neither names a contest server, and no line right after the banner said why the
  // settings file gives none: the closing block asks for a server line.
  bool not_set;
};

report_target choose_report_target(const settings& config, bool misnamed) {
  const bool named = config.server.has_value();
  const bool valid = named && is_valid_report_server(*config.server);
  const built_in_server built_in = built_in_report_server();
  report_target target;
  target.host = valid ? *config.server : std::string(built_in.host);
  target.invalid_in_settings = named && !valid;
  target.not_set =
      !valid && !built_in.set && !target.invalid_in_settings && !settings_refused(config, misnamed);
  return target;
}

// The lines right after the banner, on the settings file, in their order: at most
// one on the file itself, then its server, then the order and spelling of its lines.
std::string settings_notices(const settings& config,
                             const std::optional<std::string>& misnamed_settings,
                             const report_target& report, bool is_qrp) {
  std::string notices;
  if (config.utf16) print_utf16_settings(notices);
  if (misnamed_settings) print_misnamed_settings(notices, *misnamed_settings);
  if (config.foreign_link) print_foreign_settings_link(notices);
  if (config.planted) print_planted_settings(notices);
  if (config.unreadable) print_unreadable_settings(notices);
  if (report.invalid_in_settings) {
    print_invalid_server(notices, shown_text(*config.server));
    print_server_hint(notices);
  }
  if (config.power_line_second) print_power_line_second(notices);
  if (!is_qrp && config.qrp_without_mark) print_qrp_not_marked(notices);
  return notices;
}

// An ending after a message that closes with the prompt to end: nothing was saved.
exit_status end_early(console& con) {
  con.wait_for_enter();
  return exit_status::not_evaluated;
}

// The program's console, settings file and page file for its results.
class program_steps : public result_steps {
 public:
  program_steps(console& con, bool misnamed_settings)
      : con_(con), misnamed_settings_(misnamed_settings) {}

  void show_listing(std::string_view piece) override { con_.show_too(piece); }

  // A settings file under another name is not read, so the run is not counted. A long
  // wait for the lock is told at once: the run seems to hang otherwise.
  run_count count_run() override {
    if (misnamed_settings_) return std::nullopt;
    counter_step step = count_run_telling([this] {
      std::string line;
      print_waiting_for_settings(line);
      con_.show_too(line);
    });
    lock_not_had_ = step.lock_not_had;
    return step.count;
  }

  bool count_lock_not_had() const override { return lock_not_had_; }

  replace_result save_page(const log_result& r, std::string_view report_host) override {
    return write_report_form(r, report_host);
  }

 private:
  console& con_;
  bool misnamed_settings_;
  bool lock_not_had_ = false;
};

// How far the run has come, for an ending when memory runs out: in a text that
// reads no input, in a mode that waits for input (the dialogue), past the closing
// answer, in a mode that waits for nothing, in one whose CSV rows or page go alone
// to standard output, or refusing an argument.
enum class run_stage { info_text, waiting_mode, answered, no_input_mode, csv_rows, refusing };

// The stage a run has reached once its command line is read: where the ending of a
// run out of memory goes. A read-only mode waits for nothing, and under --csv or
// --html its rows or page stand alone on standard output.
run_stage stage_after_reading(const command_line& line) {
  if (line.info != info_request::none) return run_stage::info_text;
  if (line.refused) return run_stage::refusing;
  if (output_stands_alone(line.form)) return run_stage::csv_rows;
  return entry_of(line.mode).waits_for_input ? run_stage::waiting_mode : run_stage::no_input_mode;
}

exit_status run_steps(int argc, const char* const* argv, console& con, run_stage& stage) {
  std::string& out = con.text();  // shown at each wait for input and at the end
  const command_line line = parse_command_line(argc, argv);
  stage = stage_after_reading(line);

  switch (line.info) {
    case info_request::usage:
      print_usage(out);
      return exit_status::done;
    case info_request::version:
      print_version(out);
      return exit_status::done;
    case info_request::none:
      break;
  }
  if (line.refused) {
    std::string message;
    print_unknown_argument(message, shown_text(*line.refused));
    con.show_error(message);
    return exit_status::refused;
  }
  const mode_entry& mode = entry_of(line.mode);
  if (line.out_of_memory) memory_ran_out();

  // The folder is listed once: the settings file's name and the logs come from it.
  const folder_listing folder = list_folder(".");
  // A settings file under another name is not read: the user is told to rename it.
  const std::optional<std::string> misnamed_settings = misnamed_settings_file(folder.entries);
  settings config = misnamed_settings ? settings{} : read_settings_in_turn();
  const bool is_qrp = run_is_qrp(line.power, config.is_qrp);
  const report_target report = choose_report_target(config, misnamed_settings.has_value());
  std::string notices = settings_notices(config, misnamed_settings, report, is_qrp);

  chosen_logs logs = choose_logs(line, folder);
  if (!mode.writes_files) {
    // Instead of the dialogue: no banner, no input, nothing written.
    return run_read_only_mode(
        {line.mode, line.form, std::move(logs), is_qrp, std::move(notices), line.log_power}, con);
  }

  print_banner(out);
  out += notices;
  stage_log log(run_hash_key());
  {
    loaded_log file;
    if (!show_and_load(logs, is_qrp, mode.waits_for_input, con, file)) return end_early(con);
    read_stage_log(file.text(), log);
  }  // the bytes are released before the count
  // What the log itself looks like, before its results: a result the user cannot
  // trust is never shown without a word.
  if (log.countable && print_log_notices(out, log, is_qrp)) {
    print_details_hint(out, line.power != power_override::none, is_qrp, logs.paths.front());
  }
  program_steps steps(con, misnamed_settings.has_value());
  tally t;
  switch (render_results(log, is_qrp, report.host, report.not_set, t, steps, out)) {
    case results_end::nothing_to_count:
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
  return exit_status::done;
}

// The run and its ending when memory runs out; output_not_written passes through.
int run_or_end_short_of_memory(int argc, const char* const* argv, console& con, run_stage& stage) {
  if (!hold_memory_reserve()) {
    // Memory ran out before the run began: it ends as its mode would end then.
    stage = stage_after_reading(parse_command_line(argc, argv, false));
  } else {
    try {
      const exit_status status = run_steps(argc, argv, con, stage);
      con.show();  // the end: a text cut short never ends with status 0
      return exit_code(status);
    } catch (const std::bad_alloc&) {
      // Memory ran out.
    } catch (const std::length_error&) {
      // A size beyond any the library can hold: memory ran out as well.
    }
  }
  // The report was saved and the user answered: the run is done.
  if (stage == run_stage::answered) return exit_code(exit_status::done);
  // What was shown stays; what was gathered and not yet shown is dropped, and with
  // it the memory it held. No step after this one writes a file.
  std::string().swap(con.text());
  if (stage == run_stage::refusing) {
    // The refusal's line goes to standard error, and so does this one; the status
    // still says that an argument meant nothing.
    con.show_error(out_of_memory_ending(false));
    return exit_code(exit_status::refused);
  }
  if (stage == run_stage::csv_rows) {
    // The rows (or the page) shown so far stay alone on standard output.
    con.show_error(out_of_memory_ending(false));
    return exit_code(exit_status::not_evaluated);
  }
  const bool waits = stage == run_stage::waiting_mode;
  con.show_too(out_of_memory_ending(waits));
  if (waits) con.wait_for_enter();
  con.show();
  return exit_code(exit_status::not_evaluated);
}

}  // namespace

int run_zubrika(int argc, const char* const* argv, console& con) {
  run_stage stage = run_stage::info_text;
  try {
    return run_or_end_short_of_memory(argc, argv, con, stage);
  } catch (const output_not_written& failure) {
    // The run ends at once: its files stay as they are now. A reader that went away
    // asked for no more; any other failure is said where it can still be read.
    if (!failure.reader_gone) con.show_error(output_not_written_message);
    // The report was saved and the user answered: the run is done all the same.
    if (stage == run_stage::answered) return exit_code(exit_status::done);
    return exit_code(exit_status::not_evaluated);
  }
}

}  // namespace zubrika
