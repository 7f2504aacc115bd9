/*
 * Completes a tally from the contacts' points and letter buckets. The own call may fill one more
 * bucket, so settle_own_call must run before count_multipliers, whose count is a factor in
 * stage_result. The date and category steps depend on neither.
 */
#include "final_tally.h"

namespace zubrika {

void settle_own_call(const log_lines& log, tally& t) {
  std::string_view line = line_at(log, 1);
  std::size_t space = space_column(line);
  if (line.empty() || line[0] != 'O' || space == no_space || space > 19) return;
  t.own_call = std::string(line.substr(0, space));

  char letter = t.own_call.back();
  std::size_t slash = t.own_call.find('/');
  // The call begins with "O", so a "/" never stands first.
  if ((letter == 'M' || letter == 'P') && slash != std::string::npos) {
    // "OK1ABC/P" is filed under C, the letter before the slash; "OK1KM" has no slash and keeps M.
    letter = t.own_call[slash - 1];
  }
  std::size_t index = letters.find(letter);
  if (index == std::string_view::npos) return;
  std::string& bucket = t.multiplier_buckets[index];
  if (bucket.empty()) bucket = std::string(" ") + letter + ":" + t.own_call;
}

void count_multipliers(tally& t) {
  t.multiplier_count = 0;
  t.missing_letters.clear();
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (!t.multiplier_buckets[i].empty()) {
      ++t.multiplier_count;
      continue;
    }
    if (!t.missing_letters.empty()) t.missing_letters += ", ";
    t.missing_letters += letters[i];
  }
}

void take_stage_date(const log_lines& log, const block_bounds& bounds, tally& t) {
  std::string_view line = line_at(log, bounds.cw_last != 0 ? bounds.cw_last : bounds.ssb_last);
  // substr throws when it starts past the end, hence the length tests; a line of 17 characters
  // gives a one-character month.
  t.month = std::string(line.size() > 16 ? line.substr(16, 2) : std::string_view());
  t.year = std::string(line.size() > 18 ? line.substr(18, 2) : std::string_view());
}

void choose_category(tally& t, bool is_qrp) {
  static constexpr const char* texts[] = {"1. QRO/CW+SSB", "2. QRO/CW", "3. QRO/SSB",
                                          "4. QRP/CW+SSB", "5. QRP/CW", "6. QRP/SSB"};
  if (t.cw_points > 0 && t.ssb_points > 0) {
    t.category = 1;
  } else if (t.cw_points > 0) {
    t.category = 2;
  } else {
    t.category = 3;
  }
  // CW points alone under QRP give 2 + 3 = 5, whose text stands at index 4.
  if (is_qrp) t.category += 3;
  t.category_text = texts[t.category - 1];
}

std::int64_t stage_result(const tally& t) {
  // Widening the first operand makes both additions run in 64 bits.
  std::int64_t points = std::int64_t{t.cw_points} + t.ssb_points + t.bonus_points;
  return points * t.multiplier_count;
}

}  // namespace zubrika
