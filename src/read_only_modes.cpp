#include "read_only_modes.h"

#include <algorithm>
#include <cassert>
#include <string_view>
#include <vector>

#include "log_details.h"
#include "log_file.h"
#include "overview_page.h"
#include "overview_rows.h"
#include "screens.h"

namespace zubrika {

namespace {

exit_status run_details(const read_only_run& run, console& con) {
  loaded_log log;
  if (!show_and_load(run.logs, run.is_qrp, entry_of(run.mode).waits_for_input, con, log)) {
    return exit_status::not_evaluated;
  }
  std::string& out = con.text();
  const log_error why = render_details(log.text(), run.is_qrp, out);
  if (why != log_error::none) {
    print_nothing_to_count(out, why, entry_of(run.mode).waits_for_input);
    return exit_status::not_evaluated;
  }
  return exit_status::done;
}

exit_status run_overview(const read_only_run& run, console& con) {
  if (run.logs.paths.empty()) {
    // Under --csv and --html, standard output holds nothing but the rows or the page.
    std::string message;
    print_no_log_taken(message, run.logs, entry_of(run.mode).waits_for_input);
    if (output_stands_alone(run.form)) {
      con.show_error(message);
    } else {
      con.text() += message;
    }
    return exit_status::not_evaluated;
  }

  // One log at a time, each released before the next is read: memory stays bounded
  // by the largest log, and the rows are small.
  std::vector<overview_row> rows;
  rows.reserve(run.logs.paths.size());
  bool all_evaluated = true;
  for (const std::string& path : run.logs.paths) {
    rows.push_back(overview_row_of(path, run.is_qrp, run.log_power));
    all_evaluated = all_evaluated && rows.back().result.error == log_error::none;
  }
  if (run.logs.scanned) std::stable_sort(rows.begin(), rows.end(), comes_before);

  std::string& out = con.text();
  switch (run.form) {
    case output_form::csv_rows:
      print_csv_header(out);
      for (const overview_row& row : rows) print_csv_row(out, row, power_text(row.is_qrp));
      break;
    case output_form::html_page:
      print_overview_page(out, rows, run.is_qrp, run.log_power);
      break;
    case output_form::text:
      print_overview_heading(
          out, run.log_power ? logs_power_text(run.is_qrp) : std::string(power_text(run.is_qrp)));
      for (const overview_row& row : rows) print_overview_row(out, row);
      break;
  }
  return all_evaluated ? exit_status::done : exit_status::not_evaluated;
}

}  // namespace

exit_status run_read_only_mode(const read_only_run& run, console& con) {
  assert(!entry_of(run.mode).waits_for_input && !entry_of(run.mode).writes_files);
  if (output_stands_alone(run.form)) {
    // A script or a browser reads the rows or the page: the notices go to standard
    // error, the rows or the page alone to standard output, with their bytes as they are.
    if (!run.notices.empty()) con.show_error(run.notices);
    con.show_bytes_unchanged();
  } else {
    con.text() += run.notices;
  }
  con.show();
  if (run.mode == run_mode::details) return run_details(run, con);
  return run_overview(run, con);
}

}  // namespace zubrika
