// Every text the program shows on the console; each print_ function appends its text to `out`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "log_result.h"
#include "tally.h"

namespace zubrika {

// The line that sets a heading or a listing apart, across an 80-column console.
inline constexpr std::string_view dashed_line =
    " ------------------------------------------------------------------------------\n";

void print_banner(std::string& out);
// The power class as the texts name it: "QRP" or "QRO".
std::string_view power_text(bool is_qrp);
// The power class of an overview whose rows follow their logs (--log-power), the
// run's for a log that states none: "podla logov, inak QRO".
std::string logs_power_text(bool run_qrp);
// The endings before a log's results, each followed by the prompt to end when the run
// waits for Enter (the dialogue), else alone (the read-only modes).
// Ending for a folder without a candidate log, with the names the scan looks for.
void print_missing_log(std::string& out, bool waits_for_enter);
// The log chosen and the power class; in the dialogue, the pause after them.
void print_chosen_log(std::string& out, bool scan_mode, std::string_view log_path,
                      std::string_view power_class, bool waits_for_enter);
// Ending for a log that cannot be opened and read.
void print_unreadable_log(std::string& out, std::string_view log_path, bool waits_for_enter);
// Ending for an SD log in which neither block has a marker line.
void print_no_blocks(std::string& out, bool waits_for_enter);
// Ending for a Cabrillo or ADIF log without a contact of mode CW or SSB.
void print_no_contacts(std::string& out, bool waits_for_enter);
// The ending of a log that holds nothing to count, for `why` (no_blocks or
// no_contacts).
void print_nothing_to_count(std::string& out, log_error why, bool waits_for_enter);
// The listings are gathered as the pieces they are made of, the long ones views into
// the tally: a long log's listings run to megabytes, better shown than copied. Each
// piece goes to the console as shown_piece gives it.
using listing = std::vector<std::string_view>;
void print_bonus_block(listing& out, std::string_view bonus_list);
void print_multiplier_heading(listing& out);
void print_bucket_line(listing& out, std::string_view bucket);
// The bonus block, the multiplier heading and a line for each earned letter.
void print_listings(listing& out, const tally& t);
// A listing piece as the console shows it: every control byte but the line feed as
// '?' (the calls come from the log's lines, so a line feed in a listing is always one
// the program put there). The piece itself when it has no such byte, else `copy`
// made so.
std::string_view shown_piece(std::string_view piece, std::string& copy);
void print_jubilee_box(std::string& out);
void print_star_line(std::string& out);
// REQUIRES: a result with its figures (no error).
void print_summary(std::string& out, const log_result& r);
// The line of stars and the line that names the saved report; with `run_not_counted`
// (another program held the settings file's lock all the while) the line saying so
// right before the latter.
void print_report_saved(std::string& out, bool run_not_counted = false);
// After the saved-report line, when the page posts to the build's default host.
void print_server_not_set(std::string& out);
// The dashed line, the closing question and its answer prompt.
void print_closing_question(std::string& out);
// Ending after an answer that should have opened the page: where to open it by hand.
void print_page_not_opened(std::string& out, std::string_view page_path);
// Ending for a report page that could not be written completely; `not_replaceable`:
// the existing page was left alone on purpose, and the user is told to make room.
void print_report_not_saved(std::string& out, bool not_replaceable);
// Why a page was not saved.
enum class page_refusal {
  failed,           // it could not be written
  not_replaceable,  // the existing page was left alone: the user may not write it
  planted,          // the existing page is another user's in a folder others may write
};
// print_report_not_saved for each reason; with `run_not_counted` the line of
// print_report_saved right before the line that the page was not saved.
void print_report_not_saved(std::string& out, page_refusal why, bool run_not_counted);
// Ending for memory running out: the message, then the prompt to end when the run
// waits for Enter. A constant text: no memory may be left to gather one in.
std::string_view out_of_memory_ending(bool waits_for_enter);
// Right after the banner, when ZUBRIKA.INI is saved as UTF-16 (and so not read).
void print_utf16_settings(std::string& out);
// Right after the banner, when the settings file has another name (and so is not read).
void print_misnamed_settings(std::string& out, std::string_view file_name);
// Right after the banner, when ZUBRIKA.INI is a link that another user made.
void print_foreign_settings_link(std::string& out);
// Right after the banner (and the notices above), when ZUBRIKA.INI names a server
// that is not valid.
void print_invalid_server(std::string& out, std::string_view server);
// The message on standard error for an argument that means nothing.
void print_unknown_argument(std::string& out, std::string_view argument);
// The usage text of --help, -h and /?: Slovak, then English.
void print_usage(std::string& out);
// "zubrika " and the program's whole version.
void print_version(std::string& out);
// Right after the invalid-server line: how a server is written.
void print_server_hint(std::string& out);
// Right after the banner (and the notices above), when line 2 of ZUBRIKA.INI is its
// power line (and so the run is not counted).
void print_power_line_second(std::string& out);
// Then, when the run is QRO and line 1 of ZUBRIKA.INI writes QRP otherwise than the
// mark ":QRP".
void print_qrp_not_marked(std::string& out);
// Ending for a named log that does not exist: the unreadable-log line, then, when the
// folder the name points into holds logs, the first five of `folder_logs` (names from
// outside, in the order given) and ", ..." for more; the prompt to end when the run
// waits for Enter.
void print_missing_named_log(std::string& out, std::string_view log_path,
                             const std::vector<std::string>& folder_logs, bool waits_for_enter);
// Ending for a working folder that cannot be listed to find its logs, in place of the
// missing-log message: the folder's full path (as shown), then the prompt to end when
// the run waits for Enter.
void print_unlisted_folder(std::string& out, std::string_view folder_path, bool waits_for_enter);
// Right after the banner, when ZUBRIKA.INI is another user's file in a folder that
// others may write (and so is not read).
void print_planted_settings(std::string& out);
// Right after the banner, when ZUBRIKA.INI exists but cannot be read.
void print_unreadable_settings(std::string& out);
// While the counter step waits for the lock that another program holds.
void print_waiting_for_settings(std::string& out);
// The message on standard error when standard output cannot be written (a full disk,
// an I/O error). A constant text: it is written as the run breaks off.
inline constexpr std::string_view output_not_written_message =
    "zubrika: vystup sa nepodarilo zapisat\n";

}  // namespace zubrika
