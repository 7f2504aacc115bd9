#include "word_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "keyed_hash.h"

namespace zubrika {
namespace {

const hash_key test_key{0x0123456789abcdefULL, 0xfedcba9876543210ULL};

// Adds one word the way the program adds them all.
std::uint32_t add(word_table& table, std::string_view word) {
  std::uint32_t number = 0;
  table.add_each(
      1, [word](std::size_t) { return word; },
      [&number](std::size_t, std::uint32_t n) { number = n; });
  return number;
}

std::vector<std::string> numbered(int n) {
  std::vector<std::string> texts;
  for (int i = 0; i < n; ++i) texts.push_back("K" + std::to_string(i));
  return texts;
}

TEST(WordTable, NumbersWordsInTheOrderTheyCame) {
  word_table table(test_key);
  const std::vector<std::string> words = numbered(3000);
  for (std::size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(add(table, words[i]), i + 1) << words[i];
  }
  EXPECT_EQ(add(table, "K7"), 8u);  // keeps its number
  EXPECT_EQ(table.size(), 3000u);
  EXPECT_EQ(table.number("K0"), 1u);
  EXPECT_EQ(table.number("K7"), 8u);
  EXPECT_EQ(table.number("K2999"), 3000u);  // kept across growing
  EXPECT_EQ(table.number("K3000"), 0u);
  EXPECT_EQ(table.number("K"), 0u);
  EXPECT_EQ(table.number(""), 0u);
  EXPECT_EQ(table.text(1), "K0");
  EXPECT_EQ(table.text(3000), "K2999");
}

// Many words at once, repeats among them, across the table's growing: each
// word's number is written to its own place, whatever the words taken ahead.
TEST(WordTable, AddEachNumbersInOrder) {
  std::vector<std::string> words = numbered(3000);
  for (int i = 0; i < 3000; i += 7) words.push_back("K" + std::to_string(i));
  std::vector<std::uint32_t> numbers(words.size(), 99);
  word_table table(test_key);
  std::size_t asked = 0;
  table.add_each(
      words.size(),
      [&](std::size_t k) {
        EXPECT_EQ(k, asked++);  // once each, in order
        return std::string_view(words[k]);
      },
      [&](std::size_t k, std::uint32_t n) { numbers[k] = n; });
  EXPECT_EQ(asked, words.size());
  for (std::size_t k = 0; k < 3000; ++k) EXPECT_EQ(numbers[k], k + 1) << k;
  for (std::size_t k = 3000; k < words.size(); ++k) {
    EXPECT_EQ(numbers[k], (k - 3000) * 7 + 1) << k;
  }
}

// Two different words of one length with the same 32-bit slot hash, found by a
// birthday search under a fixed key: the table tells them apart by their bytes.
TEST(WordTable, WordsWithTheSameSlotHashStayApart) {
  std::unordered_map<std::uint32_t, std::string> seen;
  std::string first, second;
  for (unsigned n = 0; second.empty(); ++n) {
    ASSERT_LT(n, 2000000u);
    std::string word = "OK" + std::to_string(1000000 + n);
    auto hash = static_cast<std::uint32_t>(sip_hash_1_3(word, test_key));
    if (hash == 0) hash = 1;
    auto [at, added] = seen.emplace(hash, word);
    if (!added) {
      first = at->second;
      second = word;
    }
  }
  word_table table(test_key);
  EXPECT_EQ(add(table, first), 1u) << first;
  EXPECT_EQ(add(table, second), 2u) << second;
  EXPECT_EQ(table.number(first), 1u);
  EXPECT_EQ(table.number(second), 2u);
  EXPECT_EQ(table.text(2), second);
  EXPECT_EQ(first.size(), second.size());
}

// A word whose 32-bit slot hash is 0, the mark of an empty slot (found by a search
// under the fixed key): it is filed all the same, and kept once.
TEST(WordTable, AWordWhoseSlotHashIsZeroIsKeptOnce) {
  const std::string word = "OMUJ86N07";
  ASSERT_EQ(static_cast<std::uint32_t>(sip_hash_1_3(word, test_key)), 0u);
  word_table table(test_key);
  EXPECT_EQ(add(table, word), 1u);
  EXPECT_EQ(add(table, word), 1u);
  EXPECT_EQ(table.add(word), 1u);
  EXPECT_EQ(table.number(word), 1u);
  EXPECT_EQ(add(table, "OK1KZ"), 2u);
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.text(1), word);
}

// Equal bytes wherever they stand: the table keeps its own copy of each word.
TEST(WordTable, AWordIsItsBytesNotItsPlace) {
  word_table table(test_key);
  std::string buffer = "OK1KZ OK1KZ";
  EXPECT_EQ(add(table, std::string_view(buffer).substr(0, 5)), 1u);
  EXPECT_EQ(add(table, std::string_view(buffer).substr(6, 5)), 1u);
  buffer.assign(11, 'x');  // the words' first place changes: the table does not
  EXPECT_EQ(table.number("OK1KZ"), 1u);
  EXPECT_EQ(table.text(1), "OK1KZ");
  const std::string with_zero("OK\0KZ", 5);
  EXPECT_EQ(add(table, with_zero), 2u);
  EXPECT_EQ(table.number(std::string_view("OK", 2)), 0u);
  EXPECT_EQ(table.text(2), with_zero);
}

TEST(WordTable, WhatIsKept) {
  struct row {
    std::string word;
    bool kept;
  };
  const row rows[] = {
      {"OK1KZ", true},
      {"O", true},
      {std::string(17, 'K'), true},  // the longest call
      {std::string(18, 'K'), false},
      {std::string(300, 'K'), false},
      {"", false},
  };
  word_table table(test_key);
  for (const row& r : rows) {
    const std::uint32_t first = add(table, r.word);
    EXPECT_EQ(first != 0, r.kept) << r.word.size();
    EXPECT_EQ(add(table, r.word), first) << r.word.size();
    EXPECT_EQ(table.number(r.word), first) << r.word.size();
    if (r.kept) {
      EXPECT_EQ(table.text(first), r.word);
    }
  }
}

// A table allowed to fill up has no free slot left to end a lookup of a word
// that is not there: the lookup would go round for ever. Registered on its own
// with a timeout of seconds (unit.tables_fill_up), so such a fault fails at once.
TEST(WordTableFillsUp, ALookupAfterEveryPowerOfTwoEnds) {
  for (int n = 32; n <= 8192; n *= 2) {
    word_table table(test_key);
    for (const std::string& word : numbered(n)) add(table, word);
    EXPECT_EQ(table.number("OK1KZ"), 0u) << n;
  }
}

// The time to add `words` to a fresh table, the best of five tries.
std::chrono::steady_clock::duration time_to_add(const std::vector<std::string>& words) {
  std::vector<std::uint32_t> numbers(words.size());
  auto best = std::chrono::steady_clock::duration::max();
  for (int attempt = 0; attempt < 5; ++attempt) {
    word_table table(test_key);
    const auto start = std::chrono::steady_clock::now();
    table.add_each(
        words.size(), [&](std::size_t k) { return std::string_view(words[k]); },
        [&](std::size_t k, std::uint32_t n) { numbers[k] = n; });
    best = std::min(best, std::chrono::steady_clock::now() - start);
    EXPECT_EQ(table.size(), words.size());
  }
  return best;
}

// Words that an unkeyed hash sends to a few neighbouring slots must not pile up
// in one run of slots that every new word walks: the table's hash is keyed for
// each run, so no log can be written to make adding its words quadratic. Such
// words take about as long as as many others; piled up, about seventy times as
// long (each new word walks half of the 30,000 words' run).
TEST(WordTable, WordsCraftedToCollideTakeNoLongerThanOthers) {
  constexpr std::size_t count = 30000;
  // The table of 30,000 words has 65,536 slots (it is at most 70 % full): the
  // crafted words' unkeyed hashes all lead to its first 1,024 slots, and to the
  // first 1,024 of every smaller table it grows through.
  const std::size_t mask = (std::size_t{1} << 16) - 1;
  std::vector<std::string> crafted, others;
  for (unsigned n = 0; crafted.size() < count; ++n) {
    std::string text = "OK" + std::to_string(n);
    if ((std::hash<std::string_view>{}(text)&mask) < 1024) crafted.push_back(text);
  }
  for (unsigned n = 0; others.size() < count; ++n) others.push_back("OM" + std::to_string(n));
  const auto crafted_time = time_to_add(crafted);
  const auto others_time = time_to_add(others);
  EXPECT_LT(crafted_time, 10 * others_time)
      << std::chrono::duration_cast<std::chrono::microseconds>(crafted_time).count() << " us, "
      << std::chrono::duration_cast<std::chrono::microseconds>(others_time).count() << " us";
}

TEST(KeyedHash, ReferenceValues) {
  // The SipHash-2-4 reference: key 00 01 .. 0f, messages 00 01 .. of 0 and 15 bytes.
  const hash_key key{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
  std::string message;
  EXPECT_EQ((sip_hash<2, 4>(message, key)), 0x726fdb47dd0e0e31ULL);
  for (char c = 0; c < 15; ++c) message += c;
  EXPECT_EQ((sip_hash<2, 4>(message, key)), 0xa129ca6149be45e5ULL);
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

TEST(KeyedHash, ReadsNoByteAfterTheText) {
  // Each text alone in an allocation of its own size, so that a read past its last
  // byte (a load of 8 bytes for a short tail, say) is a heap overflow that the
  // sanitizer build reports. The hash is that of the same bytes in a string.
  const hash_key key{0x0706050403020100ULL, 0x0f0e0d0c0b0a0908ULL};
  for (std::size_t n = 0; n <= 16; ++n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('A' + i);
    std::unique_ptr<char[]> alone(new char[n]);
    std::copy(text.begin(), text.end(), alone.get());
    EXPECT_EQ(sip_hash_1_3(std::string_view(alone.get(), n), key), sip_hash_1_3(text, key))
        << n << " bytes";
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
  EXPECT_EQ(run_hash_key().k0, run_hash_key().k0);  // drawn once for the run
  EXPECT_EQ(run_hash_key().k1, run_hash_key().k1);
}

}  // namespace
}  // namespace zubrika
