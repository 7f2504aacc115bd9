#include "scoring.h"

#include <gtest/gtest.h>

#include "test_log.h"

namespace zubrika {
namespace {

// Reads the log as the run does, then scores.
struct scored {
  std::unique_ptr<read_log> read;
  tally t;
};

scored score(const std::vector<std::string>& lines) {
  scored s;
  s.read = read_lines(lines);
  score_contacts(s.read->log, s.t);
  return s;
}

const std::string& bucket(const tally& t, char letter) {
  return t.multiplier_buckets[static_cast<std::size_t>(letter - 'A')];
}

TEST(Scoring, BothBlocks) {
  scored s = score({"hdr", "OM3ABC x", qso("05", "OK1KZ"), qso("05", "OM5MF"), qso("05", "OK1KZ"),
                    qso("15", "OK1KZ"), qso("15", "OL7Q")});
  EXPECT_EQ(s.t.cw_points, 2);
  EXPECT_EQ(s.t.cw_dupes, 1);
  EXPECT_EQ(s.t.ssb_points, 2);
  EXPECT_EQ(s.t.bonus_points, 1);
  EXPECT_EQ(s.t.bonus_list, " OK1KZ");
  EXPECT_EQ(bucket(s.t, 'Z'), " Z:OK1KZ");  // the SSB line finds it already filed
  EXPECT_EQ(bucket(s.t, 'F'), " F:OM5MF");
  EXPECT_EQ(bucket(s.t, 'Q'), " Q:OL7Q");
}

TEST(Scoring, SsbRepeatsEarnNoBonus) {
  scored s = score(
      {"hdr", "OM3ABC x", qso("05", "OK1KZ"), qso("15", "OK1KZ"), qso("15", "OK1KZ"), "15OK1KZ x"});
  EXPECT_EQ(s.t.ssb_dupes, 2);
  EXPECT_EQ(s.t.ssb_points, 1);
  EXPECT_EQ(s.t.bonus_points, 1);
  EXPECT_EQ(s.t.bonus_list, " OK1KZ");
}

TEST(Scoring, OnlyOneBlock) {
  scored cw = score({"hdr", "OM3ABC x", qso("05", "OK1KZ"), qso("05", "OM5MF")});
  EXPECT_EQ(cw.t.cw_points, 2);
  EXPECT_EQ(cw.t.ssb_points, 0);
  EXPECT_EQ(cw.t.bonus_points, 0);
  EXPECT_EQ(cw.t.bonus_list, "");

  scored ssb = score({"hdr", "OM3ABC x", qso("15", "OK1KZ"), qso("15", "OM5MF")});
  EXPECT_EQ(ssb.t.cw_points, 0);
  EXPECT_EQ(ssb.t.ssb_points, 2);
  EXPECT_EQ(ssb.t.bonus_points, 0);
}

TEST(Scoring, LinesBetweenBlocksCountAsSsb) {
  scored s = score({"hdr", "OM3ABC x", qso("05", "OK1KZ"), qso("xx", "DL1AAA"), qso("xx", "OK1KZ"),
                    qso("15", "OL7Q")});
  EXPECT_EQ(s.t.cw_points, 1);
  EXPECT_EQ(s.t.ssb_points, 3);
  EXPECT_EQ(s.t.bonus_points, 0);  // the line between is never searched
  EXPECT_EQ(bucket(s.t, 'A'), " A:DL1AAA");
}

TEST(Scoring, NoContactLinesScoreNothing) {
  scored s = score({"hdr", "OM3ABC x", qso("05", "OK1KZ"), "05ABC 0508", "05OK1KZ",
                    qso("05", std::string(18, 'K')), qso("05", "OK1KZ")});
  EXPECT_EQ(s.t.cw_points, 1);
  EXPECT_EQ(s.t.cw_dupes, 1);
}

TEST(Scoring, LetterOutsideAToZScoresButFilesNothing) {
  scored s =
      score({"hdr", "OM3ABC x", qso("05", "OK1KZ9"), qso("05", "ok1kz"), qso("05", "OM5MF/9")});
  EXPECT_EQ(s.t.cw_points, 3);
  for (const std::string& b : s.t.multiplier_buckets) EXPECT_EQ(b, "");
}

TEST(Scoring, FilingIsASubstringTest) {
  scored suffix_first = score({"hdr", "OM3ABC x", qso("05", "OK1KZ/P"), qso("05", "OK1KZ")});
  EXPECT_EQ(bucket(suffix_first.t, 'Z'), " Z:OK1KZ/P");
  scored plain_first = score({"hdr", "OM3ABC x", qso("05", "OK1KZ"), qso("05", "OK1KZ/P")});
  EXPECT_EQ(bucket(plain_first.t, 'Z'), " Z:OK1KZ, OK1KZ/P");
  // Only a call that came earlier can hold a later one.
  scored later_holder = score({"hdr", "OM3ABC x", qso("05", "OM1Z"), qso("05", "OK1KZ"),
                               qso("05", "OK1KZ/P"), qso("05", "OK1KZ")});
  EXPECT_EQ(bucket(later_holder.t, 'Z'), " Z:OM1Z, OK1KZ, OK1KZ/P");
  scored inside = score({"hdr", "OM3ABC x", qso("05", "OK/OM3KZ/P"), qso("05", "M3KZ"),
                         qso("05", "OM3KZ"), qso("05", "3KZ/P")});
  EXPECT_EQ(bucket(inside.t, 'Z'), " Z:OK/OM3KZ/P");
  // A call that reaches into the bucket's "Z:" is found there too.
  scored prefix =
      score({"hdr", "OM3ABC x", qso("05", "OM1Z"), qso("05", "Z:OM1Z"), qso("05", "OK1Z")});
  EXPECT_EQ(bucket(prefix.t, 'Z'), " Z:OM1Z, OK1Z");
}

TEST(Scoring, FilingSearchesTheWholeBucket) {
  std::vector<std::string> lines = {"hdr", "OM3ABC x"};
  for (int i = 0; i < 40; ++i) lines.push_back(qso("05", "OK" + std::to_string(100 + i) + "K"));
  lines.push_back(qso("15", "OK139K"));  // stands far beyond position 200 of the bucket
  scored s = score(lines);
  EXPECT_GT(bucket(s.t, 'K').size(), 200u);
  EXPECT_EQ(bucket(s.t, 'K').find("OK139K"), bucket(s.t, 'K').rfind("OK139K"));
}

TEST(Scoring, BonusListBreaks) {
  std::vector<std::string> lines = {"hdr", "OM3ABC x"};
  const int count = 45;
  for (int i = 1; i <= count; ++i) lines.push_back(qso("05", "OK1A" + std::to_string(i)));
  for (int i = 1; i <= count; ++i) lines.push_back(qso("15", "OK1A" + std::to_string(i)));
  scored s = score(lines);
  EXPECT_EQ(s.t.bonus_points, count);
  std::string expected;
  for (int i = 1; i <= count; ++i) {
    if (i == 1)
      expected += " ";
    else
      expected += ", ";
    if (i == 11 || i == 21 || i == 31 || i == 41) expected += "\n ";
    expected += "OK1A" + std::to_string(i);
  }
  EXPECT_EQ(s.t.bonus_list, expected);
  EXPECT_EQ(s.t.bonus_list.substr(0, s.t.bonus_list.find('\n')),
            " OK1A1, OK1A2, OK1A3, OK1A4, OK1A5, OK1A6, OK1A7, OK1A8, OK1A9, OK1A10, ");
}

TEST(Scoring, EveryMatchingSsbLineEarnsABonus) {
  // Lines with a blank in column 0 or 1 are no contacts, so they survive the
  // repeat pass, but the bonus search still finds the call in them.
  scored s = score({"hdr", "OM3ABC x", qso("05", "OK1KZ"), qso("15", "OL7Q"), "x OK1KZ 0508",
                    "y OK1KZ 0508", qso("15", "OM5MF")});
  EXPECT_EQ(s.t.bonus_points, 2);
  EXPECT_EQ(s.t.bonus_list, " OK1KZ, OK1KZ");
}

// Calls from 4 to 17 characters, so the pieces of one call that can be another call
// reach from its first four characters up to all but one of its characters.
TEST(Scoring, FilingFindsPiecesOfEveryLength) {
  struct row {
    std::vector<std::string> calls;  // in log order
    char letter;
    std::string bucket;
  };
  const row rows[] = {
      {{"OK1K/P", "OK1K"}, 'K', " K:OK1K/P"},  // the first four characters
      {{"OK1K", "OK1K/P"}, 'K', " K:OK1K, OK1K/P"},
      {{"OM3ABK", "M3ABK", "3ABK"}, 'K', " K:OM3ABK"},  // four at the end
      {{"OK1ABK/P", "OK1A", "OK1ABK"}, 'K', " K:OK1ABK/P"},
      {{"OK1ABCDEFGHIJKL/P", "K1ABCDEFGHIJKL/P"}, 'L', " L:OK1ABCDEFGHIJKL/P"},  // 16 of 17
      {{"OK1ABCDEFGHIJKLLL", "OK1ABCDEFGHIJKLL"}, 'L', " L:OK1ABCDEFGHIJKLLL"},  // 16 of 17
      {{"K1ABCDEFGHIJKL/P", "OK1ABCDEFGHIJKL/P"}, 'L', " L:K1ABCDEFGHIJKL/P, OK1ABCDEFGHIJKL/P"},
      {{"OK1ABCDEFGHIJKL/P", "1ABCDEFGHIJKL/P"}, 'L', " L:OK1ABCDEFGHIJKL/P"},  // 15 of 17
  };
  for (const row& r : rows) {
    // Marker lines around the calls: the block holds every one of them.
    std::vector<std::string> lines = {"hdr", "OM3ABC x", qso("05", "OK8Y")};
    for (const std::string& call : r.calls) lines.push_back(qso("05", call));
    lines.push_back(qso("05", "OK9Z"));
    scored s = score(lines);
    EXPECT_EQ(s.t.cw_points, static_cast<std::int32_t>(r.calls.size() + 2)) << r.calls[0];
    EXPECT_EQ(bucket(s.t, r.letter), r.bucket) << r.calls[0];
  }
}

}  // namespace
}  // namespace zubrika
