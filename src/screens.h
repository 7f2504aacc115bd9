// Every text the program shows on the console; each print_ function appends its text to `out`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tally.h"

namespace zubrika {

void print_banner(std::string& out);
void print_missing_log(std::string& out);
void print_chosen_log(std::string& out, bool scan_mode, std::string_view log_path,
                      std::string_view power_class);
// Ending for a log that cannot be opened and read.
void print_unreadable_log(std::string& out, std::string_view log_path);
// Ending for a log in which neither block has a marker line.
void print_no_blocks(std::string& out);
void print_bonus_block(std::string& out, std::string_view bonus_list);
void print_multiplier_heading(std::string& out);
void print_bucket_line(std::string& out, std::string_view bucket);
// The bonus block, the multiplier heading and a line for each earned letter.
void print_listings(std::string& out, const tally& t);
// The same text as the pieces it is made of, the long ones views into the tally:
// a long log's listings run to megabytes, better shown than copied. Each piece goes
// to the console as shown_piece gives it.
std::vector<std::string_view> listing_pieces(const tally& t);
// A listing piece as the console shows it: every control byte but the line feed as
// '?' (the calls come from the log's lines, so a line feed in a listing is always one
// the program put there). The piece itself when it has no such byte, else `copy`
// made so.
std::string_view shown_piece(std::string_view piece, std::string& copy);
void print_jubilee_box(std::string& out);
void print_star_line(std::string& out);
void print_summary(std::string& out, const tally& t);
void print_closing_question(std::string& out);
// Ending for a report page that could not be written completely.
void print_report_not_saved(std::string& out);
// Ending for memory running out: the message, then the prompt to end when the run
// waits for Enter. A constant text: no memory may be left to gather one in.
std::string_view out_of_memory_ending(bool waits_for_enter);
// Right after the banner, when ZUBRIKA.INI names a server that is not valid.
void print_invalid_server(std::string& out, std::string_view server);
// The usage text of --help, -h and /?: Slovak, then English.
void print_usage(std::string& out);
// "zubrika " and the program's version.
void print_version(std::string& out);

}  // namespace zubrika
