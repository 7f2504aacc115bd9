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
constexpr std::uint8_t cw_code = 8;        // columns 0-1 hold "05", the CW mode code
constexpr std::uint8_t ssb_code = 16;      // columns 0-1 hold "15", the SSB mode code

// A repeat reads as if its columns 0 to 2 were blanks: a marker starting there is gone
// for the SSB scan, which runs after the CW repeats are marked.
constexpr std::size_t repeat_blank_columns = 3;

// The markers differ only in their first character, "0" or "1", before "5O".
static_assert(cw_marker.substr(1) == "5O" && ssb_marker.substr(1) == "5O" && cw_marker[0] == '0' &&
                  ssb_marker[0] == '1',
              "marks_of looks for the markers by their letters");

std::uint8_t marks_of(std::string_view line) {
  const char* const c = line.data();
  const std::size_t n = line.size();
  std::uint8_t marks = 0;
  if (n >= 2 && c[1] == '5') {
    if (c[0] == '0') marks |= cw_code;
    if (c[0] == '1') marks |= ssb_code;
  }
  // A marker counts when its first occurrence starts at column 0 to 4, that is when it
  // starts there at all: the "O" stands at column 2 to 6. Looked for by its letters,
  // not with a search per marker (a fifth of the reading's time on the bench log).
  const std::size_t last_o = n < 7 ? n : 7;
  for (std::size_t at = 2; at < last_o; ++at) {
    if (c[at] != 'O' || c[at - 1] != '5') continue;
    const std::size_t start = at - 2;
    if (c[start] == '0') marks |= cw_mark;
    if (c[start] == '1') {
      marks |= ssb_mark;
      if (start >= repeat_blank_columns) marks |= late_ssb_mark;
    }
  }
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

// A contact line by its mode code: "05" or "15" in columns 0-1 and the first blank in
// columns 6 to 19, as loaded.
bool is_coded_contact(const stage_entry& e, std::uint8_t marks) {
  return (marks & (cw_code | ssb_code)) != 0 && is_contact_shaped(e);
}

// Line 2 (index 1): the own call ("O..." up to its first blank at column 19 at most)
// and the power class its second word states.
void take_line_2(std::string_view line, std::size_t blank, stage_log& log) {
  if (!line.empty() && line[0] == 'O' && blank != no_space && blank <= 19) {
    log.own_call = std::string(line.substr(0, blank));
  }
  // Words are separated by runs of blanks; blanks before the first are skipped.
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  const std::size_t gap = line.find(' ', first);
  if (gap == std::string_view::npos) return;
  const std::size_t second = line.find_first_not_of(' ', gap);
  if (second == std::string_view::npos) return;
  const std::string_view word = line.substr(second, line.find(' ', second) - second);
  if (word == "QRP") log.warnings.power = stated_power::qrp;
  if (word == "QRO") log.warnings.power = stated_power::other;
}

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
        if (k == 1) take_line_2(line, blank, log);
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

// A block found grows over the contact lines of its own mode code right before and
// after it (never to line 0): a contact whose call does not begin with "O" at a block's
// edge is no marker line, yet belongs to the block. A repeat's columns 0 to 2 read as
// blanks, so the SSB block, which grows after the CW repeats are marked, stops at one.
void grow_block(const stage_log& log, const line_notes& notes, std::uint8_t code,
                std::size_t& first, std::size_t& last) {
  if (first == 0) return;
  const std::size_t lines = log.entries.size();
  auto grows_over = [&](std::size_t k) {
    const stage_entry& e = log.entries[k];
    return (notes.marks[k] & code) != 0 && is_contact_shaped(e) && e.fate != contact_fate::repeat;
  };
  while (first > 1 && grows_over(first - 1)) --first;
  while (last + 1 < lines && grows_over(last + 1)) ++last;
}

// The line after `line` (a view into `bytes`), which has one.
std::string_view line_after(std::string_view bytes, std::string_view line) {
  const char* const b = bytes.data();
  const std::size_t n = bytes.size();
  const auto end = static_cast<std::size_t>(line.data() + line.size() - b);
  const void* lf = std::memchr(b + end, '\n', n - end);
  assert(lf != nullptr);
  const std::size_t begin = static_cast<std::size_t>(static_cast<const char*>(lf) - b) + 1;
  const void* next_lf = begin < n ? std::memchr(b + begin, '\n', n - begin) : nullptr;
  const std::size_t next =
      (next_lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(next_lf) - b) : n) +
      1;
  return line_between(b, begin, next);
}

// Line `to` of the log, walked to from line `from`, whose text is `line`.
std::string_view walk_to(std::string_view bytes, std::string_view line, std::size_t from,
                         std::size_t to) {
  assert(from <= to);
  for (; from < to; ++from) line = line_after(bytes, line);
  return line;
}

// The counted contact lines: points and their modes.
void settle_points(stage_log& log, const block_bounds& blocks) {
  const counted_range counted = counted_lines(blocks);
  const std::size_t lines = log.entries.size();
  for (std::size_t k = counted.first; k <= counted.last && k < lines; ++k) {
    stage_entry& e = log.entries[k];
    if (e.fate == contact_fate::repeat || !is_contact_shaped(e)) continue;
    e.fate = contact_fate::point;
    e.mode = k > blocks.cw_last ? contact_mode::ssb : contact_mode::cw;
  }
}

// What the notices of the log say: how the blocks lie, the coded contact lines outside
// the counted range, and those counted for the other mode than their code says.
void note_warnings(const stage_log& log, const line_notes& notes, const block_bounds& blocks,
                   log_warnings& w) {
  if (blocks.cw_first != 0 && blocks.ssb_first != 0) {
    w.overlap_first = std::max(blocks.cw_first, blocks.ssb_first);
    w.overlap_last = std::min(blocks.cw_last, blocks.ssb_last);
    w.ssb_before_cw = blocks.ssb_first < blocks.cw_first;
    w.cw_after_ssb = blocks.cw_last > blocks.ssb_last;
  }
  const counted_range counted = counted_lines(blocks);
  for (std::size_t k = 1; k < log.entries.size(); ++k) {
    const std::uint8_t marks = notes.marks[k];
    const stage_entry& e = log.entries[k];
    if (!is_coded_contact(e, marks)) continue;
    if (k < counted.first || k > counted.last) w.outside_lines.push_back(k);
    if (e.fate != contact_fate::point && e.fate != contact_fate::repeat) continue;
    if (((marks & ssb_code) != 0 && e.mode == contact_mode::cw) ||
        ((marks & cw_code) != 0 && e.mode == contact_mode::ssb)) {
      w.other_mode_lines.push_back(k);
    }
  }
}

// The lines the listing shows: from the first block's first line to the last one's
// last, and every coded contact line outside the counted range.
counted_range listed_lines(const block_bounds& blocks, const log_warnings& w, std::size_t lines) {
  std::size_t first = std::min(blocks.cw_first != 0 ? blocks.cw_first : lines,
                               blocks.ssb_first != 0 ? blocks.ssb_first : lines);
  std::size_t last = std::max(blocks.cw_last, blocks.ssb_last);
  if (!w.outside_lines.empty()) {
    first = std::min(first, w.outside_lines.front());
    last = std::max(last, w.outside_lines.back());
  }
  return {first, last};
}

// The contact lines of the listed lines that the count does not reach, and the lines
// a CW point's bonus is searched among.
void settle_others(stage_log& log, const block_bounds& blocks, const counted_range& listed) {
  const counted_range counted = counted_lines(blocks);
  const std::size_t lines = log.entries.size();
  auto mark_outside = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k <= to && k < lines; ++k) {
      stage_entry& e = log.entries[k];
      if (e.fate == contact_fate::no_contact && is_contact_shaped(e)) {
        e.fate = contact_fate::outside;
      }
    }
  };
  if (counted.first > counted.last) {
    mark_outside(listed.first, listed.last);
  } else {
    if (counted.first > listed.first) mark_outside(listed.first, counted.first - 1);
    mark_outside(counted.last + 1, listed.last);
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
void describe_blocks(const block_bounds& blocks, const counted_range& listed,
                     stage_listing& listing) {
  listing.first = listed.first;
  listing.last = listed.last;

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
  const std::size_t cw_marker_last = blocks.cw_last;
  grow_block(log, notes, cw_code, blocks.cw_first, blocks.cw_last);
  mark_repeats_of(log, blocks.cw_first, blocks.cw_last, contact_mode::cw, listing);
  // The SSB markers are looked for after the CW repeats are marked.
  scan_ssb_block(log, notes, blocks);
  const std::size_t ssb_marker_last = blocks.ssb_last;
  grow_block(log, notes, ssb_code, blocks.ssb_first, blocks.ssb_last);
  if (found != nullptr) *found = blocks;
  log.countable = blocks.cw_first != 0 || blocks.ssb_first != 0;
  if (!log.countable) return;
  mark_repeats_of(log, blocks.ssb_first, blocks.ssb_last, contact_mode::ssb, listing);
  settle_points(log, blocks);
  note_warnings(log, notes, blocks, log.warnings);
  const counted_range listed = listed_lines(blocks, log.warnings, log.entries.size());
  settle_others(log, blocks, listed);
  large_vector<std::uint8_t>().swap(notes.marks);
  // The date line is the CW block's last line, reached from its last marker line; without
  // a CW block no line was marked a repeat before the SSB scan, so the SSB block's last
  // marker line is the last line holding its marker.
  if (blocks.cw_last != 0) {
    take_stage_date(walk_to(bytes, notes.last_cw_line, cw_marker_last, blocks.cw_last), log);
  } else {
    take_stage_date(walk_to(bytes, notes.last_ssb_line, ssb_marker_last, blocks.ssb_last), log);
  }
  if (listing != nullptr) describe_blocks(blocks, listed, *listing);
}

}  // namespace zubrika
