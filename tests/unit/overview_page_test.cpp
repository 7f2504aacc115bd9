/*
 * Checks the overview page and its bar chart through the text they append to a string, with no
 * HTML or SVG parser. Small tallies go through result_of to become rows, the rows are printed, and
 * the output is searched for exact fragments. A change of markup, such as a class or an
 * attribute's order, therefore breaks these cases even where the figures stay right.
 */
#include "overview_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bar_chart.h"

namespace zubrika {
namespace {

// The wanted result goes in as CW points with a single multiplier; it must fit in 32 bits, as the
// cast narrows it.
overview_row evaluated(const char* file, const char* call, const char* month, int category,
                       std::int64_t result) {
  tally t;
  t.own_call = call;
  t.month = month;
  t.year = "09";
  t.category = category;
  t.category_text = std::to_string(category) + ". QRO/CW";
  t.cw_points = static_cast<std::int32_t>(result);
  t.multiplier_count = 1;
  return {file, result_of(t), false};
}

// The places of one category in the page's order: ties share one, the next takes
// the place after all of them.
TEST(OverviewPage, PlacesAndOrder) {
  // Listed out of order on purpose: b stands before a, yet a must come first in their tie.
  // Category 2 starts again at place 1 and follows category 1 in spite of its 50 points.
  const std::vector<overview_row> rows = {
      evaluated("e.ALL", "OM3EE", "05", 1, 5),  evaluated("b.ALL", "OM3BB", "05", 1, 9),
      evaluated("a.ALL", "OM3AA", "05", 1, 9),  evaluated("c.ALL", "OM3CC", "05", 1, 7),
      evaluated("d.ALL", "OM3DD", "05", 1, 7),  evaluated("f.ALL", "OM3FF", "05", 1, 1),
      evaluated("g.ALL", "OM3GG", "05", 2, 50),
  };
  std::string page;
  print_overview_page(page, rows, false, false);
  const char* expected[] = {"1.</td><td class=\"t\">OM3AA", "1.</td><td class=\"t\">OM3BB",
                            "3.</td><td class=\"t\">OM3CC", "3.</td><td class=\"t\">OM3DD",
                            "5.</td><td class=\"t\">OM3EE", "6.</td><td class=\"t\">OM3FF",
                            "1.</td><td class=\"t\">OM3GG"};
  std::size_t at = 0;
  for (const char* cell : expected) {
    // Searching on from the last hit makes this a check of order as well as presence.
    const std::size_t found = page.find(cell, at);
    ASSERT_NE(found, std::string::npos) << cell;
    at = found;
  }
}

TEST(OverviewPage, AsciiAndWhole) {
  std::vector<overview_row> rows = {evaluated("a&b.ALL", "<b>&\xc4\x8d\xe2\x80\xae", "05", 1, 3),
                                    {"x.ALL", failed_result(log_error::unreadable), false}};
  std::string page;
  print_overview_page(page, rows, true, true);
  for (char c : page) ASSERT_TRUE((c >= 0x20 && c < 0x7f) || c == '\n');
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find(">a&amp;b.ALL<"), std::string::npos);
  // The bytes c4 8d are U+010D, hence &#269;, while e2 80 ae is U+202E, a direction override, and
  // becomes a question mark.
  EXPECT_NE(page.find("&lt;b&gt;&amp;&#269;?"), std::string::npos);
  EXPECT_NE(page.find("Subor sa neda otvorit !"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(page.find("href"), std::string::npos);
  EXPECT_EQ(page.find("src="), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");
}

// The bars' lengths are the values' ratio to the largest, in thousandths of a unit.
TEST(BarChart, Lengths) {
  struct row {
    std::int64_t value;
    std::int64_t largest;
    const char* width;
  };
  // The full length is 360 units, cut and not rounded: the last row's 359.99999 gives 359.999.
  // Values near 8e18 times 360000 would overflow 64 bits.
  const row rows[] = {
      {1, 1, "360.000"},
      {1, 3, "120.000"},
      {2, 3, "240.000"},
      {0, 7, "0.000"},
      {1, 360000, "0.001"},
      {1, 720001, "0.000"},
      {0, 0, "0.000"},
      {4000000000000000000, 8000000000000000000, "180.000"},  // halved until it fits
      {7999999999999999999, 8000000000000000000, "359.999"},
  };
  for (const row& r : rows) {
    std::string out;
    add_bar_chart(out, "t", {{"", {{"a", r.value, 1}, {"b", r.largest, 2}}}}, {});
    EXPECT_NE(out.find("width=\"" + std::string(r.width) + "\" height=\"12\" fill=\"#1f5fa8\""),
              std::string::npos)
        << r.value << " " << r.largest << "\n"
        << out;
  }
}

}  // namespace
}  // namespace zubrika
