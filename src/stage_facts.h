// What the stage's report says besides the scores: the own call, the stage date,
// the category and the result.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "log_lines.h"
#include "tally.h"

namespace zubrika {

// Own call from the log's second line ("O..." up to its first blank at column
// 19 at most). A second line of another shape leaves own_call empty.
void take_own_call(const log_lines& log, tally& t);

// Month (columns 16-17) and year (18-19) of the CW block's last line, or of the
// SSB block's last line when there is no CW block; as much as the line has.
void take_stage_date(const log_lines& log, const block_bounds& bounds, tally& t);

// The names of the categories 1 to 6, in their order.
inline constexpr std::array<std::string_view, 6> category_names = {
    "QRO/CW+SSB", "QRO/CW", "QRO/SSB", "QRP/CW+SSB", "QRP/CW", "QRP/SSB"};

// category (1 to 6) and category_text ("1. QRO/CW+SSB") from the modes worked
// and the power class.
void choose_category(tally& t, bool is_qrp);

// (cw_points + ssb_points + bonus_points) x multiplier_count, without overflow.
std::int64_t stage_result(const tally& t);

}  // namespace zubrika
