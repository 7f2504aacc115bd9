#include "span_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "keyed_hash.h"

namespace zubrika {
namespace {

// "K0 K1 K2 ..." and the ranges of its words with their blanks.
struct words {
  std::string buffer;
  std::vector<std::string_view> ranges;
  explicit words(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) buffer += text + " ";
    std::size_t at = 0;
    for (const std::string& text : texts) {
      ranges.push_back(std::string_view(buffer).substr(at, text.size() + 1));
      at += text.size() + 1;
    }
  }
};

std::vector<std::string> numbered(int n) {
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i) texts.push_back("K" + std::to_string(i));
  return texts;
}

TEST(SpanSet, CountsEqualTextsWhereverTheyStand) {
  words w(numbered(5000));
  span_set set(w.buffer, span_set::kind::counting);
  for (std::string_view range : w.ranges) set.insert(range);
  set.insert(w.ranges[0]);  // "K0 " a second time
  EXPECT_EQ(set.count("K0 "), 2u);
  EXPECT_EQ(set.count("K4999 "), 1u);
  EXPECT_EQ(set.count("K5000 "), 0u);
  EXPECT_FALSE(set.contains("K1"));
  EXPECT_FALSE(set.contains(""));
}

TEST(SpanSet, NumbersTextsInTheOrderTheyCame) {
  words w(numbered(3000));
  span_set set(w.buffer, span_set::kind::numbering);
  for (std::string_view range : w.ranges) EXPECT_TRUE(set.insert(range));
  EXPECT_FALSE(set.insert(w.ranges[7]));  // a repeat keeps its number
  EXPECT_EQ(set.number("K0 "), 1u);
  EXPECT_EQ(set.number("K7 "), 8u);
  EXPECT_EQ(set.number("K2999 "), 3000u);  // kept across growing
  EXPECT_EQ(set.number("K3000 "), 0u);
}

TEST(SpanSet, WithoutCountingATextIsThereOrNot) {
  words w(numbered(100));
  span_set set(w.buffer);
  for (std::string_view range : w.ranges) set.insert(range);
  set.insert(w.ranges[7]);
  EXPECT_TRUE(set.contains("K7 "));
  EXPECT_EQ(set.count("K7 "), 1u);
  EXPECT_EQ(set.count("K100 "), 0u);
}

// Texts that an unkeyed hash sends to one slot must not pile up: the set's
// hash is keyed for each run, so a log cannot be written to make it quadratic.
TEST(SpanSet, TextsCraftedToCollideStaySpreadOut) {
  const std::size_t mask = (std::size_t{1} << 12) - 1;
  std::vector<std::string> colliding;
  for (unsigned n = 0; colliding.size() < 1500; ++n) {
    std::string text = "OK" + std::to_string(n);
    if ((std::hash<std::string_view>{}(text + " ") & mask) == 0) colliding.push_back(text);
  }
  words w(colliding);
  span_set set(w.buffer);
  for (std::string_view range : w.ranges) set.insert(range);
  for (std::string_view range : w.ranges) EXPECT_TRUE(set.contains(range));
  EXPECT_LT(set.longest_run(), 200u);
}

TEST(KeyedHash, ReferenceValues) {
  // The SipHash-2-4 reference: key 00 01 .. 0f, messages 00 01 .. of 0 and 15 bytes.
  const hash_key key{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
  std::string message;
  EXPECT_EQ(sip_hash_2_4(message, key), 0x726fdb47dd0e0e31ULL);
  for (char c = 0; c < 15; ++c) message += c;
  EXPECT_EQ(sip_hash_2_4(message, key), 0xa129ca6149be45e5ULL);
}

TEST(KeyedHash, EveryByteTheLengthAndTheKeyCount) {
  const hash_key key{1, 2};
  const std::string texts[] = {
      "",       std::string(1, '\0'), std::string(2, '\0'), "OK1KZ ", "OK1KZ",
      "OK1KY ", "OM5MF/P OM5MF/P "};
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      if (a != b) {
        EXPECT_NE(sip_hash_1_3(a, key), sip_hash_1_3(b, key)) << a << "|" << b;
      }
    }
    EXPECT_NE(sip_hash_1_3(a, key), sip_hash_1_3(a, hash_key{1, 3}));
    EXPECT_EQ(sip_hash_1_3(a, key), sip_hash_1_3(a, key));
  }
  EXPECT_EQ(keyed_hash("OK1KZ "), keyed_hash("OK1KZ "));
}

}  // namespace
}  // namespace zubrika
