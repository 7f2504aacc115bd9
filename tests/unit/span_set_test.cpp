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
  for (std::string_view range : w.ranges) {
    EXPECT_EQ(set.insert(range), span_set::inserted::new_text);
  }
  EXPECT_EQ(set.insert(w.ranges[7]), span_set::inserted::already_there);  // keeps its number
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

TEST(SpanSet, WhatAnInsertionSays) {
  const std::string buffer = "OK1KZ " + std::string(256, 'K') + " ";
  const std::string_view all(buffer);
  struct row {
    std::string_view range;
    span_set::inserted first, second;
  };
  const row rows[] = {
      {all.substr(0, 6), span_set::inserted::new_text, span_set::inserted::already_there},
      {all.substr(6, 255), span_set::inserted::new_text, span_set::inserted::already_there},
      {all.substr(6, 256), span_set::inserted::not_kept, span_set::inserted::not_kept},
      {all.substr(0, 0), span_set::inserted::not_kept, span_set::inserted::not_kept},
  };
  span_set set(buffer, span_set::kind::counting);
  for (const row& r : rows) {
    EXPECT_EQ(set.insert(r.range), r.first) << r.range.size();
    EXPECT_EQ(set.insert(r.range), r.second) << r.range.size();
    bool kept = r.first == span_set::inserted::new_text;
    EXPECT_EQ(set.count(r.range), kept ? 2u : 0u) << r.range.size();
  }
}

// A set allowed to fill up has no free slot left to end a lookup of a text
// that is not there: the lookup would go round for ever. Registered on its own
// with a timeout of seconds (unit.tables_fill_up), so such a fault fails at once.
TEST(SpanSetFillsUp, ALookupAfterEveryPowerOfTwoEnds) {
  for (int n = 32; n <= 8192; n *= 2) {
    words w(numbered(n));
    span_set set(w.buffer);
    for (std::string_view range : w.ranges) set.insert(range);
    EXPECT_FALSE(set.contains("OK1KZ ")) << n;
    EXPECT_EQ(set.count("OK1KZ "), 0u) << n;
    EXPECT_LT(set.longest_run(), static_cast<std::size_t>(n)) << n;
  }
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

TEST(KeyedHash, SipHash13ReferenceValues) {
  // Key 00 01 .. 0f; message k holds the k bytes 00 01 .. k-1. The values come
  // from sip_hash_reference.py beside this file, an independent Python SipHash
  // that checks itself against the published SipHash-2-4 values first.
  const hash_key key{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
  const std::uint64_t expected[] = {
      0xabac0158050fc4dcULL,  // 0 bytes
      0xc9f49bf37d57ca93ULL,  // 1 bytes
      0x82cb9b024dc7d44dULL,  // 2 bytes
      0x8bf80ab8e7ddf7fbULL,  // 3 bytes
      0xcf75576088d38328ULL,  // 4 bytes
      0xdef9d52f49533b67ULL,  // 5 bytes
      0xc50d2b50c59f22a7ULL,  // 6 bytes
      0xd3927d989bb11140ULL,  // 7 bytes
      0x369095118d299a8eULL,  // 8 bytes
      0x25a48eb36c063de4ULL,  // 9 bytes
      0x79de85ee92ff097fULL,  // 10 bytes
      0x70c118c1f94dc352ULL,  // 11 bytes
      0x78a384b157b4d9a2ULL,  // 12 bytes
      0x306f760c1229ffa7ULL,  // 13 bytes
      0x605aa111c0f95d34ULL,  // 14 bytes
      0xd320d86d2a519956ULL,  // 15 bytes
      0xcc4fdd1a7d908b66ULL,  // 16 bytes
  };
  std::string message;
  for (std::uint64_t value : expected) {
    EXPECT_EQ(sip_hash_1_3(message, key), value) << message.size() << " bytes";
    message += static_cast<char>(message.size());
  }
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
  }
  EXPECT_EQ(keyed_hash("OK1KZ "), keyed_hash("OK1KZ "));
}

}  // namespace
}  // namespace zubrika
