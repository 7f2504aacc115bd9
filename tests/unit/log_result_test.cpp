/*
 * Checks how the counts and texts of a tally become the result that is shown. The tests fill a
 * tally by hand, pass it to result_of and compare the fields of the log_result. A failure goes
 * through failed_result instead, which takes an error and no tally.
 */
#include "log_result.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace zubrika {
namespace {

// All six arguments have one type, so the compiler will not notice two swapped. Month, year and
// the texts keep the tally's defaults.
tally tally_of(std::int32_t cw_points, std::int32_t cw_dupes, std::int32_t ssb_points,
               std::int32_t ssb_dupes, std::int32_t bonus, std::int32_t multipliers) {
  tally t;
  t.cw_points = cw_points;
  t.cw_dupes = cw_dupes;
  t.ssb_points = ssb_points;
  t.ssb_dupes = ssb_dupes;
  t.bonus_points = bonus;
  t.multiplier_count = multipliers;
  return t;
}

// The QSOs of a mode are its repeats and its counted contacts; the result is the
// points with the bonus, times the multipliers.
TEST(LogResult, Figures) {
  constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
  struct row {
    tally t;
    std::int64_t qso_cw, qso_ssb, result;
  };
  // In the second row 10 + 2 gives 12 CW contacts and 6 + 1 gives 7 SSB ones, but repeats earn no
  // points: 19 times 23 is 437. In the last row 2147483647 doubled is 4294967294, so result_of has
  // to widen the figures to 64 bits before adding them.
  const row rows[] = {
      {tally_of(0, 0, 0, 0, 0, 0), 0, 0, 0},
      {tally_of(10, 2, 6, 1, 3, 23), 12, 7, (10 + 6 + 3) * 23},
      {tally_of(0, 5, 0, 4, 0, 0), 5, 4, 0},  // repeats alone
      {tally_of(7, 0, 0, 0, 0, 1), 7, 0, 7},
      // Sums beyond 32 bits.
      {tally_of(most, most, most, 1, 0, 1), std::int64_t{most} * 2, std::int64_t{most} + 1,
       std::int64_t{most} * 2},
  };
  for (const row& r : rows) {
    const log_result result = result_of(r.t);
    EXPECT_EQ(result.error, log_error::none);
    EXPECT_EQ(result.qso_cw, r.qso_cw) << r.t.cw_points << " " << r.t.cw_dupes;
    EXPECT_EQ(result.qso_ssb, r.qso_ssb) << r.t.ssb_points << " " << r.t.ssb_dupes;
    EXPECT_EQ(result.points_cw, r.t.cw_points);
    EXPECT_EQ(result.points_ssb, r.t.ssb_points);
    EXPECT_EQ(result.bonus, r.t.bonus_points);
    EXPECT_EQ(result.multipliers, r.t.multiplier_count);
    EXPECT_EQ(result.result, r.result) << r.t.cw_points;
  }
}

// The stage as the log states it, in the summary's and the overview's form and in the
// form's; the overview's test of it.
TEST(LogResult, Stage) {
  struct row {
    const char* month;
    const char* year;
    const char* stage;
    const char* form_stage;
    bool has_stage;
  };
  // The text is put together even from parts that make no stage: empty ones leave /20. The year
  // gets 20 before it, so 99 reads 2099. has_stage refuses month 13 and a month of one digit.
  const row rows[] = {
      {"05", "08", "05/2008", "05.2008", true},
      {"12", "99", "12/2099", "12.2099", true},
      {"", "", "/20", ".20", false},
      {"13", "08", "13/2008", "13.2008", false},
      {"5", "08", "5/2008", "5.2008", false},
      {"\r1", "\a\x7f", "\r1/20\a\x7f", "\r1.20\a\x7f", false},  // shown as the screens do
  };
  for (const row& r : rows) {
    tally t;
    t.month = r.month;
    t.year = r.year;
    const log_result result = result_of(t);
    EXPECT_EQ(result.month, r.month);
    EXPECT_EQ(result.year, r.year);
    EXPECT_EQ(result.stage, r.stage) << r.month << " " << r.year;
    EXPECT_EQ(result.form_stage, r.form_stage) << r.month << " " << r.year;
    EXPECT_EQ(result.has_stage, r.has_stage) << r.month << " " << r.year;
    EXPECT_EQ(result.has_stage, is_stage(r.month, r.year)) << r.month << " " << r.year;
  }
}

TEST(LogResult, TextsOfTheTally) {
  tally t;
  t.own_call = "OM3ABC/P";
  t.category = 4;
  t.category_text = "4. QRP/CW+SSB";
  t.missing_letters = "A, C, Q";
  t.bonus_list = "not copied";
  const log_result result = result_of(t);
  EXPECT_EQ(result.own_call, "OM3ABC/P");
  EXPECT_EQ(result.category, 4);
  EXPECT_EQ(result.category_text, "4. QRP/CW+SSB");
  EXPECT_EQ(result.missing_letters, "A, C, Q");
}

// The empty stage sets a failure apart from an empty tally, for which result_of gives /20.
TEST(LogResult, FailedHasNoFigures) {
  for (log_error error : {log_error::unreadable, log_error::no_blocks, log_error::no_memory}) {
    const log_result result = failed_result(error);
    EXPECT_EQ(result.error, error);
    EXPECT_EQ(result.stage, "");
    EXPECT_FALSE(result.has_stage);
    EXPECT_EQ(result.qso_cw + result.qso_ssb + result.result, 0);
  }
}

}  // namespace
}  // namespace zubrika
