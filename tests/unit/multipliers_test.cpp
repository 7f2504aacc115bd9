/*
 * Checks which letter a call earns as a multiplier and how the letters are counted. A tally has a
 * bucket of text for each letter from A to Z; file_own_call puts the own call into its bucket if
 * that is still empty, and count_multipliers counts the filled ones and lists the others. Filing
 * has to come before counting, or the own letter is left out.
 */
#include "multipliers.h"

#include <gtest/gtest.h>

#include "stage_facts.h"
#include "test_log.h"

namespace zubrika {
namespace {

// K gives index 10. The letter has to be a capital from A to Z: a digit would make the difference
// negative and the cast a huge index.
std::string& bucket(tally& t, char letter) {
  return t.multiplier_buckets[static_cast<std::size_t>(letter - 'A')];
}

TEST(MultiplierLetter, Table) {
  // A final /P or /M is dropped and the last character left is returned as it stands, even a digit
  // or a small letter; /p is not dropped.
  const std::pair<const char*, char> rows[] = {
      {"OM3ABK", 'K'},     {"OM3ABK/P", 'K'}, {"OM3ABK/M", 'K'}, {"OM3ABK/MM", 'M'},
      {"OM3ABK/QRP", 'P'}, {"OM3ABK/A", 'A'}, {"OM3ABK/9", '9'}, {"OM3ABK9", '9'},
      {"om3abk", 'k'},     {"OM3A/p", 'p'},
  };
  for (const auto& [call, letter] : rows) EXPECT_EQ(multiplier_letter(call), letter) << call;
}

// The own call's letter follows its own rule: the same call earns another letter
// as a contact.
TEST(OwnCallLetter, DiffersFromTheContactLetter) {
  struct row {
    const char* call;
    char own, contact;
  };
  // The rows fit one rule: an own call ending in P or M takes the character before its first /.
  // OM3AB/K/P gives B that way, but K as a contact, where /P alone is dropped.
  const row rows[] = {
      {"OM3ABK/QRP", 'K', 'P'}, {"OM3ABK/MM", 'K', 'M'}, {"OE/OM3ABK/P", 'E', 'K'},
      {"OM3ABK/P", 'K', 'K'},   {"OM3ABK", 'K', 'K'},    {"OM3ABP", 'P', 'P'},
      {"OM3ABK/A", 'A', 'A'},   {"OM3AB/K/P", 'B', 'K'}, {"/OM3ABP", 'P', 'P'},
      {"/P", 'P', 'P'},  // a "/" first: nothing before it
  };
  for (const row& r : rows) {
    EXPECT_EQ(own_call_letter(r.call), r.own) << r.call;
    EXPECT_EQ(multiplier_letter(r.call), r.contact) << r.call;
  }
}

TEST(FileOwnCall, OwnLetter) {
  struct row {
    std::string line1;
    std::string own_call;
    char letter;  // 0: nothing filed
  };
  const row rows[] = {
      {"OM3ABK QRO", "OM3ABK", 'K'},
      {"OM3ABK/P QRO", "OM3ABK/P", 'K'},
      {"OM3ABK/M QRO", "OM3ABK/M", 'K'},
      {"OM3ABK/MM QRO", "OM3ABK/MM", 'K'},
      {"OM3ABK/QRP QRO", "OM3ABK/QRP", 'K'},
      {"OE/OM3ABK/P QRO", "OE/OM3ABK/P", 'E'},  // before the first "/"
      {"OM3ABP QRO", "OM3ABP", 'P'},            // P without any "/"
      {"OM3AB9 QRO", "OM3AB9", 0},
      {"O234567890123456789 QRO", "O234567890123456789", 0},  // blank at 19
      {"O2345678901234567890 QRO", "", 0},                    // blank at 20
      {"QM3ABK QRO", "", 0},                                  // does not begin with O
      {"OM3ABK", "", 0},                                      // no blank
      {"", "", 0},
  };
  for (const row& r : rows) {
    tally t;
    t.own_call = read_lines({"hdr", r.line1})->log.own_call;
    file_own_call(t);
    EXPECT_EQ(t.own_call, r.own_call) << r.line1;
    // Going through all 26 buckets also catches a call filed under a second letter. With letter 0
    // no c matches, so each has to be empty.
    for (char c = 'A'; c <= 'Z'; ++c) {
      EXPECT_EQ(bucket(t, c), c == r.letter ? " " + std::string(1, c) + ":" + r.own_call : "")
          << r.line1;
    }
  }
}

TEST(FileOwnCall, BucketAlreadyEarnedStaysUnchanged) {
  tally t;
  bucket(t, 'C') = " C:DL1ABC";
  t.own_call = read_lines({"hdr", "OM3ABC x"})->log.own_call;
  file_own_call(t);
  EXPECT_EQ(bucket(t, 'C'), " C:DL1ABC");
  count_multipliers(t);
  EXPECT_EQ(t.multiplier_count, 1);
}

TEST(TakeOwnCall, NoOwnCallIsNeverTheLastScoredCall) {
  EXPECT_EQ(read_lines({"hdr", "05OK1KZ         0508 x"})->log.own_call, "");
}

TEST(CountMultipliers, MissingLetters) {
  tally none;
  count_multipliers(none);
  EXPECT_EQ(none.multiplier_count, 0);
  EXPECT_EQ(none.missing_letters,
            "A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z");

  tally all;
  for (std::string& b : all.multiplier_buckets) b = " X:OK1X";
  count_multipliers(all);
  EXPECT_EQ(all.multiplier_count, 26);
  EXPECT_EQ(all.missing_letters, "");

  tally some;
  // What a bucket holds does not matter, just that it is not empty: 26 less the three cleared
  // below gives 23.
  for (std::string& b : some.multiplier_buckets) b = " X:OK1X";
  bucket(some, 'A').clear();
  bucket(some, 'C').clear();
  bucket(some, 'Q').clear();
  count_multipliers(some);
  EXPECT_EQ(some.multiplier_count, 23);
  EXPECT_EQ(some.missing_letters, "A, C, Q");
}

}  // namespace
}  // namespace zubrika
