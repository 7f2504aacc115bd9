#include "log_notices.h"

#include <algorithm>
#include "letter_case.h"

#include "editor_lines.h"
#include "shown_text.h"

namespace zubrika {

namespace {

// The dialogue's notices are single lines of a console 80 columns wide: the margin
// and at most this many characters.
constexpr std::size_t dialogue_width = 79;
// A dialogue's notice names at most this many lines; --details names them all.
constexpr std::size_t dialogue_lines = 5;

// " Pozor: " + text + " (riadky 3, 8, 12)" + end: in the dialogue as many of the first
// five lines as the line's width holds, then ", ..."; in the details (`all`) every line,
// as "(riadky: 3, 8, 12)".
void add_lines_notice(std::string& out, std::string_view text,
                      const std::vector<std::size_t>& lines, std::string_view end, bool all) {
  if (lines.empty()) return;
  std::string line = " Pozor: " + std::string(text) + " (";
  line += all ? "riadky: " : lines.size() == 1 ? "riadok " : "riadky ";
  // Room for the closing ", ...", ")" and the end.
  const std::size_t room = 1 + dialogue_width - end.size() - 1 - 5;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string number = (i == 0 ? "" : ", ") + editor_line(lines[i]);
    if (!all && (i == dialogue_lines || line.size() + number.size() > room)) {
      line += ", ...";
      break;
    }
    line += number;
  }
  out += line + ")" + std::string(end) + "\n";
}

// The lines whose call counted, as a point or a repeat, and holds a small letter. Each
// different call is looked at once, and the entries only when one has one: the calls
// of a long log are far fewer than its lines.
std::vector<std::size_t> small_letter_lines(const stage_log& log) {
  std::vector<std::size_t> lines;
  // Other formats' readers write every call in capitals.
  if (log.format != log_format::sd) return lines;
  std::vector<bool> small(log.calls.size() + 1, false);
  bool any = false;
  for (std::uint32_t n = 1; n <= log.calls.size(); ++n) {
    small[n] = has_small_letter(log.calls.text(n));
    any = any || small[n];
  }
  if (!any) return lines;
  for (std::size_t k = 0; k < log.entries.size(); ++k) {
    const stage_entry& e = log.entries[k];
    if (e.fate != contact_fate::point && e.fate != contact_fate::repeat) continue;
    if (small[e.call]) lines.push_back(log.line_of(k));
  }
  return lines;
}

// `name` cut to `width` characters, with "~" at its end when cut.
std::string cut_to(std::string_view name, std::size_t width) {
  if (name.size() <= width) return std::string(name);
  return std::string(name.substr(0, width - 1)) + "~";
}

// The notices both the dialogue and --details give in the same words: the power
// class, the contest, the cut export.
void add_log_facts(std::string& out, const stage_log& log, bool is_qrp) {
  const log_warnings& w = log.warnings;
  if (w.power == stated_power::qrp && !is_qrp) {
    out += " Pozor: log uvadza vykon QRP, vyhodnocuje sa ako QRO.\n";
  } else if (w.power == stated_power::other && is_qrp) {
    out += " Pozor: log uvadza iny vykon ako QRP, vyhodnocuje sa ako QRP.\n";
  }
  if (!w.other_contest.empty()) {
    out += " Pozor: log je z ineho preteku (" + shown_text(cut_to(w.other_contest, 40)) + ").\n";
  }
  if (w.cut) {
    out += log.format == log_format::adif
               ? " Pozor: export je neuplny, za poslednym <EOR> su este polia.\n"
               : " Pozor: export je neuplny, chyba v nom END-OF-LOG:.\n";
  }
}

}  // namespace

void print_dates_notice(std::string& out, const stage_log& log) {
  // A stage's contacts are made on one day: a log of several days was probably
  // exported whole, with other contests' contacts in it.
  if (log.earliest_date == log.latest_date) return;
  out += " Pozor: spojenia v logu su z viacerych dni (" + shown_text(log.earliest_date) + " az " +
         shown_text(log.latest_date) + ") !\n";
}

bool print_log_notices(std::string& out, const stage_log& log, bool is_qrp) {
  const std::size_t at = out.size();
  print_dates_notice(out, log);
  const log_warnings& w = log.warnings;
  if (w.overlap_first <= w.overlap_last) {
    out += " Pozor: bloky CW a SSB sa prekryvaju (";
    out += w.overlap_first == w.overlap_last ? "riadok " : "riadky ";
    out += editor_range(w.overlap_first, w.overlap_last) + ").\n";
  }
  if (w.ssb_before_cw)
    out += " Pozor: blok SSB zacina pred blokom CW; riadky pred CW sa nepocitaju.\n";
  if (w.cw_after_ssb) out += " Pozor: blok CW konci za blokom SSB; riadky za SSB sa nepocitaju.\n";
  add_lines_notice(out, "spojenia mimo pocitanych riadkov", w.outside_lines, "", false);
  add_lines_notice(out, "druh nesedi s kodom 05/15", w.other_mode_lines, "", false);
  add_lines_notice(out, "male pismena v znacke", small_letter_lines(log), "", false);
  if (log.own_call.empty()) out += " Pozor: v logu chyba vlastna znacka; doplnte ju na stranke.\n";
  add_log_facts(out, log, is_qrp);
  return out.size() != at;
}

void print_details_hint(std::string& out, bool power_from_argument, bool is_qrp,
                        std::string_view log_path) {
  out += " Podrobne vyhodnotenie: zubrika --details";
  if (power_from_argument) out += is_qrp ? " QRP" : " QRO";
  out += ' ';
  const std::string name = shown_text(log_path);
  if (name.find(' ') != std::string::npos) {
    out += '"' + name + '"';
  } else {
    out += name;
  }
  out += '\n';
}

void print_details_log_notices(std::string& out, const stage_log& log) {
  const log_warnings& w = log.warnings;
  add_lines_notice(out, "spojenia mimo pocitanych riadkov", w.outside_lines,
                   "; ich body sa nepocitaju.", true);
  add_lines_notice(out, "spojenia pocitane v inom druhu, ako hovori ich kod 05/15",
                   w.other_mode_lines, ".", true);
}

void print_details_own_call_notice(std::string& out, const stage_log& log, bool is_qrp) {
  if (log.own_call.empty()) {
    out += " Pozor: v logu chyba vlastna znacka; na stranke hlasenia ju doplnte pred odoslanim.\n";
  }
  add_log_facts(out, log, is_qrp);
}

}  // namespace zubrika
