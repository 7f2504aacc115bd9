// A bar chart of results as inline SVG, for the overview page: one horizontal bar an
// entry, in groups, each bar as long as its value in the ratio of the chart's largest,
// labelled with its text and its value; the categories told apart by colour and named
// in a legend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zubrika {

struct chart_bar {
  std::string label;  // page text (escaped already)
  std::int64_t value = 0;
  int category = 1;  // 1 to 6: the bar's colour
};

struct chart_group {
  std::string heading;  // page text; no heading line when empty
  std::vector<chart_bar> bars;
};

struct legend_entry {
  int category = 1;  // 1 to 6
  std::string text;  // page text
};

// Appends the chart: an <svg> element titled `title` (page text), the legend on top.
void add_bar_chart(std::string& out, const std::string& title,
                   const std::vector<chart_group>& groups, const std::vector<legend_entry>& legend);

// The colour of a category, as "#rrggbb" (the legend and the page's tables use it).
const char* category_colour(int category);

}  // namespace zubrika
