#include "sd_log.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "log_file.h"

#include "test_log.h"

namespace zubrika {
namespace {

#if defined(__linux__)
// /proc/self/mem opens as a regular file, but reading it at offset 0 fails (EIO).
TEST(LoadLog, AFailedReadIsNoLog) {
  loaded_log log;
  EXPECT_FALSE(load_log("/proc/self/mem", log));
}
#endif

TEST(LineAnatomy, SpaceColumnAndQsoLine) {
  struct row {
    std::string line;
    std::size_t space;
    bool qso;
  };
  const row rows[] = {
      {"05ABC 0508", 5, false},  // call of three characters
      {"05ABCD 0508", 6, true},  // shortest call
      {std::string("05") + std::string(17, 'K') + " x", 19, true},
      {std::string("05") + std::string(18, 'K') + " x", 20, false},
      {"05A BCDEFGH x", 3, false},    // only the first blank counts
      {"05OK1KZ\t0508 x", 12, true},  // a tab is no blank
      {"05OK1KZ\t0508", no_space, false},
      {"   K1KZ 0508", 0, false},  // a blanked line
      {"", no_space, false},
  };
  for (const row& r : rows) {
    EXPECT_EQ(space_column(r.line), r.space) << r.line;
    EXPECT_EQ(is_qso_space_column(space_column(r.line)), r.qso) << r.line;
  }
}

TEST(LineAnatomy, CallFieldAndKey) {
  EXPECT_EQ(call_field("05OM3ABC 0508"), "OM3ABC");
  EXPECT_EQ(call_key("05OM3ABC 0508"), "OM3ABC ");
  EXPECT_EQ(call_field("05OK1KZ/P   0508"), "OK1KZ/P");
}

TEST(LineAnatomy, MatchesKey) {
  struct row {
    std::string line;
    std::string key;
    bool match;
  };
  const row rows[] = {
      {"15OM3ABC  x", "OM3ABC ", true},
      {"15OM3ABCD x", "OM3ABC ", false},  // a longer call is another station
      {"15OM3ABC/P x", "OM3ABC ", false},
      {"15om3abc x", "OM3ABC ", false},  // case counts
      {"   M3ABC x", "OM3ABC ", false},  // blanked
      {"x OM3ABC x", "OM3ABC ", true},   // only columns 2 on are compared
      {"15OM3ABC", "OM3ABC ", false},    // ends before the key's blank
      {"15", "OM3ABC ", false},          // exactly two characters
      {"1", "OM3ABC ", false},           // shorter than two characters
      {"", "OM3ABC ", false},
  };
  for (const row& r : rows) {
    EXPECT_EQ(call_key(r.line) == r.key, r.match) << r.line;
  }
}

TEST(ScanBlock, MarkerColumnsAndLines) {
  struct row {
    std::vector<std::string> lines;
    std::size_t first, last;
  };
  const row rows[] = {
      {{"hdr", "OM3ABC x"}, 0, 0},
      {{"hdr", "OM3ABC x", "05OK1KZ x"}, 2, 2},
      {{"hdr", "OM3ABC x", "xxxx05O x"}, 2, 2},   // starts at column 4
      {{"hdr", "OM3ABC x", "xxxxx05O x"}, 0, 0},  // starts at column 5
      {{"05OK1KZ x", "OM3ABC x"}, 0, 0},          // line 0 is never a marker line
      {{"hdr", "OM3ABC x", "05oK1KZ x"}, 0, 0},   // small letter o
      {{"hdr", "OM3ABC x", "05OA x", "DL1ABC", "15OB x", "05OC x", "zz"}, 2, 5},
  };
  for (const row& r : rows) {
    const auto read = read_lines(r.lines);
    EXPECT_EQ(read->blocks.cw_first, r.first);
    EXPECT_EQ(read->blocks.cw_last, r.last);
    // The same lines marked for SSB are found by the same rule.
    std::vector<std::string> ssb = r.lines;
    for (std::string& line : ssb) {
      const std::size_t at = line.find("05O");
      if (at != std::string::npos) line[at] = '1';
    }
    const auto read_ssb = read_lines(ssb);
    EXPECT_EQ(read_ssb->blocks.ssb_first, r.first);
    EXPECT_EQ(read_ssb->blocks.ssb_last, r.last);
  }
}

TEST(ScanBlock, EveryLineIsScanned) {
  std::vector<std::string> lines = {"hdr", "OM3ABC x"};
  for (int i = 0; i < 300; ++i) lines.push_back(qso("15", "OK1A" + std::to_string(i)));
  const auto read = read_lines(lines);
  EXPECT_EQ(read->blocks.ssb_first, 2u);
  EXPECT_EQ(read->blocks.ssb_last, 301u);
}

// A CW repeat reads as if its columns 0 to 2 were blanks: an SSB marker starting
// there is gone for the SSB scan, which comes after the CW repeats; one starting at
// column 3 or 4 stays.
TEST(ScanBlock, Repeats) {
  struct row {
    const char* line;  // line 4, a repeat of line 3 inside the CW block
    bool ssb_marker_line;
  };
  const row rows[] = {
      {"15OK1KZ x", false},   {"x15OK1KZ x", false},   {"xx15OK1KZ x", false},
      {"xxx15OK1KZ x", true}, {"xxxx15OK1KZ x", true}, {"xxxxx15OK1KZ x", false},
  };
  for (const row& r : rows) {
    // Line 3 holds line 4's word as a contact line's call, where no SSB marker
    // starts after column 2 (a marker right at the word's start is line 3's own).
    const std::string word(word_of(r.line));
    const auto read =
        read_lines({"hdr", "OM3ABC x", "05OA x", "ZZ" + word + " 0508 599", r.line, "05OB x"});
    EXPECT_TRUE(read->is_repeat(4)) << r.line;
    EXPECT_EQ(read->blocks.ssb_last == 4, r.ssb_marker_line) << r.line;
  }
}

// Lines end as the settings file's lines do (file_lines.h), and the log's bytes are
// never changed: a repeat keeps its date columns.
TEST(SdLines, LineEndsAndCount) {
  struct row {
    std::string bytes;
    std::size_t lines;
    std::string last_line_call;  // the last line's call columns
  };
  const row rows[] = {
      {"", 0, ""},
      {"\n", 1, ""},
      {"ab\r\r\nxyOK1KZ", 2, "OK1KZ"},
      {"a\r\nxy\r\n", 2, ""},
      {"a\r", 1, ""},
      {"abcd\r", 1, "cd"},  // the CR before the end is no part of the line
      {"abcd\r\n\n\n", 3, ""},
      {std::string(1000, 'x') + "\n" + std::string(7, '\n') + "xyOK", 9, "OK"},
  };
  for (const row& r : rows) {
    EXPECT_EQ(count_lines(r.bytes), r.lines) << r.bytes;
    const auto read = read_bytes(r.bytes);
    ASSERT_EQ(read->log.entries.size(), r.lines) << r.bytes;
    if (r.lines > 0) {
      EXPECT_EQ(read->listing.shown_calls[r.lines - 1], r.last_line_call) << r.bytes;
    }
  }
}

// Line feeds are counted a word at a time: every length and position, the tail
// included.
TEST(SdLines, CountEveryPosition) {
  for (std::size_t length = 0; length <= 40; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string bytes(length, '\x8a');  // differs from a line feed in one bit
      bytes[at] = '\n';
      std::size_t expected = 1 + (at + 1 < length ? 1 : 0);
      EXPECT_EQ(count_lines(bytes), expected) << length << " " << at;
      bytes.assign(length, '\n');
      EXPECT_EQ(count_lines(bytes), length);
      bytes[at] = '\x0b';
      EXPECT_EQ(count_lines(bytes), length - (at + 1 < length ? 1 : 0)) << length << " " << at;
    }
  }
}

TEST(WordOf, Table) {
  const std::pair<const char*, const char*> rows[] = {
      {"05OK1KZ     05081118", "OK1KZ"},
      {"x OK1KZ 0508 blank in column 1", "OK1KZ"},
      {"0508 OK1KZ", "08"},
      {"05OK1KZ", ""},   // no blank after column 2
      {"05 OK1KZ", ""},  // a blank in column 2
      {"0 x", ""},
      {"", ""},
  };
  for (const auto& [line, word] : rows) {
    EXPECT_EQ(word_of(line), word) << line;
    std::string_view token = call_key(line);
    EXPECT_EQ(token.empty() ? std::string_view() : token.substr(0, token.size() - 1), word) << line;
  }
}

TEST(NumberWords, SameWordSameNumber) {
  const auto read = read_lines({"hdr", "OM3ABC x", qso("05", "OK1KZ"), "x OK1KZ rest",
                                qso("05", "OM5MF"), "05OK1KZ", qso("15", "OK1KZ")});
  const std::vector<std::uint32_t> numbers = {0, 1, 2, 2, 3, 0, 2};
  const std::vector<bool> contacts = {false, true, true, false, true, false, true};
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    EXPECT_EQ(read->entry(k).call, numbers[k]) << k;
    EXPECT_EQ(read->entry(k).reason == no_contact_reason::none, contacts[k]) << k;
  }
  EXPECT_EQ(read->log.calls.size(), 3u);
  EXPECT_EQ(read->log.calls.number("OM5MF"), 3u);
  EXPECT_EQ(read->log.calls.number("OM5M"), 0u);
}

// Words are taken some lines ahead of their turn: every log length, shorter and
// longer than that distance, gets each line's own number, the first coming of
// each word numbered in order.
TEST(NumberWords, EveryLengthEveryLineItsOwnNumber) {
  const std::string calls[] = {"OK1KZ", "OM5MF", "DL1NRF", "HA5SGK", "OK2HFB", "OL7ZZ", "9A2GDB"};
  for (std::size_t length = 0; length <= 70; ++length) {
    std::vector<std::string> lines;
    std::vector<std::uint32_t> expected;
    std::vector<std::string> seen;
    for (std::size_t k = 0; k < length; ++k) {
      const std::string& call = calls[(k * k + 3 * k) % 7];
      lines.push_back(k % 5 == 4 ? "05" + call : qso("05", call));  // every fifth: no word
      std::uint32_t number = 0;
      if (k % 5 != 4) {
        auto at = std::find(seen.begin(), seen.end(), call);
        if (at == seen.end()) at = seen.insert(seen.end(), call);
        number = static_cast<std::uint32_t>(at - seen.begin() + 1);
      }
      expected.push_back(number);
    }
    const auto read = read_lines(lines);
    std::vector<std::uint32_t> numbers;
    for (const stage_entry& e : read->log.entries) numbers.push_back(e.call);
    EXPECT_EQ(numbers, expected) << length << " lines";
    EXPECT_EQ(read->log.calls.size(), seen.size()) << length << " lines";
  }
}

// Repeats within one block, counted for its mode. The block is the lines from its
// first marker line to its last: these logs hold CW lines from line 2 on.
std::int32_t cw_repeats(const read_log& read) {
  std::int32_t n = 0;
  for (const stage_entry& e : read.log.entries) {
    if (e.fate == contact_fate::repeat && e.mode == contact_mode::cw) ++n;
  }
  return n;
}

TEST(Repeats, RepeatsInOneBlock) {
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
    // Marker lines around the calls, so that every call lies inside the block.
    std::vector<std::string> lines = {"hdr", "OM3ABC x", "05OA x"};
    for (const std::string& call : r.calls) lines.push_back(qso("05", call));
    lines.push_back("05OB x");
    const auto read = read_lines(lines);
    EXPECT_EQ(cw_repeats(*read), r.repeats) << r.name;
    for (std::size_t i = 0; i < r.blanked.size(); ++i) {
      EXPECT_EQ(read->is_repeat(3 + i), r.blanked[i]) << r.name << " " << i;
    }
  }
}

TEST(Repeats, OnlyWithinTheBlock) {
  // The CW block is lines 2-3; line 4 lies after it, and the SSB block is its own.
  const auto read = read_lines({"hdr", "OM3ABC x", qso("05", "OK1KZ"), qso("05", "OM5MF"),
                                "xxOK1KZ         0508", qso("15", "OK1KZ"), qso("15", "OK1KZ")});
  EXPECT_EQ(cw_repeats(*read), 0);
  EXPECT_FALSE(read->is_repeat(4));
  EXPECT_FALSE(read->is_repeat(5));
  EXPECT_TRUE(read->is_repeat(6));
  EXPECT_EQ(read->entry(6).mode, contact_mode::ssb);
  EXPECT_EQ(read->listing.repeat_of[6], 5u);
}

TEST(Repeats, WhatIsComparedAndWhatIsNot) {
  const auto read = read_lines({
      "hdr", "OM3ABC x", qso("05", "OK1KZ"),
      "x OK1KZ 0508 blank in column 1",              // columns 2 on hold the key: a repeat
      "05OK1KZ",                                     // ends before the blank: no repeat
      "0",                                           // shorter than two characters
      "",                                            // empty line inside the block
      "05ABC 0508",                                  // no key of its own
      "05ABC 0508", qso("05", "OK1KZ", "06091118"),  // last line, a repeat: its date stays
  });
  EXPECT_EQ(cw_repeats(*read), 2);
  const std::vector<bool> repeat = {false, false, false, true,  false,
                                    false, false, false, false, true};
  for (std::size_t k = 0; k < repeat.size(); ++k) EXPECT_EQ(read->is_repeat(k), repeat[k]) << k;
  EXPECT_EQ(read->listing.repeat_of[3], 2u);
  EXPECT_EQ(read->listing.repeat_of[9], 2u);
  // The stage date comes from the CW block's last line, a repeat, as the log has it.
  EXPECT_EQ(read->log.month, "06");
  EXPECT_EQ(read->log.year, "09");
}

TEST(Repeats, RepeatsAreComparedWithNothing) {
  // Line 4 repeats line 3 in the CW block (lines 2-5) and keeps the SSB marker at its
  // column 3, as line 3 has it: the SSB block is lines 3-4. Its pass keeps line 3 and
  // compares nothing with line 4, a repeat already: one repeat in all, of CW.
  const auto read =
      read_lines({"hdr", "OM3ABC x", "05OA x", "ZZx15O 0508", "ABx15O 0508", "05OB x"});
  EXPECT_EQ(read->blocks.ssb_first, 3u);
  EXPECT_EQ(read->blocks.ssb_last, 4u);
  EXPECT_TRUE(read->is_repeat(4));
  EXPECT_EQ(read->entry(4).mode, contact_mode::cw);
  EXPECT_EQ(read->listing.repeat_of[4], 3u);
  EXPECT_FALSE(read->is_repeat(3));
}

// A block of exactly 64, 128, ... different calls and then a line that is no
// contact: the line's lookup must find a free slot to end at. Registered on its
// own with a timeout of seconds (a table allowed to fill up would hang here).
TEST(RepeatsFillsUp, PowersOfTwoOfCallsThenANonContactLine) {
  for (std::size_t calls = 32; calls <= 4096; calls *= 2) {
    std::vector<std::string> lines = {"hdr", "OM3ABC x"};
    for (std::size_t i = 0; i < calls; ++i) lines.push_back(qso("05", "OK1" + std::to_string(i)));
    lines.push_back("05ABC 0508");
    lines.push_back(qso("05", "OK10"));
    EXPECT_EQ(cw_repeats(*read_lines(lines)), 1) << calls;
  }
}

TEST(StageDate, DateLine) {
  struct row {
    std::vector<std::string> blocks;  // from line 2 on
    std::string month, year;
  };
  const std::string cw = qso("05", "OK1KZ", "05081118");
  const std::string ssb = qso("15", "OK1KZ", "06091118");
  const row rows[] = {
      {{cw, ssb}, "05", "08"},                            // the CW block's last line
      {{ssb}, "06", "09"},                                // no CW block: the SSB block's last line
      {{ssb, "15OM5MF  short"}, "", ""},                  // too short for either
      {{ssb, "15OM5MF         6701"}, "67", "01"},        // as much as the line has
      {{ssb, "15OM5MF         670"}, "67", "0"},          //
      {{ssb, "15OM5MF         67"}, "67", ""},            // 18 characters
      {{ssb, "15OM5MF         6"}, "6", ""},              // 17: the month's first column only
      {{ssb, "15OM5MF         "}, "", ""},                // 16 characters
      {{ssb, "15OM5MF         6701", "xx"}, "67", "01"},  // a line after the block: not read
  };
  for (const row& r : rows) {
    std::vector<std::string> lines = {"hdr", "OM3ABC x"};
    lines.insert(lines.end(), r.blocks.begin(), r.blocks.end());
    const auto read = read_lines(lines);
    EXPECT_EQ(read->log.month, r.month) << r.blocks.back();
    EXPECT_EQ(read->log.year, r.year) << r.blocks.back();
  }
}

// A block grows over the contact lines of its own mode code right before and after
// it; never over another mode's, a line that is no contact, line 0, or (the SSB block,
// after the CW repeats) a CW repeat.
TEST(BlockGrowth, WhatABlockGrowsOver) {
  struct row {
    const char* name;
    std::vector<std::string> lines;  // from line 2 on
    block_bounds grown;
    std::int32_t cw_points, ssb_points;
  };
  const row rows[] = {
      {"a foreign call at each edge",
       {qso("05", "DL1ABC"), qso("05", "OK1KZ"), qso("15", "OK1KZ"), qso("15", "HA5XYZ")},
       {2, 3, 4, 5},
       2,
       2},
      {"several before and after",
       {qso("05", "DL1A"), qso("05", "DL2B"), qso("05", "OK1KZ"), qso("05", "S52A"),
        qso("05", "HA1B")},
       {2, 6, 0, 0},
       5,
       0},
      {"another mode's code stops it",
       {qso("15", "DL1ABC"), qso("05", "OK1KZ"), qso("15", "HA5XYZ")},
       {3, 3, 0, 0},
       1,
       0},
      {"a line that is no contact stops it",
       {qso("05", "DL1ABC"), "05ABC 0508", qso("05", "OK1KZ"), "", qso("05", "HA5XYZ")},
       {4, 4, 0, 0},
       1,
       0},
      {"never line 0", {qso("05", "OK1KZ")}, {1, 2, 0, 0}, 2, 0},
      // Line 3 repeats line 2 in the CW block, so its SSB marker is gone and its code
      // "15" reads as blanks: the SSB block (found at lines 4 and 6) stops there.
      {"the SSB block stops at a CW repeat",
       {qso("05", "OK1KZ"), qso("15", "OK1KZ"), qso("15", "OL7Q"), qso("05", "OM5MF"),
        qso("15", "OK2AB")},
       {2, 5, 4, 6},
       3,
       1},
  };
  for (const row& r : rows) {
    std::vector<std::string> lines = {
        r.name == std::string("never line 0") ? qso("05", "DL9X") : std::string("hdr"), "OM3ABC x"};
    if (r.name == std::string("never line 0")) lines[1] = qso("05", "DL8X");
    lines.insert(lines.end(), r.lines.begin(), r.lines.end());
    const auto read = read_lines(lines);
    EXPECT_EQ(read->blocks.cw_first, r.grown.cw_first) << r.name;
    EXPECT_EQ(read->blocks.cw_last, r.grown.cw_last) << r.name;
    EXPECT_EQ(read->blocks.ssb_first, r.grown.ssb_first) << r.name;
    EXPECT_EQ(read->blocks.ssb_last, r.grown.ssb_last) << r.name;
    std::int32_t cw = 0, ssb = 0;
    for (const stage_entry& e : read->log.entries) {
      if (e.fate != contact_fate::point) continue;
      ++(e.mode == contact_mode::cw ? cw : ssb);
    }
    EXPECT_EQ(cw, r.cw_points) << r.name;
    EXPECT_EQ(ssb, r.ssb_points) << r.name;
  }
}

// The stage date comes from the grown block's last line.
TEST(BlockGrowth, TheDateOfTheGrownLastLine) {
  const auto read = read_lines(
      {"hdr", "OM3ABC x", qso("05", "OK1KZ", "05081118"), qso("05", "DL1ABC", "06091118")});
  EXPECT_EQ(read->log.month, "06");
  EXPECT_EQ(read->log.year, "09");
  const auto ssb = read_lines({"hdr", "OM3ABC x", qso("15", "OK1KZ", "05081118"),
                               qso("15", "DL1ABC", "06091118"), qso("15", "HA5X", "07101118")});
  EXPECT_EQ(ssb->log.month, "07");
  EXPECT_EQ(ssb->log.year, "10");
}

// Blocks that begin and end with marker lines, with every contact inside them, do not
// grow: such logs keep every figure they had.
TEST(BlockGrowth, ContiguousBlocksKeepTheirBounds) {
  std::uint64_t state = 20081111;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::size_t>(state >> 33);
  };
  const std::string foreign[] = {"DL1ABC", "HA5XYZ", "S52AA", "9A2B", "SP9XX"};
  for (int n = 0; n < 300; ++n) {
    std::vector<std::string> lines = {"hdr", "OM3ABC QRO"};
    const std::size_t cw = 1 + next() % 20, ssb = next() % 20;
    for (std::size_t i = 0; i < cw; ++i) {
      const bool edge = i == 0 || i + 1 == cw;
      lines.push_back(
          qso("05", edge ? "OK" + std::to_string(next() % 9) + "KZ" : foreign[next() % 5]));
    }
    for (std::size_t i = 0; i < ssb; ++i) {
      const bool edge = i == 0 || i + 1 == ssb;
      lines.push_back(
          qso("15", edge ? "OM" + std::to_string(next() % 9) + "MF" : foreign[next() % 5]));
    }
    if (next() % 2 == 0) lines.push_back("end of log");
    const auto read = read_lines(lines);
    EXPECT_EQ(read->blocks.cw_first, 2u) << n;
    EXPECT_EQ(read->blocks.cw_last, 1 + cw) << n;
    EXPECT_EQ(read->blocks.ssb_first, ssb == 0 ? 0 : 2 + cw) << n;
    EXPECT_EQ(read->blocks.ssb_last, ssb == 0 ? 0 : 1 + cw + ssb) << n;
    EXPECT_TRUE(read->log.warnings.outside_lines.empty()) << n;
  }
}

}  // namespace
}  // namespace zubrika
