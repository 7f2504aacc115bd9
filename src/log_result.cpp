/*
 * Copies a tally's figures into a result and derives from them the stage texts, the stage test and
 * the QSO sums; a failure gives a result with just its reason set.
 */
#include "log_result.h"

#include <cassert>

#include "stage_facts.h"

namespace zubrika {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool is_stage(std::string_view m, std::string_view y) {
  if (m.size() != 2 || y.size() != 2) return false;
  if (!is_digit(m[0]) || !is_digit(m[1]) || !is_digit(y[0]) || !is_digit(y[1])) return false;
  // With both characters known to be digits, 01 to 09 and 10 to 12 pass, while "00" and "13" fail.
  return (m[0] == '0' && m[1] != '0') || (m[0] == '1' && m[1] <= '2');
}

log_result result_of(const tally& t) {
  log_result r;
  r.own_call = t.own_call;
  r.month = t.month;
  r.year = t.year;
  r.stage = t.month + "/20" + t.year;
  r.form_stage = t.month + ".20" + t.year;
  r.has_stage = is_stage(t.month, t.year);
  r.category = t.category;
  r.category_text = t.category_text;
  r.missing_letters = t.missing_letters;
  // Widened before the addition, so the sum is made in 64 bits.
  r.qso_cw = std::int64_t{t.cw_dupes} + t.cw_points;
  r.qso_ssb = std::int64_t{t.ssb_dupes} + t.ssb_points;
  r.points_cw = t.cw_points;
  r.points_ssb = t.ssb_points;
  r.bonus = t.bonus_points;
  r.multipliers = t.multiplier_count;
  r.result = stage_result(t);
  return r;
}

log_result failed_result(log_error error) {
  // REQUIRES: a reason
  assert(error != log_error::none);
  log_result r;
  r.error = error;
  return r;
}

}  // namespace zubrika
