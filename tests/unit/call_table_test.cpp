#include "call_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "keyed_hash.h"

namespace zubrika {
namespace {

// "K0 ", "K1 ", ...: call keys, each a text and its blank.
std::vector<std::string> numbered_keys(std::size_t n) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < n; ++i) keys.push_back("K" + std::to_string(i) + " ");
  return keys;
}

TEST(CallTable, OneEntryForEqualTextsWhereverTheyStand) {
  call_table table;
  for (const std::string& key : numbered_keys(5000)) ++table.insert(key).at->count;
  const std::string again = "K0 ";  // another copy of the text
  ++table.insert(again).at->count;
  EXPECT_EQ(table.find("K0 ")->count, 2u);
  EXPECT_EQ(table.find("K4999 ")->count, 1u);
  EXPECT_EQ(table.find("K5000 "), nullptr);
  EXPECT_EQ(table.find("K1"), nullptr);
  EXPECT_EQ(table.find(""), nullptr);
  EXPECT_EQ(table.size(), 5000u);
}

TEST(CallTable, EntriesAndTheirCountsSurviveGrowing) {
  call_table table;
  const std::vector<std::string> keys = numbered_keys(3000);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    call_table::insertion at = table.insert(keys[i]);
    EXPECT_TRUE(at.is_new);
    at.at->number = static_cast<std::uint32_t>(i + 1);
  }
  call_table::insertion repeat = table.insert(keys[7]);
  EXPECT_FALSE(repeat.is_new);  // a repeat keeps its entry
  EXPECT_EQ(repeat.at->number, 8u);
  EXPECT_EQ(table.find("K0 ")->number, 1u);
  EXPECT_EQ(table.find("K2999 ")->number, 3000u);
  EXPECT_EQ(table.find("K3000 "), nullptr);
}

TEST(CallTable, WhatAnInsertionSays) {
  call_table table;
  struct row {
    std::string text;
    bool kept;
  };
  const row rows[] = {
      {"OK1KZ ", true},
      {std::string(call_table::longest_text, 'K'), true},
      {std::string(call_table::longest_text + 1, 'K'), false},  // longer than any call key
      {"", false},
  };
  for (const row& r : rows) {
    call_table::insertion first = table.insert(r.text);
    call_table::insertion second = table.insert(r.text);
    EXPECT_EQ(first.at != nullptr, r.kept) << r.text;
    EXPECT_EQ(first.is_new, r.kept) << r.text;  // new, or not kept: never both
    EXPECT_EQ(second.at, first.at) << r.text;   // present: the same entry
    EXPECT_FALSE(second.is_new) << r.text;
    EXPECT_EQ(table.find(r.text) != nullptr, r.kept) << r.text;
  }
}

// A table allowed to fill up has no free slot left to end a lookup of a text
// that is not there: the lookup would go round for ever. Registered on its own
// with a timeout of seconds, so such a fault fails at once.
TEST(CallTableFillsUp, ALookupAfterEveryPowerOfTwoEnds) {
  for (std::size_t n = 32; n <= 8192; n *= 2) {
    for (std::size_t expected : {std::size_t{0}, n}) {
      call_table table(expected);
      for (const std::string& key : numbered_keys(n)) table.insert(key);
      EXPECT_EQ(table.find("OK1KZ "), nullptr) << n;
      EXPECT_TRUE(table.insert("OK1KZ ").is_new) << n;
      EXPECT_LT(table.longest_run(), n) << n;
    }
  }
}

// Texts that an unkeyed hash sends to one slot must not pile up: the table's
// hash is keyed for each run, so a log cannot be written to make it quadratic.
TEST(CallTable, TextsCraftedToCollideStaySpreadOut) {
  const std::size_t mask = (std::size_t{1} << 12) - 1;
  std::vector<std::string> colliding;
  for (unsigned n = 0; colliding.size() < 1500; ++n) {
    std::string text = "OK" + std::to_string(n) + " ";
    if ((std::hash<std::string_view>{}(text)&mask) == 0) colliding.push_back(text);
  }
  call_table table;
  for (const std::string& text : colliding) table.insert(text);
  for (const std::string& text : colliding) EXPECT_NE(table.find(text), nullptr);
  EXPECT_LT(table.longest_run(), 200u);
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
  EXPECT_EQ(keyed_hash("OK1KZ "), keyed_hash(std::string("OK1KZ ")));
}

}  // namespace
}  // namespace zubrika
