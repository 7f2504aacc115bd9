#include "repeats.h"

#include <gtest/gtest.h>

#include "test_log.h"

namespace zubrika {
namespace {

// Marks the repeats of first..last as the run does, with the log's words numbered.
std::int32_t mark_repeats(log_lines& log, std::size_t first, std::size_t last) {
  return eliminate_duplicates(log, number_words(log), first, last);
}

TEST(EliminateDuplicates, RepeatsInOneBlock) {
  struct row {
    const char* name;
    std::vector<std::string> calls;  // one CW line each, from index 2 on
    std::int32_t repeats;
    std::vector<bool> blanked;  // marked as repeats
  };
  const row rows[] = {
      {"three times", {"OK1KZ", "OK1KZ", "OK1KZ"}, 2, {false, true, true}},
      {"k times gives k-1",
       {"OK1KZ", "OM5MF", "OK1KZ", "OM5MF", "OK1KZ"},
       3,
       {false, false, true, true, true}},
      {"suffix is another station", {"OK1KZ", "OK1KZ/P"}, 0, {false, false}},
      {"prefix of a longer call", {"OK1KZ", "OK1KZA"}, 0, {false, false}},
      {"case counts", {"OK1KZ", "ok1kz"}, 0, {false, false}},
      {"suffix call repeated", {"OK1KZ/P", "OK1KZ", "OK1KZ/P"}, 1, {false, false, true}},
  };
  for (const row& r : rows) {
    std::vector<std::string> lines = {"hdr", "OM3ABC x"};
    for (const std::string& call : r.calls) lines.push_back(qso("05", call));
    log_lines log = make_log(lines);
    std::size_t last = lines.size() - 1;
    EXPECT_EQ(mark_repeats(log, 2, last), r.repeats) << r.name;
    for (std::size_t i = 0; i < r.blanked.size(); ++i) {
      EXPECT_EQ(is_repeat(log, 2 + i), r.blanked[i]) << r.name << " " << i;
    }
  }
}

TEST(EliminateDuplicates, OnlyWithinTheRange) {
  log_lines log = make_log({"hdr", "OM3ABC x", qso("05", "OK1KZ"), qso("05", "OM5MF"),
                            qso("05", "OK1KZ"), qso("15", "OK1KZ"), qso("15", "OK1KZ")});
  EXPECT_EQ(mark_repeats(log, 2, 3), 0);  // line 4 lies after the range
  EXPECT_FALSE(is_repeat(log, 4));
  EXPECT_EQ(mark_repeats(log, 5, 6), 1);  // the other block is its own
  EXPECT_FALSE(is_repeat(log, 5));
  EXPECT_TRUE(is_repeat(log, 6));
  EXPECT_EQ(mark_repeats(log, 0, 0), 0);
}

TEST(EliminateDuplicates, WhatIsComparedAndWhatIsNot) {
  log_lines log = make_log({
      "hdr", "OM3ABC x", qso("05", "OK1KZ"),
      "x OK1KZ 0508 blank in column 1",              // columns 2 on hold the key: a repeat
      "05OK1KZ",                                     // ends before the blank: no repeat
      "0",                                           // shorter than two characters
      "",                                            // empty line inside the block
      "05ABC 0508",                                  // no key of its own
      "05ABC 0508", qso("05", "OK1KZ", "06091118"),  // last line, a repeat: its date stays
  });
  EXPECT_EQ(mark_repeats(log, 2, 9), 2);
  const std::vector<bool> repeat = {false, false, false, true,  false,
                                    false, false, false, false, true};
  for (std::size_t k = 0; k < repeat.size(); ++k) EXPECT_EQ(is_repeat(log, k), repeat[k]) << k;
  EXPECT_EQ(line_at(log, 3), "x OK1KZ 0508 blank in column 1");  // the bytes stay
  EXPECT_EQ(line_at(log, 9).substr(16, 4), "0609");
}

TEST(EliminateDuplicates, RepeatsAreComparedWithNothing) {
  log_lines log =
      make_log({"hdr", "OM3ABC x", qso("05", "OK1KZ"), qso("05", "OK1KZ"), qso("15", "OK1KZ")});
  EXPECT_EQ(mark_repeats(log, 2, 3), 1);
  EXPECT_EQ(mark_repeats(log, 3, 4), 0);  // line 3 keeps nothing, line 4 is kept
  EXPECT_FALSE(is_repeat(log, 4));
}

// A block of exactly 64, 128, ... different calls and then a line that is no
// contact: the line's lookup must find a free slot to end at. Registered on its
// own with a timeout of seconds (a table allowed to fill up would hang here).
TEST(EliminateDuplicatesFillsUp, PowersOfTwoOfCallsThenANonContactLine) {
  for (std::size_t calls = 32; calls <= 4096; calls *= 2) {
    std::vector<std::string> lines = {"hdr", "OM3ABC x"};
    for (std::size_t i = 0; i < calls; ++i) lines.push_back(qso("05", "OK1" + std::to_string(i)));
    lines.push_back("05ABC 0508");
    lines.push_back(qso("05", "OK10"));
    log_lines log = make_log(lines);
    EXPECT_EQ(mark_repeats(log, 2, lines.size() - 1), 1) << calls;
  }
}

}  // namespace
}  // namespace zubrika
