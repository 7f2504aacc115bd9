// The notices on how a log looks, shown by the dialogue after the log is chosen and
// by --details among its notices.
#pragma once

#include <string>

#include "stage_log.h"

namespace zubrika {

// When the contacts that count carry dates that are not all the same: the first and
// the last of them, as the log writes them.
void print_dates_notice(std::string& out, const stage_log& log);

}  // namespace zubrika
