// Every text the program shows on the console.
#pragma once

#include <ostream>
#include <string_view>

#include "tally.h"

namespace zubrika {

void print_banner(std::ostream& out);
void print_missing_log(std::ostream& out);
void print_chosen_log(std::ostream& out, bool scan_mode, std::string_view log_path,
                      std::string_view power_class);
// Ending for a log that cannot be opened and read.
void print_unreadable_log(std::ostream& out, std::string_view log_path);
// Ending for a log in which neither block has a marker line.
void print_no_blocks(std::ostream& out);
void print_bonus_block(std::ostream& out, std::string_view bonus_list);
void print_multiplier_heading(std::ostream& out);
void print_bucket_line(std::ostream& out, std::string_view bucket);
// The bonus block, the multiplier heading and a line for each earned letter.
void print_listings(std::ostream& out, const tally& t);
void print_jubilee_box(std::ostream& out);
void print_star_line(std::ostream& out);
void print_summary(std::ostream& out, const tally& t);
void print_closing_question(std::ostream& out);
// Ending for a report page that could not be written completely.
void print_report_not_saved(std::ostream& out);
// Right after the banner, when ZUBRIKA.INI names a server that is not valid.
void print_invalid_server(std::ostream& out, std::string_view server);
// The usage text of --help, -h and /?: Slovak, then English.
void print_usage(std::ostream& out);
// "zubrika " and the program's version.
void print_version(std::ostream& out);

}  // namespace zubrika
