#include "log_lines.h"

#include <gtest/gtest.h>

#include "test_log.h"

namespace zubrika {
namespace {

#if defined(__linux__)
// /proc/self/mem opens as a regular file, but reading it at offset 0 fails (EIO).
TEST(LoadLog, AFailedReadIsNoLog) {
  log_lines log;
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
    marker_range range = scan_block(make_log(r.lines), cw_marker);
    EXPECT_EQ(range.first, r.first);
    EXPECT_EQ(range.last, r.last);
  }
}

TEST(ScanBlock, EveryLineIsScanned) {
  std::vector<std::string> lines = {"hdr", "OM3ABC x"};
  for (int i = 0; i < 300; ++i) lines.push_back(qso("15", "OK1A" + std::to_string(i)));
  marker_range range = scan_block(make_log(lines), ssb_marker);
  EXPECT_EQ(range.first, 2u);
  EXPECT_EQ(range.last, 301u);
}

TEST(MarkRepeat, KeepsTheBytes) {
  log_lines log = make_log({"hdr", qso("05", "OK1KZ")});
  mark_repeat(log, 1);
  EXPECT_TRUE(is_repeat(log, 1));
  EXPECT_FALSE(is_repeat(log, 0));
  EXPECT_EQ(line_at(log, 1), qso("05", "OK1KZ"));
  mark_repeat(log, 7);  // past the last line: nothing to mark
  EXPECT_FALSE(is_repeat(log, 7));
  EXPECT_EQ(line_at(log, 7), "");
}

TEST(MarkRepeat, LeavesTheLineEnds) {
  struct row {
    std::string bytes;
    std::vector<std::string> lines;  // after retiring line 0
  };
  const row rows[] = {
      {"ab\r\r\nxy", {"ab\r", "xy"}},  // the CR of the line end stays one
      {"a\r\nxy\r\n", {"a", "xy"}},
      {"a\r", {"a"}},
      {"abcd\r", {"abcd"}},
  };
  for (const row& r : rows) {
    log_lines log = split_lines(r.bytes);
    mark_repeat(log, 0);
    EXPECT_EQ(lines_of(log), r.lines) << r.bytes;
    EXPECT_TRUE(is_repeat(log, 0)) << r.bytes;
  }
}

// A repeat reads as if its columns 0 to 2 were blanks: a marker starting
// there is gone, one starting at column 3 or 4 stays.
TEST(ScanBlock, Repeats) {
  struct row {
    const char* line;  // line 2, a repeat
    std::size_t first;
  };
  const row rows[] = {
      {"15OK1KZ x", 0},    {"x15OK1KZ x", 0},    {"xx15OK1KZ x", 0},
      {"xxx15OK1KZ x", 2}, {"xxxx15OK1KZ x", 2}, {"xxxxx15OK1KZ x", 0},
  };
  for (const row& r : rows) {
    log_lines log = make_log({"hdr", "OM3ABC x", r.line});
    mark_repeat(log, 2);
    EXPECT_EQ(scan_block(log, ssb_marker).first, r.first) << r.line;
  }
}

}  // namespace
}  // namespace zubrika
