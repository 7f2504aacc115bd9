#include "span_set.h"

#include <gtest/gtest.h>

#include <string>

namespace zubrika {
namespace {

TEST(SpanSet, CountsEqualTextsWhereverTheyStand) {
  std::string buffer;
  for (int i = 0; i < 5000; ++i) buffer += "K" + std::to_string(i) + " ";
  span_set set(buffer);
  std::size_t at = 0;
  for (int i = 0; i < 5000; ++i) {
    std::size_t end = buffer.find(' ', at);
    set.insert(std::string_view(buffer).substr(at, end - at + 1));
    at = end + 1;
  }
  set.insert(std::string_view(buffer).substr(0, 3));  // "K0 " a second time
  EXPECT_EQ(set.count("K0 "), 2u);
  EXPECT_EQ(set.count("K4999 "), 1u);
  EXPECT_EQ(set.count("K5000 "), 0u);
  EXPECT_FALSE(set.contains("K1"));
  EXPECT_FALSE(set.contains(""));
}

}  // namespace
}  // namespace zubrika
