/*
 * Turns a log's path into one row of figures or an error, orders such rows, and writes them as CSV
 * or as an aligned console table. overview_row_of does the evaluation and turns a lack of memory
 * into an error row, so a caller looping over many logs can go on to the next. Both row writers
 * branch on the error in the result: the CSV keeps its field count with empty fields, while the
 * table puts a sentence in place of the remaining columns. The writers append to the caller's
 * string, so the heading or header has to be printed before the rows.
 */
#include "overview_rows.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <stdexcept>

#include "evaluation.h"
#include "keyed_hash.h"
#include "log_file.h"
#include "log_formats.h"
#include "screens.h"
#include "shown_text.h"

namespace zubrika {

namespace {

// Bytes of a valid UTF-8 text that continue a character.
bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The lead byte fixes how many continuation bytes must follow. C0, C1 and F5 upwards are refused
// as lead bytes, and so is a stray continuation byte. Empty text is valid.
bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t more;
    if (c < 0x80) {
      more = 0;
    } else if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
    } else {
      return false;
    }
    // Catches a sequence cut off by the end of the text before text[i + k] is read. The loop
    // condition keeps i below the size, so the subtraction cannot wrap.
    if (text.size() - i - 1 < more) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      if (!is_continuation(static_cast<unsigned char>(text[i + k]))) return false;
    }
    i += more + 1;
  }
  return true;
}

// The numbers and texts of the console's columns, left to right.
struct column {
  std::size_t width;
  bool right_aligned;
};
// The nine widths add up to 70, and add_cell puts one blank before each, so a full row takes 79
// columns. Widening a column by more than one breaks the 80-column limit.
constexpr column file_column{13, false};
constexpr column stage_column{7, false};
constexpr column call_column{10, false};
constexpr column category_column{13, false};
constexpr column qso_column{7, true};
constexpr column points_column{7, true};
constexpr column bonus_column{3, true};
constexpr column multipliers_column{2, true};
constexpr column result_column{8, true};

// Counts the bytes that start a character: the two bytes C4 8D are one column. Text that is not
// valid UTF-8 counts a column a byte, and fitted cuts by the same rule.
std::size_t columns_of(std::string_view text) {
  if (!is_valid_utf8(text)) return text.size();
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return !is_continuation(static_cast<unsigned char>(c));
  }));
}

// Appends a blank, then `text` (already fitted) padded to the column's width; a
// number wider than its column pushes the rest of the row right, never cut.
void add_cell(std::string& out, const column& c, std::string_view text) {
  const std::size_t used = columns_of(text);
  // The widths are unsigned, so without the test a text wider than its column would wrap to a huge
  // pad.
  const std::size_t pad = used < c.width ? c.width - used : 0;
  out += ' ';
  if (c.right_aligned) out.append(pad, ' ');
  out += text;
  if (!c.right_aligned) out.append(pad, ' ');
}

std::string pair_text(std::int64_t cw, std::int64_t ssb) {
  return std::to_string(cw) + "/" + std::to_string(ssb);
}

// The stage as the overview shows it: only a well-formed one.
std::string stage_text(const log_result& r) { return r.has_stage ? shown_text(r.stage) : ""; }

// The row of a log whose evaluation ran out of memory: its figures may be half made.
overview_row failed_row(const std::string& path, bool run_qrp) {
  return {path, failed_result(log_error::no_memory), run_qrp};
}

}  // namespace

// Two results without a stage compare false both ways, which the strict ordering needed by a sort
// requires.
bool stage_before(const log_result& x, const log_result& y) {
  if (x.has_stage != y.has_stage) return x.has_stage;
  if (!x.has_stage) return false;
  if (x.year != y.year) return x.year < y.year;
  return x.month < y.month;
}

bool comes_before(const overview_row& a, const overview_row& b) {
  if (stage_before(a.result, b.result)) return true;
  // With neither stage before the other, the two rows tie on stage and the name decides.
  if (stage_before(b.result, a.result)) return false;
  // std::string compares its bytes as unsigned char, as memcmp does.
  return a.file < b.file;
}

std::string_view reason_text(log_error error) {
  // REQUIRES: an error
  assert(error != log_error::none);
  switch (error) {
    case log_error::unreadable:
      return "Subor sa neda otvorit !";
    case log_error::no_blocks:
      return "V logu nie je ziaden blok CW ani SSB !";
    case log_error::no_contacts:
      return "V logu nie je ziadne spojenie CW ani SSB !";
    case log_error::no_memory:
    case log_error::none:
      break;
  }
  // Reached for no_memory, and also for none when the assertion is compiled out, so a text is
  // returned in either case.
  return "Na vyhodnotenie nie je dost pamate !";
}

bool row_is_qrp(stated_power stated, bool run_qrp, bool follows_log) {
  if (!follows_log) return run_qrp;
  switch (stated) {
    case stated_power::qrp:
      return true;
    case stated_power::other:
      return false;
    case stated_power::none:
      break;
  }
  return run_qrp;
}

overview_row overview_row_of(const std::string& path, bool run_qrp, bool follows_log) {
  try {
    // Built inside the try, so that running out of memory here also gives a row instead of ending
    // the whole overview.
    stage_log log(run_hash_key());
    {
      loaded_log file;
      // Nothing has been read yet that could state a power class, so the run's own is used.
      if (!load_log(path, file)) return {path, failed_result(log_error::unreadable), run_qrp};
      read_stage_log(file.text(), log);
    }  // the bytes are released before the count
    // Has to come after read_stage_log, which fills in the log, and before evaluate_stage, which
    // needs the class.
    const bool is_qrp = row_is_qrp(log.warnings.power, run_qrp, follows_log);
    if (!log.countable) {
      // The error for a log with nothing to count is taken from the row of its format, so it can
      // differ between formats.
      return {path, failed_result(format_row(log.format).nothing_to_count), is_qrp};
    }
    tally t;
    evaluate_stage(log, is_qrp, t);
    return {path, result_of(t), is_qrp};
  } catch (const std::bad_alloc&) {
    // This log's memory is released by now; the next log goes on.
    return failed_row(path, run_qrp);
  } catch (const std::length_error&) {
    // Standard containers throw length_error when asked for more than their maximum size; it is
    // reported as a lack of memory too.
    return failed_row(path, run_qrp);
  }
}

std::string_view csv_error_text(log_error error) {
  switch (error) {
    case log_error::none:
      return "";
    case log_error::unreadable:
      return "unreadable";
    case log_error::no_blocks:
      return "no_blocks";
    case log_error::no_contacts:
      return "no_contacts";
    case log_error::no_memory:
      break;
  }
  return "no_memory";
}

std::string csv_field(std::string_view text) {
  // Text without a special character goes out unchanged; otherwise a"b becomes "a""b", with the
  // outer quotes included.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string csv_outside_field(std::string_view text) {
  // The empty test must come first, since front() on an empty view is undefined.
  if (text.empty() || std::string_view("=+-@").find(text.front()) == std::string_view::npos) {
    return csv_field(text);
  }
  // The apostrophe is added before quoting, so it lands inside the quotes: =A,B becomes "'=A,B".
  return csv_field("'" + std::string(text));
}

void print_csv_header(std::string& out) {
  out +=
      "file,stage,call,power,category,qso_cw,qso_ssb,points_cw,points_ssb,bonus,multipliers,"
      "result,error\r\n";
}

void print_csv_row(std::string& out, const overview_row& row, std::string_view power) {
  const log_result& r = row.result;
  out.append(csv_outside_field(shown_file_name(row.file))).append(",");
  out.append(csv_field(stage_text(r))).append(",");
  out.append(csv_outside_field(shown_text(r.own_call))).append(",");
  out.append(power).append(",");
  out.append(csv_field(r.category_text)).append(",");
  if (r.error == log_error::none) {
    // The order must match qso_cw to result in the header of print_csv_header.
    for (std::int64_t n :
         {r.qso_cw, r.qso_ssb, r.points_cw, r.points_ssb, r.bonus, r.multipliers, r.result}) {
      out.append(std::to_string(n)).append(",");
    }
  } else {
    // One comma for each of the seven figures, so the error text still lands in the thirteenth
    // field.
    out.append(",,,,,,,");
  }
  out.append(csv_error_text(r.error)).append("\r\n");
}

void print_overview_heading(std::string& out, std::string_view power) {
  out.append(" Prehlad logov   Power: ")
      .append(power)
      .append("   Pb: pridavne body   N: nasobice\n");
  const std::string_view titles[] = {"Subor", "Etapa", "Znacka", "Kategoria", "QSO",
                                     "Body",  "Pb",    "N",      "Vysledok"};
  const std::string_view under[] = {"", "", "", "", "CW/SSB", "CW/SSB", "", "", ""};
  // Runs parallel to titles and under, and in the order of the cells in print_overview_row; a new
  // column has to be added in all of these.
  const column columns[] = {file_column,     stage_column,       call_column,
                            category_column, qso_column,         points_column,
                            bonus_column,    multipliers_column, result_column};
  // In the braced list both arrays decay to pointers, so the length of a line comes from columns.
  for (const auto& line : {titles, under}) {
    std::string row;
    for (std::size_t i = 0; i < std::size(columns); ++i) add_cell(row, columns[i], line[i]);
    // Drops the padding after the last title. For a row of blanks alone, npos + 1 wraps to 0 and
    // the whole row is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    out.append(row).append("\n");
  }
  out += dashed_line;
}

void print_overview_row(std::string& out, const overview_row& row) {
  const log_result& r = row.result;
  std::string line;
  add_cell(line, file_column, fitted(shown_file_name(row.file), file_column.width));
  // The reason runs across the columns after the file name, so no further cell is added for a
  // failed log.
  if (r.error != log_error::none) {
    line.append(" ").append(reason_text(r.error));
    out.append(line).append("\n");
    return;
  }
  add_cell(line, stage_column, stage_text(r));
  add_cell(line, call_column, fitted(shown_text(r.own_call), call_column.width));
  add_cell(line, category_column, r.category_text);
  add_cell(line, qso_column, pair_text(r.qso_cw, r.qso_ssb));
  add_cell(line, points_column, pair_text(r.points_cw, r.points_ssb));
  add_cell(line, bonus_column, std::to_string(r.bonus));
  add_cell(line, multipliers_column, std::to_string(r.multipliers));
  add_cell(line, result_column, std::to_string(r.result));
  out.append(line).append("\n");
}

std::string fitted(std::string_view text, std::size_t width) {
  assert(width >= 1);
  // From here on the text is wider than the column, so something is always cut and the mark is
  // true.
  if (columns_of(text) <= width) return std::string(text);
  // Cut at a character's start, leaving one column for the mark.
  const bool utf8 = is_valid_utf8(text);
  std::size_t kept = 0;
  std::size_t end = 0;
  // Keeps width - 1 characters: "abcdef" at width 4 gives "abc~", and at width 1 only "~" is left.
  while (end < text.size() && kept < width - 1) {
    ++end;
    // Takes the rest of a character along with its first byte, so that it is never split. In text
    // that is not valid UTF-8 each byte is a column of its own, and this loop stays idle.
    while (utf8 && end < text.size() && is_continuation(static_cast<unsigned char>(text[end]))) {
      ++end;
    }
    ++kept;
  }
  return std::string(text.substr(0, end)) + "~";
}

}  // namespace zubrika
