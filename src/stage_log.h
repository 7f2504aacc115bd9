// A log's stage as the evaluation reads it, whatever format the log came in: the own
// call, the stage date and the entries in file order, each with the fate that its
// format's rules give it. A format's reader makes it; scoring, the multipliers, the
// stage facts and the listing read it and never see a line of the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "keyed_hash.h"
#include "large_array.h"
#include "word_table.h"

namespace zubrika {

// The formats a log can come in.
enum class log_format : std::uint8_t { sd, cabrillo, adif };

// The mode whose count holds an entry: a point's or a repeat's.
enum class contact_mode : std::uint8_t { none, cw, ssb };

// What an entry is to the count.
enum class contact_fate : std::uint8_t {
  // Scores a point for its mode and files its call under its multiplier letter.
  point,
  // Repeats an earlier contact of its mode: one more for that mode's repeat count.
  repeat,
  // A contact that the count does not reach (an SD log's lines outside the counted
  // range).
  outside,
  // Counts nothing; `reason` says why.
  no_contact,
};

// Why an entry is no contact, as the listing names it.
enum class no_contact_reason : std::uint8_t {
  none,              // it is a contact (or a line the listing never shows)
  empty_line,        // SD: an empty line
  no_blank,          // SD: a line without a blank
  blank_column,      // SD: the first blank stands outside columns 7-20
  mode_not_counted,  // a mode other than CW and SSB, or none
  call_not_counted,  // a call of fewer than 4 or more than 17 bytes, or with a blank
  incomplete,        // Cabrillo: a QSO line with too few words
  left_out,          // Cabrillo: an X-QSO line
};

// One line or record of the log.
struct stage_entry {
  // Its call's number in stage_log::calls; 0 when it has none that any other can
  // equal.
  std::uint32_t call = 0;
  contact_mode mode = contact_mode::none;
  contact_fate fate = contact_fate::no_contact;
  no_contact_reason reason = no_contact_reason::none;
  // A CW point with the same call earns a bonus point from this entry.
  bool bonus_partner = false;
};
static_assert(sizeof(stage_entry) == 8, "an entry a line of a long log: kept small");

// The power class a log states of itself.
enum class stated_power : std::uint8_t {
  none,   // it states none
  qrp,    // QRP
  other,  // another class (an SD log's QRO, a Cabrillo log's HIGH or LOW...)
};

// What a reader noticed about how a log looks, for the notices that keep a result the
// user cannot trust from passing silently. Lines are counted from 0.
struct log_warnings {
  // An SD log's blocks: where they overlap (first > last: they do not), whether the
  // SSB block starts before the CW block, whether the CW block ends after it.
  std::size_t overlap_first = 1;
  std::size_t overlap_last = 0;
  bool ssb_before_cw = false;
  bool cw_after_ssb = false;
  // An SD log's contact lines (a mode code "05" or "15" in columns 0-1 and the first
  // blank in columns 6-19, as loaded) outside the counted range, and those counted
  // for the other mode than their code says.
  std::vector<std::size_t> outside_lines;
  std::vector<std::size_t> other_mode_lines;
  stated_power power = stated_power::none;
  // The contest the log names when it is not TAVU; empty otherwise.
  std::string other_contest;
  // The export ends before its end mark: no END-OF-LOG: line, fields after the last
  // <EOR>.
  bool cut = false;
};

struct stage_log {
  explicit stage_log(const hash_key& key) : calls(key) {}

  log_format format = log_format::sd;
  // False when the log holds nothing to count: an SD log without a marker line, a
  // Cabrillo or ADIF log without a contact of mode CW or SSB. The other fields are
  // then incomplete.
  bool countable = false;
  std::string own_call;  // as the log states it; empty when it states none
  std::string month;     // as the log states them, as much as it has
  std::string year;
  // The different calls, numbered in the order they came.
  word_table calls;
  large_vector<stage_entry> entries;
  // The line (counted from 0) on which each entry stands; empty when entry k stands
  // on line k (an SD log: an entry for every line).
  large_vector<std::size_t> lines;

  // The smallest and the largest date (as the log writes it, compared byte for byte)
  // of the contacts that count and carry one; both empty when none does or when the
  // format states no date per contact (SD).
  std::string earliest_date;
  std::string latest_date;
  log_warnings warnings;

  std::size_t line_of(std::size_t k) const { return lines.empty() ? k : lines[k]; }
};

// What the listing of --details needs besides the count; a reader fills it when asked.
struct stage_listing {
  // The entries the listing shows: first to last; none when last < first.
  std::size_t first = 0;
  std::size_t last = 0;
  // For each entry: the text that stands in its call's place, as the log writes it
  // (a view into the loaded bytes, which the caller keeps).
  large_vector<std::string_view> shown_calls;
  // For each entry: the entry that a repeat repeats.
  large_vector<std::size_t> repeat_of;
  // For each entry: the column (from 0) of an SD line's first blank (blank_column).
  large_vector<std::size_t> blank_columns;
  // For each entry of an export: its mode word as the log writes it, shown for an entry
  // that does not count (empty for an SD log, whose lines carry no mode word).
  large_vector<std::string_view> shown_modes;
  // The format's lines above the table and its notices on how the log looks, each
  // line beginning with a blank and ending in a line feed.
  std::string heading;
  std::string notices;
};

}  // namespace zubrika
