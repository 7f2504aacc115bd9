// The rest of the tally: own call, multipliers, stage date, category and result.
#pragma once

#include <cstdint>

#include "log_lines.h"
#include "tally.h"

namespace zubrika {

// Own call from the log's second line ("O..." up to its first blank at column
// 19 at most); its letter's bucket gets the own call when still empty.
// A second line of another shape leaves own_call empty.
void settle_own_call(const log_lines& log, tally& t);

// multiplier_count and missing_letters from the buckets, A to Z.
void count_multipliers(tally& t);

// Month (columns 16-17) and year (18-19) of the CW block's last line, or of the
// SSB block's last line when there is no CW block; as much as the line has.
void take_stage_date(const log_lines& log, const block_bounds& bounds, tally& t);

void choose_category(tally& t, bool is_qrp);

// (cw_points + ssb_points + bonus_points) x multiplier_count, without overflow.
std::int64_t stage_result(const tally& t);

}  // namespace zubrika
