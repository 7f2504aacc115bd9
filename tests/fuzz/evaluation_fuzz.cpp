// Fuzz target: the whole evaluation, from the log's bytes to the console text
// and the report page, in the order of a run. The first byte's lowest bit
// chooses the power class. Every invariant that must hold for any log is
// checked; on small logs the repeats and the scoring are also compared with the
// plain rules of plain_rules.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "evaluation_steps.h"
#include "fuzz_support.h"
#include "plain_rules.h"
#include "stage_facts.h"

namespace {

using namespace zubrika;
using namespace zubrika::fuzz;

std::size_t count_of(const std::string& text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

// The value attribute of the page's input named `name`.
std::string page_value(const std::string& page, const std::string& name) {
  std::string start = "name=\"" + name + "\" value=\"";
  std::size_t at = page.find(start);
  require(at != std::string::npos, "page field present");
  at += start.size();
  return page.substr(at, page.find('"', at) - at);
}

// Only the most thorough comparison is quadratic; it stays off for big logs.
constexpr std::size_t plain_comparison_limit = 3000;

void compare_with_plain_rules(std::vector<std::string> lines, const log_lines& log, const tally& t,
                              bool blocks_found) {
  block_bounds b;
  marker_range cw = plain::scan_block(lines, std::string(cw_marker));
  b.cw_first = cw.first;
  b.cw_last = cw.last;
  tally plain_t;
  plain_t.cw_dupes = plain::eliminate_duplicates(lines, b.cw_first, b.cw_last);
  marker_range ssb = plain::scan_block(lines, std::string(ssb_marker));
  b.ssb_first = ssb.first;
  b.ssb_last = ssb.last;
  require(blocks_found == (b.cw_first != 0 || b.ssb_first != 0), "plain: blocks found");
  if (!blocks_found) return;
  plain_t.ssb_dupes = plain::eliminate_duplicates(lines, b.ssb_first, b.ssb_last);
  plain::score_contacts(lines, b, plain_t);

  // The plain rules blank a repeat's columns 0 to 2; the program marks it.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::string shown(line_at(log, k));
    if (is_repeat(log, k)) shown.replace(0, 3, shown.size() < 3 ? shown.size() : 3, ' ');
    require(shown == lines[k], "plain: the repeats are marked");
  }
  require(t.cw_dupes == plain_t.cw_dupes, "plain: CW repeats");
  require(t.ssb_dupes == plain_t.ssb_dupes, "plain: SSB repeats");
  require(t.cw_points == plain_t.cw_points, "plain: CW points");
  require(t.ssb_points == plain_t.ssb_points, "plain: SSB points");
  require(t.bonus_points == plain_t.bonus_points, "plain: bonus points");
  require(t.bonus_list == plain_t.bonus_list, "plain: bonus list");
  for (std::size_t i = 0; i < letters.size(); ++i) {
    // The own call may have been added to an empty bucket since.
    if (t.multiplier_buckets[i] != plain_t.multiplier_buckets[i]) {
      require(plain_t.multiplier_buckets[i].empty() &&
                  t.multiplier_buckets[i] == std::string(" ") + letters[i] + ":" + t.own_call,
              "plain: multiplier buckets");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const bool is_qrp = size > 0 && (data[0] & 1) != 0;
  const log_lines as_loaded = split_lines(bytes);
  const bool compare_plain = line_count(as_loaded) <= plain_comparison_limit;
  std::vector<std::string> loaded;
  if (compare_plain) {
    for (std::size_t k = 0; k < line_count(as_loaded); ++k) {
      loaded.emplace_back(line_at(as_loaded, k));
    }
  }

  std::string out;
  evaluation e = evaluate_bytes(bytes, is_qrp, out);
  const tally& t = e.t;
  const log_lines& log = e.log;
  if (!e.blocks_found) {
    require(t.cw_dupes == 0, "no block, no repeat");
    require(out ==
                " V logu nie je ziaden blok CW ani SSB !\n"
                " Pre ukoncenie programu stlac Enter\n ",
            "no block: the message and the prompt to end");
    if (compare_plain) compare_with_plain_rules(loaded, log, t, false);
    return 0;
  }
  const std::string& page = e.page;

  // Counts.
  require(t.cw_points >= 0 && t.ssb_points >= 0, "points are not negative");
  require(t.cw_dupes >= 0 && t.ssb_dupes >= 0, "repeats are not negative");
  require(t.bonus_points >= 0, "bonus points are not negative");
  require(t.bonus_points == 0 || t.cw_points > 0, "a bonus point needs a CW point");
  require(static_cast<std::size_t>(t.multiplier_count) == e.bucket_lines,
          "one bucket line per multiplier");
  std::size_t missing = t.missing_letters.empty() ? 0 : (t.missing_letters.size() + 2) / 3;
  require(t.multiplier_count + missing == 26, "multipliers and missing letters make 26");
  std::string expected_missing;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if (!t.multiplier_buckets[i].empty()) continue;
    if (!expected_missing.empty()) expected_missing += ", ";
    expected_missing += letters[i];
  }
  require(t.missing_letters == expected_missing, "missing letters are the empty buckets");
  require(t.category >= 1 && t.category <= 6, "category 1 to 6");
  require(t.month.size() <= 2 && t.year.size() <= 2, "month and year up to 2 characters");
  require(t.own_call.size() <= 19, "own call up to 19 characters");
  const std::int64_t result =
      (std::int64_t{t.cw_points} + t.ssb_points + t.bonus_points) * t.multiplier_count;
  require(stage_result(t) == result, "result is (points + bonus) x multipliers");

  // The page.
  require(count_of(page, "\n") == 80 && count_of(page, "\r\n") == 80, "the page has 81 lines");
  require(ends_with(page, "</html>"), "the page ends with </html>");
  require(page_value(page, "et_vysl") == std::to_string(result), "the page shows the result");
  require(page_value(page, "pocet_nasobicov") == std::to_string(t.multiplier_count),
          "the page shows the multipliers");
  require(page_value(page, "znacka") == escape_html(t.own_call), "the page shows the own call");

  // The console.
  const std::string console = out;
  require(console.find(" Vysledok: " + std::to_string(result) + "\n") != std::string::npos,
          "the console shows the result");
  require(ends_with(console, " Stlac A ak ano, inak stlac N\n "),
          "the console ends with the prompt");

  if (compare_plain) compare_with_plain_rules(loaded, log, t, true);
  return 0;
}
