// The SD logger's ".ALL" log: its lines, its CW and SSB blocks and the columns that
// every rule reads. The only unit that reads an SD log's bytes; it turns them into
// the stage log.
//
// A contact line holds the mode code ("05" CW, "15" SSB) in columns 0-1 and the call
// from column 2 up to the line's first blank, which stands at column 6 to 19; the day
// and time follow from column 16 on (month, year in 16-19).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "large_array.h"
#include "stage_log.h"

namespace zubrika {

// The markers of the blocks: a mode code and the letter "O". A block runs from its
// first to its last line in which the marker starts at column 0 to 4: where it starts
// at column 0, the "O" is the first letter of the call, as every home call (OK, OL,
// OM) has it. So a block's edges are home stations' contacts, and a line between them
// belongs to the block whatever it holds.
inline constexpr std::string_view cw_marker = "05O";
inline constexpr std::string_view ssb_marker = "15O";
inline constexpr std::size_t no_space = std::string_view::npos;

// Column of the first blank (0x20); tabs do not count. no_space when there is none.
std::size_t space_column(std::string_view line);
// A contact line is one whose first blank (space_column) stands at column 6 to 19.
constexpr bool is_qso_space_column(std::size_t column) { return column >= 6 && column <= 19; }
// Columns 2 up to the first blank, exclusive (contact lines only).
std::string_view call_field(std::string_view line);
// The call key: columns 2 up to and including the first blank at or after column
// 2; empty when there is no such blank (or the line is shorter than 2). On a
// contact line, its call and the blank after it. A line matches a call key k when
// its columns from 2 on, as many as k has, equal k; as k holds one blank, at its
// end, that is exactly when the line's own call key equals k, so keys can be
// hashed and compared whole.
std::string_view call_key(std::string_view line);
// The call key without its closing blank: the one word of a line that a call can
// equal. Two lines hold the same call key exactly when they hold the same word.
std::string_view word_of(std::string_view line);
// What stands in a line's call columns: column 2 up to the first blank at or after
// it, or to the line's end. On a contact line, its call.
std::string_view call_columns(std::string_view line);

// First and last index of a block's marker lines; both 0 when it has none (line 0
// is never a marker line).
struct block_bounds {
  std::size_t cw_first = 0;
  std::size_t cw_last = 0;
  std::size_t ssb_first = 0;
  std::size_t ssb_last = 0;
};

// Reads the bytes of an SD log into `log`, by the SD rules in their order: the CW
// marker scan, the CW repeats, the SSB marker scan (a CW repeat's marker counts only
// from its column 3 on), the SSB repeats, then the counted range (from the first
// block's first marker line to the last block's last; a line after the CW block
// counts as SSB) and the bonus search range (the SSB block to the end of the counted
// range, every line that is no repeat, contact or not). The own call comes from line
// 1, the month and year from the CW block's last line (the SSB block's without a CW
// block). With a `listing`, also what --details shows. `blocks`, when given, gets the
// blocks as the scans found them.
// REQUIRES: `log` freshly made (no entries).
void read_sd_log(std::string_view bytes, stage_log& log, stage_listing* listing = nullptr,
                 block_bounds* blocks = nullptr);

// How many lines `bytes` holds: line feeds, and a last line without one.
std::size_t count_lines(std::string_view bytes);

}  // namespace zubrika
