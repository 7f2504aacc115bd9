/*
 * Turns the command line and the folder's listing into the paths to read and, for a run of one
 * log, names that log on the console and loads it. choose_logs records in its result how the paths
 * came about, and those flags later pick the ending. An empty path list therefore means a scan
 * that took nothing, which show_and_load and print_no_log_taken rely on.
 */
#include "chosen_logs.h"

#include <cassert>

#include "oslink/files.h"
#include "oslink/page.h"
#include "screens.h"
#include "shown_text.h"

namespace zubrika {

namespace {

// Nothing stands where the name leads (a link to nothing: nothing either), so that
// the user most likely mistyped it.
bool does_not_exist(const std::string& path) {
  // Without a value from link_target the answer is false, so the caller reports an unreadable log,
  // not a missing one.
  const std::optional<std::string> end = oslink::link_target(path);
  return end && oslink::entry_at(*end) == oslink::entry_kind::none;
}

}  // namespace

chosen_logs choose_logs(const command_line& line, const folder_listing& folder) {
  // REQUIRES: a command line that refuses nothing
  assert(!line.refused);
  const bool every_log = entry_of(line.mode).every_log;
  chosen_logs chosen;
  if (line.mode == run_mode::dialogue) {
    if (line.dialogue_log) chosen.paths.emplace_back(*line.dialogue_log);
  } else if (every_log) {
    chosen.paths.assign(line.named_logs.begin(), line.named_logs.end());
  } else if (!line.named_logs.empty()) {
    // With two names, a and b, only b is taken.
    chosen.paths.emplace_back(line.named_logs.back());
  }
  // A dialogue without a log of its own also has no path here and goes on to the scan.
  if (!chosen.paths.empty()) return chosen;

  // Set before the listing is checked, since print_no_log_taken asserts it for a failed listing
  // too.
  chosen.scanned = true;
  if (folder.failed) {
    chosen.folder_unlisted = true;
    return chosen;
  }
  const std::vector<std::string> candidates = collect_candidate_logs(folder.entries);
  if (every_log) {
    chosen.paths = folder_logs(candidates);
  } else if (std::optional<std::string> newest = choose_newest_log(candidates)) {
    chosen.paths.push_back(std::move(*newest));
  }
  return chosen;
}

bool show_and_load(const chosen_logs& logs, bool is_qrp, bool waits_for_input, console& con,
                   loaded_log& log) {
  // REQUIRES: at most one log
  assert(logs.paths.size() <= 1);
  std::string& out = con.text();
  if (logs.paths.empty()) {
    print_no_log_taken(out, logs, waits_for_input);
    return false;
  }
  const std::string& path = logs.paths.front();
  const std::string name = shown_file_name(path);
  print_chosen_log(out, logs.scanned, name, power_text(is_qrp), waits_for_input);
  if (waits_for_input) {
    con.wait_for_enter();
  } else {
    con.show();  // what was shown stays, should memory run out
  }
  if (!load_log(path, log)) {
    // A scanned log that has vanished since counts as unreadable: the user typed no name to
    // correct.
    if (!logs.scanned && does_not_exist(path)) {
      print_missing_named_log(out, name, logs_beside(path), waits_for_input);
    } else {
      print_unreadable_log(out, name, waits_for_input);
    }
    return false;
  }
  return true;
}

void print_no_log_taken(std::string& out, const chosen_logs& logs, bool waits_for_input) {
  // REQUIRES: a scan that took no log
  assert(logs.scanned && logs.paths.empty());
  if (logs.folder_unlisted) {
    const std::string folder = oslink::working_directory_name();
    print_unlisted_folder(out, folder.empty() ? "." : shown_file_name(folder), waits_for_input);
  } else {
    print_missing_log(out, waits_for_input);
  }
}

}  // namespace zubrika
