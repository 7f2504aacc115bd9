#include "sd_log.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>
#include <vector>

#include "editor_lines.h"
#include "file_lines.h"

namespace zubrika {

namespace {

// What the one pass over the lines notes of a line's markers.
constexpr std::uint8_t cw_mark = 1;        // the CW marker starts at column 0 to 4
constexpr std::uint8_t ssb_mark = 2;       // the SSB marker starts at column 0 to 4
constexpr std::uint8_t late_ssb_mark = 4;  // ... at column 3 or 4: a repeat keeps it

// A repeat reads as if its columns 0 to 2 were blanks: a marker starting there is gone
// for the SSB scan, which runs after the CW repeats are marked.
constexpr std::size_t repeat_blank_columns = 3;

bool starts_up_to_4(std::string_view head, std::string_view marker, std::size_t from) {
  const std::size_t at = head.find(marker, from);
  return at != std::string_view::npos && at <= 4;
}

std::uint8_t marks_of(std::string_view line) {
  // Only a start at column 0 to 4 counts, so the line's first columns suffice; every
  // marker holds an "O" at its third place, which most lines lack there.
  const std::string_view head = line.substr(0, 4 + cw_marker.size());
  if (head.find('O', 2) == std::string_view::npos) return 0;
  std::uint8_t marks = 0;
  if (starts_up_to_4(head, cw_marker, 0)) marks |= cw_mark;
  if (starts_up_to_4(head, ssb_marker, 0)) marks |= ssb_mark;
  if (starts_up_to_4(head, ssb_marker, repeat_blank_columns)) marks |= late_ssb_mark;
  return marks;
}

no_contact_reason shape_of(std::string_view line, std::size_t blank) {
  if (line.empty()) return no_contact_reason::empty_line;
  if (blank == no_space) return no_contact_reason::no_blank;
  if (!is_qso_space_column(blank)) return no_contact_reason::blank_column;
  return no_contact_reason::none;
}

// A contact line: its first blank stands at column 6 to 19.
bool is_contact_shaped(const stage_entry& e) { return e.reason == no_contact_reason::none; }

// The lines' notes beside their entries, and what the pass keeps for the rules after.
struct line_notes {
  large_vector<std::uint8_t> marks;
  block_bounds found;  // the CW block, and where SSB markers stand before any repeat
  std::string_view last_cw_line;
  std::string_view last_ssb_line;
};

// The one pass over the bytes: each line's end, first blank, word and markers, the
// word numbered in the table as the pass goes (word_table::add_each looks a few lines
// ahead to fetch their slots early).
void note_lines(std::string_view bytes, stage_log& log, line_notes& notes, stage_listing* listing) {
  const std::size_t lines = count_lines(bytes);
  log.entries.resize(lines);
  notes.marks.resize(lines, 0);
  if (listing != nullptr) {
    listing->shown_calls.resize(lines);
    listing->repeat_of.resize(lines, 0);
    listing->blank_columns.resize(lines, 0);
  }
  // Room for as many different words as there can be: a line holds a word only with
  // five bytes at least (two columns, a character, the blank, the line end), so a
  // log of short or empty lines reserves far less than one word a line.
  log.calls.expect(std::min(lines, bytes.size() / 5 + 1));
  const char* const b = bytes.data();
  const std::size_t n = bytes.size();
  std::size_t begin = 0;
  log.calls.add_each(
      lines,
      [&](std::size_t k) {
        const void* lf = std::memchr(b + begin, '\n', n - begin);
        const std::size_t next =
            (lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - b) : n) + 1;
        const std::string_view line = line_between(b, begin, next);
        begin = next;
        // One look for the first blank serves both rules: from column 2 on it also
        // ends the word; before column 2 the word's blank is looked for again.
        const std::size_t blank = space_column(line);
        log.entries[k].reason = shape_of(line, blank);
        const std::uint8_t marks = k == 0 ? 0 : marks_of(line);
        notes.marks[k] = marks;
        if ((marks & cw_mark) != 0) {
          if (notes.found.cw_first == 0) notes.found.cw_first = k;
          notes.found.cw_last = k;
          notes.last_cw_line = line;
        }
        if ((marks & ssb_mark) != 0) notes.last_ssb_line = line;
        if (k == 1 && !line.empty() && line[0] == 'O' && blank != no_space && blank <= 19) {
          log.own_call = std::string(line.substr(0, blank));
        }
        if (listing != nullptr) {
          listing->shown_calls[k] = call_columns(line);
          listing->blank_columns[k] = blank;
        }
        return blank == no_space ? std::string_view()
               : blank >= 2      ? line.substr(2, blank - 2)
                                 : word_of(line);
      },
      [&](std::size_t k, std::uint32_t number) { log.entries[k].call = number; });
}

// The SSB marker lines, found after the CW repeats are marked.
void scan_ssb_block(const stage_log& log, const line_notes& notes, block_bounds& blocks) {
  for (std::size_t k = 1; k < log.entries.size(); ++k) {
    const std::uint8_t wanted =
        log.entries[k].fate == contact_fate::repeat ? late_ssb_mark : ssb_mark;
    if ((notes.marks[k] & wanted) == 0) continue;
    if (blocks.ssb_first == 0) blocks.ssb_first = k;
    blocks.ssb_last = k;
  }
}

// Marks every line of first..last whose word repeats that of an earlier contact line
// of the range a repeat of `mode`; returns how many were. A line marked before is
// compared with nothing. Made twice by the compiler, with and without a listing: the
// run's own pass has no test for a listing on its path (measured on the bench log).
template <bool listed>
void mark_repeats(stage_log& log, std::size_t first, std::size_t last, contact_mode mode,
                  [[maybe_unused]] stage_listing* listing) {
  if (first == 0 && last == 0) return;
  // The words of the contact lines kept so far. A line is a repeat exactly when its
  // word is among them; a contact line that is no repeat is kept.
  std::vector<bool> kept(log.calls.size() + 1, false);
  // With a listing: the line at which each word was kept.
  large_vector<std::size_t> kept_at;
  if constexpr (listed) kept_at.resize(log.calls.size() + 1, 0);
  for (std::size_t k = first; k <= last && k < log.entries.size(); ++k) {
    stage_entry& e = log.entries[k];
    if (e.call == 0 || e.fate == contact_fate::repeat) continue;
    if (kept[e.call]) {
      // Even a line that is no contact line repeats a kept call when its columns
      // from 2 on hold that call and a blank.
      e.fate = contact_fate::repeat;
      e.mode = mode;
      if constexpr (listed) listing->repeat_of[k] = kept_at[e.call];
    } else if (is_contact_shaped(e)) {
      kept[e.call] = true;
      if constexpr (listed) kept_at[e.call] = k;
    }
  }
}

void mark_repeats_of(stage_log& log, std::size_t first, std::size_t last, contact_mode mode,
                     stage_listing* listing) {
  if (listing != nullptr) {
    mark_repeats<true>(log, first, last, mode, listing);
  } else {
    mark_repeats<false>(log, first, last, mode, nullptr);
  }
}

// The lines the count goes through: the CW block's and the SSB block's, with any line
// between them counted as SSB; a missing block is as long as nothing.
struct counted_range {
  std::size_t first;
  std::size_t last;
};
counted_range counted_lines(const block_bounds& blocks) {
  return {blocks.cw_first != 0 ? blocks.cw_first : blocks.ssb_first,
          blocks.ssb_last != 0 ? blocks.ssb_last : blocks.cw_last};
}

// Points, their modes, and the lines a CW point's bonus is searched among.
void settle_fates(stage_log& log, const block_bounds& blocks) {
  const counted_range counted = counted_lines(blocks);
  const std::size_t lines = log.entries.size();
  for (std::size_t k = counted.first; k <= counted.last && k < lines; ++k) {
    stage_entry& e = log.entries[k];
    if (e.fate == contact_fate::repeat || !is_contact_shaped(e)) continue;
    e.fate = contact_fate::point;
    e.mode = k > blocks.cw_last ? contact_mode::ssb : contact_mode::cw;
  }
  // The contact lines of the blocks that the count does not reach: before the CW
  // block where the SSB block comes first, after the SSB block where CW ends later.
  const std::size_t listed_first = std::min(blocks.cw_first != 0 ? blocks.cw_first : lines,
                                            blocks.ssb_first != 0 ? blocks.ssb_first : lines);
  const std::size_t listed_last = std::max(blocks.cw_last, blocks.ssb_last);
  auto mark_outside = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k <= to && k < lines; ++k) {
      stage_entry& e = log.entries[k];
      if (e.fate == contact_fate::no_contact && is_contact_shaped(e)) {
        e.fate = contact_fate::outside;
      }
    }
  };
  if (counted.first > counted.last) {
    mark_outside(listed_first, listed_last);
  } else {
    if (counted.first > listed_first) mark_outside(listed_first, counted.first - 1);
    mark_outside(counted.last + 1, listed_last);
  }
  // A CW contact earns bonus points only when there is an SSB block to search: one
  // for every line of the search range that holds its call and is no repeat, contact
  // line or not (so a CW line in an overlap can earn one from itself).
  if (blocks.ssb_first == 0) return;
  for (std::size_t k = blocks.ssb_first; k <= counted.last && k < lines; ++k) {
    stage_entry& e = log.entries[k];
    if (e.fate != contact_fate::repeat && e.call != 0) e.bonus_partner = true;
  }
}

void add_block(std::string& out, std::string_view name, std::size_t first, std::size_t last) {
  out += "Blok ";
  out += name;
  out += ": ";
  if (first == 0) {
    out += "ziaden";
  } else {
    out += first == last ? "riadok " : "riadky ";
    out += editor_range(first, last);
  }
}

// The blocks and the counted range above the listing, and the notices on how the
// blocks lie.
void describe_blocks(const block_bounds& blocks, stage_listing& listing) {
  const std::size_t lines = listing.shown_calls.size();
  listing.first = std::min(blocks.cw_first != 0 ? blocks.cw_first : lines,
                           blocks.ssb_first != 0 ? blocks.ssb_first : lines);
  listing.last = std::max(blocks.cw_last, blocks.ssb_last);

  std::string& out = listing.heading;
  out += ' ';
  add_block(out, "CW", blocks.cw_first, blocks.cw_last);
  out += "   ";
  add_block(out, "SSB", blocks.ssb_first, blocks.ssb_last);
  out += "\n Pocitane riadky: ";
  const counted_range counted = counted_lines(blocks);
  if (counted.first > counted.last) {
    out += "ziadne\n";
  } else {
    out += editor_range(counted.first, counted.last);
    if (blocks.cw_last < counted.first) {
      out += " (vsetky SSB)\n";
    } else if (blocks.cw_last >= counted.last) {
      out += " (vsetky CW)\n";
    } else {
      out += " (CW po riadok " + editor_line(blocks.cw_last) + ", dalej SSB)\n";
    }
  }

  if (blocks.cw_first == 0 || blocks.ssb_first == 0) return;
  std::string& notices = listing.notices;
  const std::size_t overlap_first = std::max(blocks.cw_first, blocks.ssb_first);
  const std::size_t overlap_last = std::min(blocks.cw_last, blocks.ssb_last);
  if (overlap_first <= overlap_last) {
    notices += " Pozor: bloky CW a SSB sa prekryvaju (";
    notices += overlap_first == overlap_last ? "riadok " : "riadky ";
    notices += editor_range(overlap_first, overlap_last) + "), tam plati CW.\n";
  }
  if (blocks.ssb_first < blocks.cw_first) {
    notices +=
        " Pozor: blok SSB zacina pred blokom CW; pocitaju sa len riadky od zaciatku CW\n"
        " po koniec SSB.\n";
  }
  if (blocks.cw_last > blocks.ssb_last) {
    notices += " Pozor: blok CW konci za blokom SSB; riadky za koncom SSB sa nepocitaju.\n";
  }
}

// Month (columns 16-17) and year (18-19) of `line`, as much as it has.
void take_stage_date(std::string_view line, stage_log& log) {
  log.month = std::string(line.size() > 16 ? line.substr(16, 2) : std::string_view());
  log.year = std::string(line.size() > 18 ? line.substr(18, 2) : std::string_view());
}

}  // namespace

std::size_t space_column(std::string_view line) { return line.find(' '); }

std::string_view call_field(std::string_view line) {
  return line.substr(2, space_column(line) - 2);
}

std::string_view call_key(std::string_view line) {
  if (line.size() < 2) return {};
  std::size_t blank = line.find(' ', 2);
  if (blank == std::string_view::npos) return {};
  return line.substr(2, blank - 1);
}

std::string_view word_of(std::string_view line) {
  std::string_view token = call_key(line);
  return token.substr(0, token.empty() ? 0 : token.size() - 1);
}

std::string_view call_columns(std::string_view line) {
  if (line.size() <= 2) return {};
  return line.substr(2, line.find(' ', 2) - 2);
}

std::size_t count_lines(std::string_view bytes) {
  // A word at a time: in x = word ^ "\n\n\n\n\n\n\n\n" a line feed is a zero byte, and
  // ((x & 0x7f..) + 0x7f..) | x has the high bit of exactly the bytes that are not
  // zero (the sum carries into no other byte). The count of a word's high bits then
  // comes from one multiplication. Eight times fewer steps than a byte at a time.
  constexpr std::uint64_t ones = 0x0101010101010101ULL;
  constexpr std::uint64_t lows = 0x7f7f7f7f7f7f7f7fULL;
  constexpr std::uint64_t highs = 0x8080808080808080ULL;
  const char* const p = bytes.data();
  const std::size_t n = bytes.size();
  std::size_t feeds = 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    const std::uint64_t x = word ^ (ones * '\n');
    const std::uint64_t zero_bytes = ~(((x & lows) + lows) | x) & highs;
    feeds += static_cast<std::size_t>(((zero_bytes >> 7) * ones) >> 56);
  }
  for (; i < n; ++i) feeds += p[i] == '\n';
  return feeds + (n > 0 && p[n - 1] != '\n' ? 1 : 0);
}

void read_sd_log(std::string_view bytes, stage_log& log, stage_listing* listing,
                 block_bounds* found) {
  assert(log.entries.empty());
  log.format = log_format::sd;
  line_notes notes;
  note_lines(bytes, log, notes, listing);
  block_bounds blocks;
  blocks.cw_first = notes.found.cw_first;
  blocks.cw_last = notes.found.cw_last;
  mark_repeats_of(log, blocks.cw_first, blocks.cw_last, contact_mode::cw, listing);
  // The SSB markers are looked for after the CW repeats are marked.
  scan_ssb_block(log, notes, blocks);
  large_vector<std::uint8_t>().swap(notes.marks);
  if (found != nullptr) *found = blocks;
  log.countable = blocks.cw_first != 0 || blocks.ssb_first != 0;
  if (!log.countable) return;
  mark_repeats_of(log, blocks.ssb_first, blocks.ssb_last, contact_mode::ssb, listing);
  settle_fates(log, blocks);
  // Without a CW block no line was marked a repeat before the SSB scan, so the SSB
  // block's last line is the last line holding its marker.
  take_stage_date(blocks.cw_last != 0 ? notes.last_cw_line : notes.last_ssb_line, log);
  if (listing != nullptr) describe_blocks(blocks, *listing);
}

}  // namespace zubrika
