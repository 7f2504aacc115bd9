#include "log_details.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <vector>
#include "letter_case.h"

#include "editor_lines.h"
#include "evaluation.h"
#include "evaluation_record.h"
#include "keyed_hash.h"
#include "log_formats.h"
#include "log_notices.h"
#include "multipliers.h"
#include "screens.h"
#include "shown_text.h"
#include "stage_facts.h"

namespace zubrika {

namespace {

// The widest call that counts.
constexpr std::size_t call_width = 17;
constexpr std::size_t mode_width = 4;

// Appends the pieces in turn.
template <typename... Pieces>
void add(std::string& out, const Pieces&... pieces) {
  (out.append(pieces), ...);
}

void add_padded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

// A text from the log, with its controls shown as '?', padded to `width`: as
// shown_text gives it, made in place (a row for each line of a long log).
void add_shown_padded(std::string& out, std::string_view text, std::size_t width) {
  const std::size_t at = out.size();
  out += text;
  show_controls(out, at, false);
  const std::size_t shown = out.size() - at;
  if (shown < width) out.append(width - shown, ' ');
}

void add_right(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

// The log and what its reader and the evaluation noted about each entry.
struct details_source {
  const stage_log& log;
  const stage_listing& listing;
  const evaluation_record& record;
  const tally& t;

  // The text in entry k's call place: the call as the table keeps it (in capitals
  // where the format reads calls so), else as the log writes it.
  std::string_view call_of(std::size_t k) const {
    const std::uint32_t call = log.entries[k].call;
    return call != 0 ? log.calls.text(call) : listing.shown_calls[k];
  }
};

// Why an entry is no contact.
void add_reason(std::string& out, const details_source& d, std::size_t k) {
  switch (d.log.entries[k].reason) {
    case no_contact_reason::empty_line:
      out += "prazdny riadok";
      return;
    case no_contact_reason::no_blank:
      out += "nie je spojenie, bez medzery";
      return;
    case no_contact_reason::blank_column:
      add(out, "nie je spojenie, medzera v stlpci ", editor_line(d.listing.blank_columns[k]),
          " (nie 7-20)");
      return;
    case no_contact_reason::mode_not_counted:
      out += "nie je spojenie, druh sa nepocita";
      return;
    case no_contact_reason::call_not_counted:
      out += "nie je spojenie, znacka nie 4-17 znakov";
      return;
    case no_contact_reason::incomplete:
      out += "nie je spojenie, neuplny riadok";
      return;
    case no_contact_reason::left_out:
      out += "nepocita sa (X-QSO)";
      return;
    case no_contact_reason::none:
      break;
  }
  assert(false && "a listed entry that is no contact has its reason");
}

// The figures and the notices gathered while the rows are written.
struct row_findings {
  std::array<bool, 26> letter_seen{};
  // Bonus points received by each CW point, in entry order.
  std::vector<std::uint32_t> bonus_received;
  std::string small_letter_lines;
};

// The fate of entry `k` and its marks.
void add_fate(std::string& out, const details_source& d, std::size_t k, row_findings& found) {
  const stage_entry& e = d.log.entries[k];
  const entry_facts& facts = d.record.entries[k];
  const std::string_view call = d.call_of(k);
  bool contact = true;
  switch (e.fate) {
    case contact_fate::point:
      out += "bod";
      break;
    case contact_fate::repeat:
      add(out, "opakovanie riadku ", editor_line(d.log.line_of(d.listing.repeat_of[k])));
      break;
    case contact_fate::outside:
      // A contact line the count does not reach: before the CW block where the SSB
      // block comes first, or after the SSB block where the CW block ends later.
      out += "mimo pocitanych riadkov";
      break;
    case contact_fate::no_contact:
      add_reason(out, d, k);
      contact = false;
      break;
  }
  if (facts.filed_letter != '\0') {
    const std::size_t index = letters.find(facts.filed_letter);
    assert(index != std::string_view::npos);
    if (found.letter_seen[index]) {
      add(out, ", k nasobicu ", std::string(1, facts.filed_letter));
    } else {
      found.letter_seen[index] = true;
      add(out, ", nasobic ", std::string(1, facts.filed_letter));
    }
  }
  if (facts.bonus_for != no_entry) {
    add(out, ", pridavny bod k riadku ", editor_line(d.log.line_of(facts.bonus_for)));
    ++found.bonus_received[facts.bonus_for];
  }
  if (e.fate == contact_fate::point && !d.t.own_call.empty() && call == d.t.own_call) {
    out += ", vlastna znacka";
  }
  if (contact && has_small_letter(call)) {
    out += ", male pismena";
    if (!found.small_letter_lines.empty()) found.small_letter_lines += ", ";
    found.small_letter_lines += editor_line(d.log.line_of(k));
  }
}

// The notices in the dialogue's order, in the words of the details.
void add_notices(std::string& out, const details_source& d, const row_findings& found,
                 bool is_qrp) {
  print_dates_notice(out, d.log);
  out += d.listing.notices;
  print_details_log_notices(out, d.log);
  if (!found.small_letter_lines.empty()) {
    add(out, " Pozor: male pismena v znacke (riadky: ", found.small_letter_lines,
        "); male a velke pismena sa lisia.\n");
  }
  print_details_own_call_notice(out, d.log, is_qrp);
}

void add_tally(std::string& out, const details_source& d, const row_findings& found) {
  const tally& t = d.t;
  add(out, " Body CW/SSB: ", std::to_string(t.cw_points), "/", std::to_string(t.ssb_points), "\n");
  add(out, " Opakovania CW/SSB: ", std::to_string(t.cw_dupes), "/", std::to_string(t.ssb_dupes),
      "\n");
  add(out, " Pridavne body: ", std::to_string(t.bonus_points));
  const char* separator = " (";
  for (std::size_t k = 0; k < found.bonus_received.size(); ++k) {
    for (std::uint32_t n = found.bonus_received[k]; n > 0; --n) {
      add(out, separator, shown_text(d.call_of(k)));
      separator = ", ";
    }
  }
  if (t.bonus_points > 0) out += ")";
  out += "\n";

  // The own call's letter counts when it filled a letter no contact had given.
  char own_letter = '\0';
  if (d.record.own_call_filled) own_letter = own_call_letter(t.own_call);
  std::size_t multipliers = 0;
  std::string listed;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const bool own = letters[i] == own_letter;
    if (!found.letter_seen[i] && !own) continue;
    ++multipliers;
    if (!listed.empty()) listed += ", ";
    listed += letters[i];
    if (own) listed += '*';
  }
  add(out, " Nasobice: ", std::to_string(multipliers));
  if (multipliers > 0) {
    add(out, " (", listed, own_letter != '\0' ? "; * vlastna znacka)" : ")");
  }
  out += "\n";
  add(out, " Chybajuce nasobice: ", t.missing_letters, "\n");
  add(out, " Kategoria: ", t.category_text, "\n");
  add(out, " Vysledok: (", std::to_string(t.cw_points), " + ", std::to_string(t.ssb_points), " + ",
      std::to_string(t.bonus_points), ") x ", std::to_string(t.multiplier_count), " = ",
      std::to_string(stage_result(t)), "\n");
}

}  // namespace

log_error render_details(std::string_view bytes, bool is_qrp, std::string& out) {
  stage_log log(run_hash_key());
  stage_listing listing;
  read_stage_log(bytes, log, &listing);
  if (!log.countable) return format_row(log.format).nothing_to_count;
  tally t;
  evaluation_record record;
  evaluate_stage(log, is_qrp, t, &record);
  const details_source d{log, listing, record, t};

  const std::size_t first = listing.first;
  const std::size_t last = listing.last;
  const bool any = first <= last;
  // The rows of a long log run to tens of megabytes: room for rows of a usual
  // length at once, rather than growing the out step by step, copying it each time.
  constexpr std::size_t usual_row = 64;
  out.reserve(out.size() + (any ? last - first + 1 : 0) * usual_row + 2048);
  add(out, " Znacka: ",
      t.own_call.empty() ? std::string(format_row(log.format).own_call_place)
                         : shown_text(t.own_call),
      "   Mesiac a rok: ", shown_text(t.month), "/20", shown_text(t.year), "\n");
  out += listing.heading;
  out += dashed_line;

  const std::size_t number_width =
      std::max<std::size_t>(6, any ? editor_line(log.line_of(last)).size() : 0);
  out += ' ';
  add_right(out, "Riadok", number_width);
  out += ' ';
  add_padded(out, "Druh", mode_width);
  out += ' ';
  add_padded(out, "Znacka", call_width);
  out += " Vyhodnotenie\n";

  row_findings found;
  found.bonus_received.assign(any ? last + 1 : 0, 0);
  for (std::size_t k = first; any && k <= last; ++k) {
    out += ' ';
    add_right(out, editor_line(log.line_of(k)), number_width);
    out += ' ';
    // A point's mode, or a repeat's: the QSO count of that mode holds it; for an
    // export's entry that does not count, its mode word as written.
    const contact_mode mode = log.entries[k].mode;
    if (mode == contact_mode::cw) {
      add_padded(out, "CW", mode_width);
    } else if (mode == contact_mode::ssb) {
      add_padded(out, "SSB", mode_width);
    } else {
      const std::string_view word =
          k < listing.shown_modes.size() ? listing.shown_modes[k] : std::string_view();
      add_shown_padded(out, word.substr(0, mode_width), mode_width);
    }
    out += ' ';
    add_shown_padded(out, d.call_of(k), call_width);
    out += ' ';
    add_fate(out, d, k, found);
    out += '\n';
  }
  out += dashed_line;
  add_notices(out, d, found, is_qrp);
  add_tally(out, d, found);
  return log_error::none;
}

}  // namespace zubrika
