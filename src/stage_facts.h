// What the stage's report says besides the scores: the category and the result.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tally.h"

namespace zubrika {

// The names of the categories 1 to 6, in their order.
inline constexpr std::array<std::string_view, 6> category_names = {
    "QRO/CW+SSB", "QRO/CW", "QRO/SSB", "QRP/CW+SSB", "QRP/CW", "QRP/SSB"};

// category (1 to 6) and category_text ("1. QRO/CW+SSB") from the modes worked
// and the power class.
void choose_category(tally& t, bool is_qrp);

// (cw_points + ssb_points + bonus_points) x multiplier_count, without overflow.
std::int64_t stage_result(const tally& t);

}  // namespace zubrika
