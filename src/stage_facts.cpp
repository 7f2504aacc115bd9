#include "stage_facts.h"

#include <string>

namespace zubrika {

void take_own_call(const log_lines& log, tally& t) {
  std::string_view line = line_at(log, 1);
  std::size_t space = space_column(line);
  if (line.empty() || line[0] != 'O' || space == no_space || space > 19) return;
  t.own_call = std::string(line.substr(0, space));
}

void take_stage_date(const log_lines& log, const block_bounds& bounds, tally& t) {
  std::string_view line = line_at(log, bounds.cw_last != 0 ? bounds.cw_last : bounds.ssb_last);
  t.month = std::string(line.size() > 16 ? line.substr(16, 2) : std::string_view());
  t.year = std::string(line.size() > 18 ? line.substr(18, 2) : std::string_view());
}

void choose_category(tally& t, bool is_qrp) {
  if (t.cw_points > 0 && t.ssb_points > 0) {
    t.category = 1;
  } else if (t.cw_points > 0) {
    t.category = 2;
  } else {
    t.category = 3;
  }
  if (is_qrp) t.category += 3;
  t.category_text = std::to_string(t.category) + ". ";
  t.category_text += category_names[static_cast<std::size_t>(t.category - 1)];
}

std::int64_t stage_result(const tally& t) {
  std::int64_t points = std::int64_t{t.cw_points} + t.ssb_points + t.bonus_points;
  return points * t.multiplier_count;
}

}  // namespace zubrika
