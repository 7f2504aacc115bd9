/*
 * Builds one HTML page of contest results by appending to a string. print_overview_page splits the
 * rows into evaluated and failed ones, sorts the evaluated ones by ranks_before, then cuts the
 * sorted list into runs of equal stage, each written with a chart and ranking tables. The later
 * steps rely on that one sort: stages, categories and ties are found by comparing rows within it.
 * Text from the logs passes through page_text before it enters the markup, while the fixed Slovak
 * texts are already written as markup. The working lists hold pointers into the caller's rows, so
 * no row is copied.
 */
#include "overview_page.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string_view>
#include <unordered_map>

#include "bar_chart.h"
#include "oslink/name_text.h"
#include "page_text.h"
#include "screens.h"

namespace zubrika {

namespace {

// The page's fixed texts are Slovak; their letters beyond ASCII are written as
// numeric character references, as every other character beyond ASCII is.
constexpr std::string_view page_head =
    "<!DOCTYPE html>\n"
    "<html lang=\"sk\">\n"
    "<head>\n"
    "<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<title>V&#253;sledky pretekov TAVU</title>\n"
    "<style>\n"
    "body{font-family:sans-serif;margin:1em;color:#000;background:#fff}\n"
    "table{border-collapse:collapse;margin:0 0 1.2em;font-size:.9em}\n"
    "caption{text-align:left;font-weight:bold;padding:.3em 0}\n"
    "th,td{border:1px solid #999;padding:.15em .3em;text-align:left;vertical-align:top}\n"
    "th{background:#eee}\n"
    ".n{text-align:right}\n"
    "td.n{white-space:nowrap}\n"
    ".t{overflow-wrap:anywhere;min-width:5em}\n"
    ".twice{font-weight:bold;color:#a00}\n"
    "svg{display:block;max-width:100%;height:auto;margin:.5em 0 1em}\n"
    "@page{size:A4;margin:12mm}\n"
    "@media print{body{margin:0;font-size:9pt}h2,h3,caption{break-after:avoid}"
    "svg{break-inside:avoid}}\n"
    "</style>\n"
    "</head>\n"
    "<body>\n"
    "<h1>V&#253;sledky pretekov TAVU</h1>\n";

constexpr std::string_view no_call = "(bez zna&#269;ky)";

// The order of the page's ranking: by stage (a stage by year, then month; the rows
// without one after), then category, then result, highest first, then call, then
// file name, each byte for byte.
bool ranks_before(const overview_row& a, const overview_row& b) {
  const log_result& x = a.result;
  const log_result& y = b.result;
  // Asked both ways round: when neither stage comes before the other, the rows are level here and
  // the next key decides.
  if (stage_before(x, y)) return true;
  if (stage_before(y, x)) return false;
  // Stage and category come before the result, so that each stage and, within it, each category
  // form one unbroken run; add_stage_section opens a table wherever the category changes, and a
  // broken run would give a category two tables.
  if (x.category != y.category) return x.category < y.category;
  if (x.result != y.result) return x.result > y.result;
  if (x.own_call != y.own_call) return x.own_call < y.own_call;
  // The file name settles what is still level: std::sort is not stable, and without this key tied
  // rows could come out in any order.
  return a.file < b.file;
}

bool same_stage(const log_result& x, const log_result& y) {
  return !stage_before(x, y) && !stage_before(y, x);
}

std::string stage_heading(const log_result& r) {
  return r.has_stage ? "Etapa " + page_text(r.stage) : "Logy bez platnej etapy (mesiac a rok)";
}

// Either branch gives text ready for the markup: the fixed one is written that way, a log's call
// goes through page_text.
std::string call_text(const log_result& r) {
  return r.own_call.empty() ? std::string(no_call) : page_text(r.own_call);
}

std::string pair_text(std::int64_t cw, std::int64_t ssb) {
  return std::to_string(cw) + "/" + std::to_string(ssb);
}

// Inserts the text as it stands, so callers must pass finished markup; add_ranking_row relies on
// this for its strong element.
void add_cell(std::string& out, std::string_view css_class, std::string_view text) {
  out.append("<td class=\"").append(css_class).append("\">").append(text).append("</td>");
}

void add_number_cell(std::string& out, std::string_view text) { add_cell(out, "n", text); }

void add_ranking_head(std::string& out, std::string_view caption) {
  out.append("<table class=\"ranking\">\n<caption>").append(caption).append("</caption>\n");
  out +=
      "<thead><tr><th class=\"n\">Poradie</th><th>Zna&#269;ka</th><th>S&#250;bor</th>"
      "<th class=\"n\">QSO CW/SSB</th><th class=\"n\">Body CW/SSB</th>"
      "<th class=\"n\">Pr&#237;davn&#233; body</th><th class=\"n\">N&#225;sobi&#269;e</th>"
      "<th class=\"n\">V&#253;sledok</th></tr></thead>\n<tbody>\n";
}

// One row of a ranking; `logs_of_call`: how many logs its call has in the stage.
void add_ranking_row(std::string& out, std::size_t place, const overview_row& row,
                     std::size_t logs_of_call) {
  const log_result& r = row.result;
  out += "<tr>";
  add_number_cell(out, std::to_string(place) + ".");
  std::string call = call_text(r);
  // A call is marked from two logs in the stage on; count_of gives 1 for a missing call, so that
  // one is never marked.
  if (logs_of_call >= 2) {
    call.append(" <strong class=\"twice\">(logov: ")
        .append(std::to_string(logs_of_call))
        .append(")</strong>");
  }
  add_cell(out, "t", call);
  // Converted to UTF-8 first, the charset the page declares, as the name's bytes may be in another
  // code page on Windows.
  add_cell(out, "t", page_text(oslink::file_name_utf8(row.file)));
  add_number_cell(out, pair_text(r.qso_cw, r.qso_ssb));
  add_number_cell(out, pair_text(r.points_cw, r.points_ssb));
  add_number_cell(out, std::to_string(r.bonus));
  add_number_cell(out, std::to_string(r.multipliers));
  add_number_cell(out, std::to_string(r.result));
  out += "</tr>\n";
}

// The categories that `rows` hold, in category order, for a chart's legend.
std::vector<legend_entry> legend_of(const std::vector<const overview_row*>& rows) {
  // Indexed by the category itself, so slot 0 stays unused and a category outside 1 to 6 would
  // miss the arrays or the legend loop.
  bool seen[7] = {};
  std::string texts[7];
  for (const overview_row* row : rows) {
    // REQUIRES: evaluated rows, whose categories are 1 to 6
    assert(row->result.category >= 1 && row->result.category <= 6);
    seen[row->result.category] = true;
    texts[row->result.category] = row->result.category_text;
  }
  std::vector<legend_entry> legend;
  for (int c = 1; c <= 6; ++c) {
    if (seen[c]) legend.push_back({c, page_text(texts[c])});
  }
  return legend;
}

// One stage's section: its chart, then a ranking per category. `rows`: the stage's
// rows in ranking order.
void add_stage_section(std::string& out, const std::vector<const overview_row*>& rows) {
  // The rows must not be empty: the heading comes from the first one, and the closing tags at the
  // end assume an open table.
  const std::string heading = stage_heading(rows.front()->result);
  out.append("<section class=\"stage\">\n<h2>").append(heading).append("</h2>\n");
  out +=
      "<p>Poradie v ka&#382;dej kateg&#243;rii pod&#318;a v&#253;sledku; rovnak&#253; "
      "v&#253;sledok, rovnak&#233; miesto. Zna&#269;ka s viacer&#253;mi logmi v etape "
      "m&#225; pri ka&#382;dom po&#269;et svojich logov.</p>\n";

  // The calls with more than one log in the stage: one count each, by hash.
  std::unordered_map<std::string_view, std::size_t> logs_of_call;
  logs_of_call.reserve(rows.size());
  for (const overview_row* row : rows) {
    // The keys are views of the calls held by the rows, not copies. Logs without a call are left
    // out, or unrelated ones would count as one station's.
    if (!row->result.own_call.empty()) ++logs_of_call[row->result.own_call];
  }
  const auto count_of = [&](const overview_row& row) -> std::size_t {
    return row.result.own_call.empty() ? 1 : logs_of_call[row.result.own_call];
  };

  std::vector<chart_group> groups;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const log_result& r = rows[i]->result;
    // The test for i == 0 comes first, since the first row has none before it to compare with.
    // Categories 1, 1, 3 give two groups, of two bars and one.
    if (i == 0 || r.category != rows[i - 1]->result.category) {
      groups.push_back({page_text(r.category_text), {}});
    }
    groups.back().bars.push_back({call_text(r), r.result, r.category});
  }
  add_bar_chart(out, "V&#253;sledky: " + heading, groups, legend_of(rows));

  // Results 50, 40, 40, 30 in one category take the places 1, 2, 2, 4: the third row keeps place
  // 2, and the fourth, 3 rows after category_start, gets 1 + 3.
  std::size_t place = 0;
  std::size_t category_start = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const overview_row& row = *rows[i];
    const bool first_of_category = i == 0 || row.result.category != rows[i - 1]->result.category;
    if (first_of_category) {
      if (i > 0) out += "</tbody>\n</table>\n";
      add_ranking_head(out, "Kateg&#243;ria " + page_text(row.result.category_text));
      category_start = i;
      place = 1;
    } else if (row.result.result != rows[i - 1]->result.result) {
      // Ties share a place; the next result takes the place after all of them.
      place = 1 + (i - category_start);
    }
    add_ranking_row(out, place, row, count_of(row));
  }
  out += "</tbody>\n</table>\n</section>\n";
}

// A participant's season: every evaluated log has the same own call.
bool one_participant(const std::vector<const overview_row*>& evaluated) {
  // Logs that all lack a call may come from different stations, so they make no season. The empty
  // test also guards the front() calls here and in add_season_section.
  if (evaluated.empty() || evaluated.front()->result.own_call.empty()) return false;
  for (const overview_row* row : evaluated) {
    if (row->result.own_call != evaluated.front()->result.own_call) return false;
  }
  return true;
}

void add_season_section(std::string& out, const std::vector<const overview_row*>& evaluated) {
  // REQUIRES: `evaluated` in ranking order
  assert(std::is_sorted(
      evaluated.begin(), evaluated.end(),
      [](const overview_row* a, const overview_row* b) { return ranks_before(*a, *b); }));
  const std::string call = page_text(evaluated.front()->result.own_call);
  out.append("<section class=\"season\">\n<h2>Sez&#243;na stanice ").append(call).append("</h2>\n");
  // One group for the whole season, not one per category; each bar still carries its own category,
  // which the legend lists.
  std::vector<chart_group> groups(1);
  // In stage order: `evaluated` is ranked by stage first.
  for (const overview_row* row : evaluated) {
    const log_result& r = row->result;
    groups[0].bars.push_back(
        {r.has_stage ? page_text(r.stage) : std::string("bez etapy"), r.result, r.category});
  }
  add_bar_chart(out, "V&#253;sledok etapy po etape: " + call, groups, legend_of(evaluated));
  out += "</section>\n";
}

void add_failed_section(std::string& out, const std::vector<const overview_row*>& failed) {
  out +=
      "<section class=\"failed\">\n<h2>Logy, ktor&#233; sa nedali vyhodnoti&#357;</h2>\n"
      "<table class=\"failed\">\n<thead><tr><th>S&#250;bor</th><th>D&#244;vod</th></tr>"
      "</thead>\n<tbody>\n";
  for (const overview_row* row : failed) {
    out += "<tr>";
    add_cell(out, "t", page_text(oslink::file_name_utf8(row->file)));
    add_cell(out, "r", page_text(reason_text(row->result.error)));
    out += "</tr>\n";
  }
  out += "</tbody>\n</table>\n</section>\n";
}

}  // namespace

// Appends to the string and keeps what it already holds. The rows may come in any order; with none
// evaluated the page has just its head, the counts and the failed logs, if there are some.
void print_overview_page(std::string& out, const std::vector<overview_row>& rows, bool run_qrp,
                         bool follows_logs) {
  std::vector<const overview_row*> evaluated;
  std::vector<const overview_row*> failed;
  for (const overview_row& row : rows) {
    (row.result.error == log_error::none ? evaluated : failed).push_back(&row);
  }
  std::sort(evaluated.begin(), evaluated.end(),
            [](const overview_row* a, const overview_row* b) { return ranks_before(*a, *b); });

  out += page_head;
  out += "<p>V&#253;kon: ";
  if (follows_logs) {
    out.append("pod&#318;a logov (ka&#382;d&#253; log v triede, ktor&#250; uv&#225;dza; log bez ")
        .append("nej: ")
        .append(power_text(run_qrp))
        .append(")");
  } else {
    out.append(power_text(run_qrp));
  }
  // The first count includes the failed logs: five rows with two failures read 5 and 3.
  out.append("</p>\n<p>Logov: ")
      .append(std::to_string(rows.size()))
      .append(", vyhodnoten&#253;ch: ")
      .append(std::to_string(evaluated.size()))
      .append("</p>\n");

  if (one_participant(evaluated)) add_season_section(out, evaluated);
  std::size_t first = 0;
  while (first < evaluated.size()) {
    // Starts one past the first row, so a section has at least one row and the outer loop
    // advances. Five rows with stages A, A, B, B, B give the ranges 0 to 2 and 2 to 5, end
    // excluded.
    std::size_t end = first + 1;
    while (end < evaluated.size() && same_stage(evaluated[end]->result, evaluated[first]->result)) {
      ++end;
    }
    add_stage_section(out, {evaluated.begin() + static_cast<std::ptrdiff_t>(first),
                            evaluated.begin() + static_cast<std::ptrdiff_t>(end)});
    first = end;
  }
  if (!failed.empty()) add_failed_section(out, failed);
  out += "</body>\n</html>\n";
}

}  // namespace zubrika
