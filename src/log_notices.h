// The notices on how a log looks, so that a result the user cannot trust never passes
// silently: shown by the dialogue after the log is chosen, and by --details in its own
// wording among its notices.
#pragma once

#include <string>
#include <string_view>

#include "stage_log.h"

namespace zubrika {

// When the contacts that count carry dates that are not all the same: the first and
// the last of them, as the log writes them.
void print_dates_notice(std::string& out, const stage_log& log);

// The dialogue's notices, a line of at most 79 characters each, in this order: the
// dates, blocks that overlap, an SSB block before the CW block, a CW block ending after
// the SSB block, contact lines outside the counted range, lines counted for the other
// mode than their code says, counted calls with small letters, no own call, a power
// class the log states otherwise than `is_qrp`, another contest, a cut export. True
// when it showed any.
bool print_log_notices(std::string& out, const stage_log& log, bool is_qrp);

// The line after the dialogue's notices that names the command showing the details
// of the log at `log_path`, with the power word when an argument chose the class.
void print_details_hint(std::string& out, bool power_from_argument, bool is_qrp,
                        std::string_view log_path);

// --details' wording of the notices on contact lines outside the counted range and on
// lines counted for the other mode, every line named.
void print_details_log_notices(std::string& out, const stage_log& log);

// --details' wording of the notices on the own call, the power class, the contest and
// a cut export.
void print_details_own_call_notice(std::string& out, const stage_log& log, bool is_qrp);

}  // namespace zubrika
