#include "log_details.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

#include "evaluation.h"
#include "evaluation_record.h"
#include "multipliers.h"
#include "screens.h"
#include "shown_text.h"
#include "stage_facts.h"

namespace zubrika {

namespace {

// The widest call of a contact line: its first blank stands at column 19 at most.
constexpr std::size_t call_width = 17;
constexpr std::size_t mode_width = 4;

// Appends the pieces in turn.
template <typename... Pieces>
void add(std::string& out, const Pieces&... pieces) {
  (out.append(pieces), ...);
}

// Line index `k` as an editor numbers it.
std::string editor_line(std::size_t k) { return std::to_string(k + 1); }

void add_padded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

// A text from the log, with its control bytes shown as '?', padded to `width`: as
// shown_text gives it, made in place (a row for each line of a long log).
void add_shown_padded(std::string& out, std::string_view text, std::size_t width) {
  const std::size_t at = out.size();
  add_padded(out, text, width);
  for (std::size_t i = at; i < at + text.size(); ++i) {
    if (is_control_byte(out[i])) out[i] = '?';
  }
}

void add_right(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

// What stands in a line's call columns: column 2 up to the first blank at or after
// it, or to the line's end. On a contact line, its call.
std::string_view call_columns(std::string_view line) {
  if (line.size() <= 2) return {};
  return line.substr(2, line.find(' ', 2) - 2);
}

bool has_small_letter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Lines `first` to `last` as an editor numbers them: "3-10", or "3" for one line.
std::string editor_range(std::size_t first, std::size_t last) {
  assert(first <= last);
  if (first == last) return editor_line(first);
  return editor_line(first) + "-" + editor_line(last);
}

void add_block(std::string& out, std::string_view name, std::size_t first, std::size_t last) {
  add(out, "Blok ", name, ": ");
  if (first == 0) {
    out += "ziaden";
  } else {
    add(out, first == last ? "riadok " : "riadky ", editor_range(first, last));
  }
}

// The figures and the notices gathered while the rows are written.
struct row_findings {
  std::array<bool, 26> letter_seen{};
  // Bonus points received by each CW contact line, in line order.
  std::vector<std::uint32_t> bonus_received;
  std::string small_letter_lines;
};

// The fate of line `k` and its marks.
void add_fate(std::string& out, const log_lines& log, const evaluation_record& record,
              const tally& t, std::size_t k, row_findings& found) {
  const std::string_view line = line_at(log, k);
  const line_facts& facts = record.lines[k];
  const bool counted = facts.mode != counted_mode::none;
  const std::size_t blank = space_column(line);
  bool contact = false;
  if (counted) {
    out += "bod";
    contact = true;
  } else if (facts.repeat_of != 0) {
    add(out, "opakovanie riadku ", editor_line(facts.repeat_of));
    contact = true;
  } else if (line.empty()) {
    out += "prazdny riadok";
  } else if (blank == no_space) {
    out += "nie je spojenie, bez medzery";
  } else if (!is_qso_space_column(blank)) {
    add(out, "nie je spojenie, medzera v stlpci ", editor_line(blank), " (nie 7-20)");
  } else {
    // A contact line the count does not reach: before the CW block where the SSB
    // block comes first, or after the SSB block where the CW block ends later.
    out += "mimo pocitanych riadkov";
    contact = true;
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
  if (facts.bonus_for != 0) {
    add(out, ", pridavny bod k riadku ", editor_line(facts.bonus_for));
    ++found.bonus_received[facts.bonus_for];
  }
  if (counted && !t.own_call.empty() && call_columns(line) == t.own_call) {
    out += ", vlastna znacka";
  }
  if (contact && has_small_letter(call_columns(line))) {
    out += ", male pismena";
    if (!found.small_letter_lines.empty()) found.small_letter_lines += ", ";
    found.small_letter_lines += editor_line(k);
  }
}

void add_notices(std::string& out, const block_bounds& blocks, const row_findings& found) {
  if (blocks.cw_first != 0 && blocks.ssb_first != 0) {
    const std::size_t overlap_first = std::max(blocks.cw_first, blocks.ssb_first);
    const std::size_t overlap_last = std::min(blocks.cw_last, blocks.ssb_last);
    if (overlap_first <= overlap_last) {
      add(out, " Pozor: bloky CW a SSB sa prekryvaju (",
          overlap_first == overlap_last ? "riadok " : "riadky ",
          editor_range(overlap_first, overlap_last), "), tam plati CW.\n");
    }
    if (blocks.ssb_first < blocks.cw_first) {
      out +=
          " Pozor: blok SSB zacina pred blokom CW; pocitaju sa len riadky od zaciatku CW\n"
          " po koniec SSB.\n";
    }
    if (blocks.cw_last > blocks.ssb_last) {
      out += " Pozor: blok CW konci za blokom SSB; riadky za koncom SSB sa nepocitaju.\n";
    }
  }
  if (!found.small_letter_lines.empty()) {
    add(out, " Pozor: male pismena v znacke (riadky: ", found.small_letter_lines,
        "); male a velke pismena sa lisia.\n");
  }
}

void add_tally(std::string& out, const log_lines& log, const evaluation_record& record,
               const tally& t, const row_findings& found) {
  add(out, " Body CW/SSB: ", std::to_string(t.cw_points), "/", std::to_string(t.ssb_points), "\n");
  add(out, " Opakovania CW/SSB: ", std::to_string(t.cw_dupes), "/", std::to_string(t.ssb_dupes),
      "\n");
  add(out, " Pridavne body: ", std::to_string(t.bonus_points));
  const char* separator = " (";
  for (std::size_t q = 0; q < found.bonus_received.size(); ++q) {
    for (std::uint32_t n = found.bonus_received[q]; n > 0; --n) {
      add(out, separator, shown_text(call_columns(line_at(log, q))));
      separator = ", ";
    }
  }
  if (t.bonus_points > 0) out += ")";
  out += "\n";

  // The own call's letter counts when it filled a letter no contact had given.
  char own_letter = '\0';
  if (record.own_call_filled) own_letter = own_call_letter(t.own_call);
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

bool render_details(log_lines& log, bool is_qrp, std::string& out) {
  tally t;
  evaluation_record record;
  if (!evaluate_log(log, is_qrp, t, &record)) return false;
  const block_bounds& blocks = record.blocks;

  // Every line from the first marker line of either block to the last of either.
  const std::size_t first = blocks.cw_first == 0    ? blocks.ssb_first
                            : blocks.ssb_first == 0 ? blocks.cw_first
                                                    : std::min(blocks.cw_first, blocks.ssb_first);
  const std::size_t last = std::max(blocks.cw_last, blocks.ssb_last);
  // The rows of a long log run to tens of megabytes: room for rows of a usual
  // length at once, rather than growing the out step by step, copying it each time.
  constexpr std::size_t usual_row = 64;
  out.reserve(out.size() + (last - first + 1) * usual_row + 2048);
  add(out, " Znacka: ", t.own_call.empty() ? "chyba v 2. riadku logu" : shown_text(t.own_call),
      "   Mesiac a rok: ", shown_text(t.month), "/20", shown_text(t.year), "\n ");
  add_block(out, "CW", blocks.cw_first, blocks.cw_last);
  out += "   ";
  add_block(out, "SSB", blocks.ssb_first, blocks.ssb_last);
  out += "\n Pocitane riadky: ";
  if (record.counted_first > record.counted_last) {
    out += "ziadne\n";
  } else {
    out += editor_range(record.counted_first, record.counted_last);
    if (record.cw_last < record.counted_first) {
      out += " (vsetky SSB)\n";
    } else if (record.cw_last >= record.counted_last) {
      out += " (vsetky CW)\n";
    } else {
      add(out, " (CW po riadok ", editor_line(record.cw_last), ", dalej SSB)\n");
    }
  }
  out += dashed_line;

  const std::size_t number_width = std::max<std::size_t>(6, editor_line(last).size());
  out += ' ';
  add_right(out, "Riadok", number_width);
  out += ' ';
  add_padded(out, "Druh", mode_width);
  out += ' ';
  add_padded(out, "Znacka", call_width);
  out += " Vyhodnotenie\n";

  row_findings found;
  found.bonus_received.assign(last + 1, 0);
  for (std::size_t k = first; k <= last; ++k) {
    out += ' ';
    add_right(out, editor_line(k), number_width);
    out += ' ';
    // A counted line's mode, or a repeat's: the QSO count of that mode holds it.
    const line_facts& facts = record.lines[k];
    const counted_mode mode = facts.repeat_of != 0 ? facts.repeat_in : facts.mode;
    add_padded(out,
               mode == counted_mode::cw    ? "CW"
               : mode == counted_mode::ssb ? "SSB"
                                           : "",
               mode_width);
    out += ' ';
    add_shown_padded(out, call_columns(line_at(log, k)), call_width);
    out += ' ';
    add_fate(out, log, record, t, k, found);
    out += '\n';
  }
  out += dashed_line;
  add_notices(out, blocks, found);
  add_tally(out, log, record, t, found);
  return true;
}

}  // namespace zubrika
