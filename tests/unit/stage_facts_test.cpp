/*
 * Checks two functions on hand-filled tallies: choose_category writes the category number and its
 * text into the tally, and stage_result returns the score.
 */
#include "stage_facts.h"

#include <gtest/gtest.h>

namespace zubrika {
namespace {

TEST(ChooseCategory, Table) {
  struct row {
    std::int32_t cw, ssb;
    bool qrp;
    std::int32_t category;
    const char* text;
  };
  // QRP shifts the category by 3. With no points in either mode the SSB category is expected, 3 or
  // 6.
  const row rows[] = {
      {3, 2, false, 1, "1. QRO/CW+SSB"}, {3, 0, false, 2, "2. QRO/CW"},
      {0, 2, false, 3, "3. QRO/SSB"},    {0, 0, false, 3, "3. QRO/SSB"},
      {3, 2, true, 4, "4. QRP/CW+SSB"},  {3, 0, true, 5, "5. QRP/CW"},
      {0, 2, true, 6, "6. QRP/SSB"},     {0, 0, true, 6, "6. QRP/SSB"},
  };
  for (const row& r : rows) {
    tally t;
    t.cw_points = r.cw;
    t.ssb_points = r.ssb;
    t.cw_dupes = 5;  // repeats do not make a mode worked
    choose_category(t, r.qrp);
    EXPECT_EQ(t.category, r.category);
    EXPECT_EQ(t.category_text, r.text);
  }
}

TEST(StageResult, PointsTimesMultipliers) {
  tally t;
  t.cw_points = 7;
  t.ssb_points = 6;
  t.bonus_points = 2;
  t.multiplier_count = 8;
  // (7 + 6 + 2) * 8 = 120: the bonus points are multiplied too.
  EXPECT_EQ(stage_result(t), 120);
  t.cw_points = 2000000000;
  t.multiplier_count = 26;
  EXPECT_EQ(stage_result(t), 52000000208LL);  // wider than 32 bits, no overflow
}

}  // namespace
}  // namespace zubrika
