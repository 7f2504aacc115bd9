#include "log_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "file_lines.h"
#include "oslink/files.h"

namespace zubrika {

namespace {

// How many first columns of a repeat read as blanks.
constexpr std::size_t repeat_blank_columns = 3;

// Fills the line table of the bytes in `log`.
void split_into_lines(log_lines& log) {
  const std::string_view bytes(log.bytes.get(), log.size);
  log.starts.clear();
  log.starts.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 2);
  std::size_t after_last = 0;
  for_each_line(bytes, [&](std::size_t begin, std::size_t next) {
    log.starts.push_back(begin);
    after_last = next;
  });
  if (!log.starts.empty()) log.starts.push_back(after_last);
  log.repeats.assign(line_count(log), false);
}

}  // namespace

log_lines split_lines(std::string_view bytes) {
  log_lines log;
  log.bytes = allocate_bytes(bytes.size() + 1);
  std::memcpy(log.bytes.get(), bytes.data(), bytes.size());
  log.size = bytes.size();
  split_into_lines(log);
  return log;
}

bool load_log(const std::string& path, log_lines& log) {
  // A log larger than the memory the program may take cannot be read either. Only
  // the buffer of its bytes counts so: the line table after it is memory like any
  // other, and its failure goes to the run.
  try {
    // The name's bytes go to the platform as they are: a name from the directory
    // listing or the command line opens as it was given.
    oslink::file_reader file(path, oslink::final_link::follow);
    if (!file.is_open() || !read_whole_file(file, log.bytes, log.size)) return false;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  split_into_lines(log);
  return true;
}

marker_range scan_block(const log_lines& log, std::string_view marker) {
  marker_range range;
  for (std::size_t k = 1; k < line_count(log); ++k) {
    // Only a start at column 0 to 4 counts, so the line's first columns suffice.
    // A repeat's columns 0 to 2 read as blanks, which no marker holds.
    const std::size_t from = is_repeat(log, k) ? repeat_blank_columns : 0;
    std::size_t at = line_at(log, k).substr(0, 4 + marker.size()).find(marker, from);
    if (at == std::string_view::npos || at > 4) continue;
    if (range.first == 0) range.first = k;
    range.last = k;
  }
  return range;
}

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

}  // namespace zubrika
