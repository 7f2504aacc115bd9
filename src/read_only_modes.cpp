#include "read_only_modes.h"

#include "overview_rows.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <optional>
#include <stdexcept>

#include "evaluation.h"
#include "log_details.h"
#include "log_file.h"
#include "newest_log.h"
#include "oslink/console.h"
#include "oslink/directory.h"
#include "oslink/file_time.h"
#include "screens.h"
#include "shown_text.h"
#include "stage_facts.h"

namespace zubrika {

namespace {

constexpr int status_evaluated = 0;
constexpr int status_not_evaluated = 1;

// The dialogue's endings show here without their prompt: nothing waits for Enter.
constexpr bool waits_for_enter = false;

// The candidate logs of the working directory by the folder scan's rules: the names
// that pass is_log_name, of regular files only.
std::vector<std::string> folder_logs() {
  oslink::directory listing(".");
  std::vector<std::string> logs = collect_candidate_logs(listing);
  oslink::file_time time;
  logs.erase(std::remove_if(
                 logs.begin(), logs.end(),
                 [&time](const std::string& name) { return !oslink::last_write_time(name, time); }),
             logs.end());
  return logs;
}

int run_details(const read_only_run& run, console& con) {
  std::string& out = con.text();
  const bool scanned = run.named_logs.empty();
  std::optional<std::string> path;
  if (scanned) {
    oslink::directory listing(".");
    path = choose_newest_log(collect_candidate_logs(listing));
  } else {
    path = run.named_logs.back();
  }
  if (!path) {
    print_missing_log(out, waits_for_enter);
    return status_not_evaluated;
  }
  const std::string name = shown_file_name(*path);
  print_chosen_log(out, scanned, name, run.is_qrp ? "QRP" : "QRO", waits_for_enter);
  con.show();  // what was shown stays, should memory run out

  loaded_log log;
  if (!load_log(*path, log)) {
    print_unreadable_log(out, name, waits_for_enter);
    return status_not_evaluated;
  }
  if (!render_details(log.text(), run.is_qrp, out)) {
    print_no_blocks(out, waits_for_enter);
    return status_not_evaluated;
  }
  return status_evaluated;
}

int run_overview(const read_only_run& run, console& con) {
  const bool csv = run.request.csv;
  const bool scanned = run.named_logs.empty();
  const std::vector<std::string> logs = scanned ? folder_logs() : run.named_logs;
  if (logs.empty()) {
    // Under --csv, standard output holds nothing but rows.
    std::string message;
    print_missing_log(message, waits_for_enter);
    if (csv) {
      con.show_error(message);
    } else {
      con.text() += message;
    }
    return status_not_evaluated;
  }

  // One log at a time, each released before the next is read: memory stays bounded
  // by the largest log, and the rows are small.
  std::vector<overview_row> rows;
  rows.reserve(logs.size());
  bool all_evaluated = true;
  for (const std::string& path : logs) {
    rows.push_back(overview_row_of(path, run.is_qrp));
    all_evaluated = all_evaluated && rows.back().error.empty();
  }
  if (scanned) std::stable_sort(rows.begin(), rows.end(), comes_before);

  const std::string_view power = run.is_qrp ? "QRP" : "QRO";
  std::string& out = con.text();
  if (csv) {
    print_csv_header(out);
    for (const overview_row& row : rows) print_csv_row(out, row, power);
  } else {
    print_overview_heading(out, power);
    for (const overview_row& row : rows) print_overview_row(out, row);
  }
  return all_evaluated ? status_evaluated : status_not_evaluated;
}

}  // namespace

int run_read_only_mode(const read_only_run& run, console& con) {
  assert(run.request.mode != read_only_mode::none);
  if (run.request.csv) {
    // A script reads the rows: the notices go to standard error, the rows alone to
    // standard output, with their CR LF as they are.
    if (!run.notices.empty()) con.show_error(run.notices);
    con.show_bytes_unchanged();
  } else {
    con.text() += run.notices;
  }
  con.show();
  if (run.request.mode == read_only_mode::details) return run_details(run, con);
  return run_overview(run, con);
}

}  // namespace zubrika
