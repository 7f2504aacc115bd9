// The loaded log: its lines, its two blocks and the column rules every step reads a line by.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "file_lines.h"
#include "large_array.h"

namespace zubrika {

// The whole log file in memory; line k is a byte range of `bytes`. The bytes
// never change: a repeated contact is marked as a repeat instead.
struct log_lines {
  large_bytes bytes;
  std::size_t size = 0;
  // Where each line begins, and one more entry: where a line after the last
  // would begin. Line k ends right before starts[k + 1], with its line feed
  // (the last line as if it had one), and a CR right before that.
  large_vector<std::size_t> starts;
  // One flag per line: marked as a repeat.
  std::vector<bool> repeats;
};

// Reads the log named by `path`. False when it cannot be opened and read as a
// regular file, a read fails, or no memory is left for its bytes; std::bad_alloc
// when none is left for its line table.
bool load_log(const std::string& path, log_lines& log);

// Splits raw file bytes into lines as file_lines.h says.
log_lines split_lines(std::string_view bytes);

inline std::size_t line_count(const log_lines& log) {
  return log.starts.empty() ? 0 : log.starts.size() - 1;
}
// Line k, or an empty text past the last line.
inline std::string_view line_at(const log_lines& log, std::size_t k) {
  if (k >= line_count(log)) return {};
  return line_between(log.bytes.get(), log.starts[k], log.starts[k + 1]);
}
// Marks a repeated contact. A repeat reads as if its columns 0 to 2
// were blanks: it is no contact line and holds no call key, and a marker can
// only start at its column 3 or 4. Its other columns (the date) stay as they are.
inline void mark_repeat(log_lines& log, std::size_t k) {
  if (k < line_count(log)) log.repeats[k] = true;
}
inline bool is_repeat(const log_lines& log, std::size_t k) {
  return k < line_count(log) && log.repeats[k];
}

// First and last index of the lines in which `marker` starts at column 0 to 4
// (3 or 4 on a repeat); line 0 is never a marker line. Both 0 when there is none.
struct marker_range {
  std::size_t first = 0;
  std::size_t last = 0;
};
marker_range scan_block(const log_lines& log, std::string_view marker);

inline constexpr std::string_view cw_marker = "05O";
inline constexpr std::string_view ssb_marker = "15O";
inline constexpr std::size_t no_space = std::string_view::npos;

// Column of the first blank (0x20); tabs do not count. no_space when there is none.
std::size_t space_column(std::string_view line);
// A contact line is one whose first blank (space_column) stands at column 6 to 19.
constexpr bool is_qso_space_column(std::size_t column) { return column >= 6 && column <= 19; }
// Columns 2 up to the first blank, exclusive (QSO lines only).
std::string_view call_field(std::string_view line);
// The call key: columns 2 up to and including the first blank at or after column
// 2; empty when there is no such blank (or the line is shorter than 2). On a
// contact line, its call and the blank after it. A line matches a call key k when
// its columns from 2 on, as many as k has, equal k; as k holds one blank, at its
// end, that is exactly when the line's own call key equals k, so keys can be
// hashed and compared whole.
std::string_view call_key(std::string_view line);

}  // namespace zubrika
