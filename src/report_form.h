// The report page "TAVU_hlas.htm": a windows-1250 HTML form that posts the results.
#pragma once

#include <string>
#include <string_view>

#include "log_result.h"
#include "replace_file.h"

namespace zubrika {

inline constexpr const char* report_file_name = "TAVU_hlas.htm";

// Replaces & < > " ' with their entities; every other byte stays.
std::string escape_html(std::string_view text);

// The 81 lines of the page of the result `r`, CR LF after lines 1 to 80, none after
// line 81. The form posts to `report_host`, a valid report server text (see
// report_server.h). REQUIRES: a result with its figures (no error).
std::string render_report_form(const log_result& r, std::string_view report_host);

// Line 41: the category select, the run's category first.
std::string category_select_line(int category);

// Writes the page to report_file_name in the working directory (through a link, to
// the file it leads to), replacing it whole or not at all; only in a folder whose
// permissions let no new file be made is an existing page overwritten where it
// stands. Anything but `replaced` when the page could not be written completely.
replace_result write_report_form(const log_result& r, std::string_view report_host);

}  // namespace zubrika
