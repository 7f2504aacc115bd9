#include "bar_chart.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>

namespace zubrika {

namespace {

// The chart's geometry in SVG user units (pixels at 100 %): the width fits an A4
// page's printable width, and the chart shrinks with a narrower page.
constexpr std::int64_t chart_width = 640;
constexpr std::int64_t label_end = 196;  // labels end here, right-aligned
constexpr std::int64_t bar_start = 200;
constexpr std::int64_t bar_room = 360;  // the largest value's bar
constexpr std::int64_t row_height = 18;
constexpr std::int64_t bar_height = 12;
constexpr std::int64_t heading_height = 22;
constexpr std::int64_t legend_height = 24;
constexpr std::int64_t legend_step = 105;

// Colours far apart in hue and lightness, readable also in grey print.
constexpr const char* colours[] = {"#1f5fa8", "#d9822b", "#2e8b57",
                                   "#7b3fa0", "#c0392b", "#5a5a5a"};

// `thousandths` / 1000 as a decimal number with three places: integer arithmetic, so
// that every platform writes the same bytes.
std::string decimal(std::int64_t thousandths) {
  std::string digits = std::to_string(thousandths % 1000);
  return std::to_string(thousandths / 1000) + "." + std::string(3 - digits.size(), '0') + digits;
}

// The length of a bar, in thousandths of a unit: value / largest of the room. Both
// are halved until the product fits 64 bits, which keeps the ratio far finer than a
// thousandth of a unit.
std::int64_t bar_length(std::int64_t value, std::int64_t largest) {
  // REQUIRES: 0 <= value <= largest
  assert(value >= 0 && value <= largest);
  if (largest == 0) return 0;
  constexpr std::int64_t room = bar_room * 1000;
  constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max() / room;
  while (largest > limit) {
    largest /= 2;
    value /= 2;
  }
  return value * room / largest;
}

void add_number(std::string& out, std::int64_t n) { out += std::to_string(n); }

}  // namespace

const char* category_colour(int category) {
  // REQUIRES: a category 1 to 6
  assert(category >= 1 && category <= 6);
  return colours[category - 1];
}

void add_bar_chart(std::string& out, const std::string& title,
                   const std::vector<chart_group>& groups,
                   const std::vector<legend_entry>& legend) {
  // A result below zero cannot be made; a bar would have no length for it.
  std::int64_t largest = 0;
  std::int64_t height = legend.empty() ? 0 : legend_height;
  for (const chart_group& group : groups) {
    if (!group.heading.empty()) height += heading_height;
    height += row_height * static_cast<std::int64_t>(group.bars.size());
    for (const chart_bar& bar : group.bars) largest = std::max(largest, bar.value);
  }
  height += 4;

  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" width=\"";
  add_number(out, chart_width);
  out += "\" height=\"";
  add_number(out, height);
  out += "\" viewBox=\"0 0 ";
  add_number(out, chart_width);
  out += " ";
  add_number(out, height);
  out += "\">\n<title>";
  out += title;
  out += "</title>\n<g font-family=\"sans-serif\" font-size=\"11\">\n";

  std::int64_t y = 0;
  if (!legend.empty()) {
    std::int64_t x = 0;
    for (const legend_entry& entry : legend) {
      out += "<rect class=\"key\" x=\"";
      add_number(out, x);
      out += "\" y=\"6\" width=\"10\" height=\"10\" fill=\"";
      out += category_colour(entry.category);
      out += "\"/><text x=\"";
      add_number(out, x + 14);
      out += "\" y=\"15\">";
      out += entry.text;
      out += "</text>\n";
      x += legend_step;
    }
    y = legend_height;
  }
  for (const chart_group& group : groups) {
    if (!group.heading.empty()) {
      out += "<text class=\"group\" x=\"0\" y=\"";
      add_number(out, y + 16);
      out += "\" font-weight=\"bold\">";
      out += group.heading;
      out += "</text>\n";
      y += heading_height;
    }
    for (const chart_bar& bar : group.bars) {
      const std::int64_t value = std::max<std::int64_t>(bar.value, 0);
      const std::int64_t length = bar_length(value, largest);
      out += "<text class=\"label\" x=\"";
      add_number(out, label_end);
      out += "\" y=\"";
      add_number(out, y + 13);
      out += "\" text-anchor=\"end\">";
      out += bar.label;
      out += "</text><rect class=\"bar\" x=\"";
      add_number(out, bar_start);
      out += "\" y=\"";
      add_number(out, y + 3);
      out += "\" width=\"";
      out += decimal(length);
      out += "\" height=\"";
      add_number(out, bar_height);
      out += "\" fill=\"";
      out += category_colour(bar.category);
      out += "\"/><text class=\"value\" x=\"";
      out += decimal(bar_start * 1000 + length + 4000);
      out += "\" y=\"";
      add_number(out, y + 13);
      out += "\">";
      add_number(out, bar.value);
      out += "</text>\n";
      y += row_height;
    }
  }
  out += "</g>\n</svg>\n";
}

}  // namespace zubrika
