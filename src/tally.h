// The record of one evaluation and the state of the run around it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zubrika {

// Results of one evaluation; filled step by step, only read by the reports.
struct tally {
  std::int32_t cw_points = 0;
  std::int32_t ssb_points = 0;
  std::int32_t cw_dupes = 0;
  std::int32_t ssb_dupes = 0;
  std::int32_t bonus_points = 0;
  std::int32_t multiplier_count = 0;
  std::int32_t category = 0;
  std::string bonus_list;
  std::string missing_letters;
  std::string own_call;
  std::string month;
  std::string year;
  std::string category_text;
  // Index 0 for "A" up to index 25 for "Z"; empty while the letter is not earned.
  std::array<std::string, 26> multiplier_buckets;
};

inline constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace zubrika
