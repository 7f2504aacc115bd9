// The rows of the overview: one log's evaluation in figures, the order of a folder's
// rows, and the rows as the console's table or as CSV.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "log_result.h"
#include "stage_log.h"

namespace zubrika {

// One row of the overview: a log's name, its result and the power class it was
// evaluated in.
struct overview_row {
  std::string file;  // the log's name, as given or listed
  log_result result;
  bool is_qrp = false;
};

// The order of stages: a stage by year, then month; the results without one after
// those with one. False for two of one stage, or two without one.
bool stage_before(const log_result& x, const log_result& y);

// The order of the folder's rows: those with a stage by year, then month, then the
// rest; each by name, byte for byte.
bool comes_before(const overview_row& a, const overview_row& b);

// The power class of a row: the run's, or with `follows_log` the one the log states
// (QRP for QRP; QRO for another class), the run's when it states none.
bool row_is_qrp(stated_power stated, bool run_qrp, bool follows_log);

// The row of the log `path`, evaluated in the power class row_is_qrp gives; the log
// is released before it returns.
overview_row overview_row_of(const std::string& path, bool run_qrp, bool follows_log);

// Why a row has no figures, as the dialogue says it. REQUIRES: an error.
std::string_view reason_text(log_error error);

// The error column's text for `error`: empty, "unreadable", "no_blocks" or "no_memory".
std::string_view csv_error_text(log_error error);

// `text` as one CSV field: quoted when it holds a comma, a quote (doubled), CR or LF.
std::string csv_field(std::string_view text);

// A text from outside the program (a file name, a call) as one CSV field: with a '
// in front when it begins with '=', '+', '-' or '@', which a spreadsheet would take
// for a formula (a live link, a command), then as csv_field.
std::string csv_outside_field(std::string_view text);

// The CSV header and one row, each ending in CR LF. `power`: "QRO" or "QRP".
void print_csv_header(std::string& out);
void print_csv_row(std::string& out, const overview_row& row, std::string_view power);

// The console's table: the heading that names the power class and the column titles,
// and one row. Every line fits an 80-column console.
void print_overview_heading(std::string& out, std::string_view power);
void print_overview_row(std::string& out, const overview_row& row);

// `text` fitted to `width` columns: as it is when it fits, else cut and ended by "~".
// A text of valid UTF-8 counts a column a character; any other a column a byte.
std::string fitted(std::string_view text, std::size_t width);

}  // namespace zubrika
