/*
 * Derives the category from the points of each mode and the power class, and the result from the
 * points and multipliers.
 */
#include "stage_facts.h"

#include <string>

namespace zubrika {

void choose_category(tally& t, bool is_qrp) {
  if (t.cw_points > 0 && t.ssb_points > 0) {
    t.category = 1;
  } else if (t.cw_points > 0) {
    t.category = 2;
  } else {
    t.category = 3;
  }
  // CW alone gives 2, so QRP makes it 5.
  if (is_qrp) t.category += 3;
  t.category_text = std::to_string(t.category) + ". ";
  t.category_text += category_names[static_cast<std::size_t>(t.category - 1)];
}

std::int64_t stage_result(const tally& t) {
  std::int64_t points = std::int64_t{t.cw_points} + t.ssb_points + t.bonus_points;
  return points * t.multiplier_count;
}

}  // namespace zubrika
