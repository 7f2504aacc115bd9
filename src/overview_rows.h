// The rows of the overview: one log's evaluation in figures, the order of a folder's
// rows, and the rows as the console's table or as CSV.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zubrika {

// One row of the overview: the facts of one log's evaluation, or why there are none.
struct overview_row {
  std::string file;   // the log's name, as given or listed
  std::string error;  // empty, "unreadable", "no_blocks" or "no_memory"
  std::string month;  // as the log states them
  std::string year;
  std::string call;
  std::string category;
  std::int64_t qso_cw = 0;
  std::int64_t qso_ssb = 0;
  std::int64_t points_cw = 0;
  std::int64_t points_ssb = 0;
  std::int64_t bonus = 0;
  std::int64_t multipliers = 0;
  std::int64_t result = 0;
};

// True when the row states a stage: a month of two digits 01 to 12 and a year of
// two digits.
bool has_stage(const overview_row& row);

// The order of the folder's rows: those with a stage by year, then month, then the
// rest; each by name, byte for byte.
bool comes_before(const overview_row& a, const overview_row& b);

// The row of the log `path`; the log is released before it returns.
overview_row overview_row_of(const std::string& path, bool is_qrp);

// `text` as one CSV field: quoted when it holds a comma, a quote (doubled), CR or LF.
std::string csv_field(std::string_view text);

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
