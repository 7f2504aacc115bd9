#include "log_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "oslink/read_file.h"

namespace zubrika {

namespace {

// How many first columns of a repeat read as blanks.
constexpr std::size_t repeat_blank_columns = 3;

bool read_whole_file(const std::string& path, log_lines& log) {
  // The name's bytes go to the platform as they are: a name from the directory
  // listing or the command line opens as it was given.
  oslink::file_reader file(path, oslink::final_link::follow);
  if (!file.is_open()) return false;
  const std::uint64_t size = file.size_at_open();
  if (size >= std::numeric_limits<std::size_t>::max()) throw std::length_error("log too large");
  if (size > 0) {
    // Straight into a buffer of the file's size (no copying, no growing); what a
    // writer adds after the open is not read (file_reader), so a growing log ends.
    log.bytes = allocate_bytes(static_cast<std::size_t>(size) + 1);
    std::int64_t got = oslink::read_up_to(file, log.bytes.get(), static_cast<std::size_t>(size));
    if (got < 0) return false;
    log.size = static_cast<std::size_t>(got);
    return true;
  }
  // A file that tells no size ahead (/proc) is read to its end, the buffer doubled
  // as it fills: each byte is copied at most once more on average.
  std::size_t capacity = std::size_t{1} << 16;
  log.bytes = allocate_bytes(capacity);
  std::size_t filled = 0;
  for (;;) {
    std::int64_t got = oslink::read_up_to(file, log.bytes.get() + filled, capacity - filled);
    if (got < 0) return false;
    filled += static_cast<std::size_t>(got);
    if (filled < capacity) break;
    large_bytes larger = allocate_bytes(capacity * 2);
    std::memcpy(larger.get(), log.bytes.get(), filled);
    log.bytes = std::move(larger);
    capacity *= 2;
  }
  log.size = filled;
  return true;
}

// Fills the line table of the bytes in `log`.
void split_into_lines(log_lines& log) {
  const char* const b = log.bytes.get();
  const std::size_t n = log.size;
  log.starts.clear();
  log.starts.reserve(static_cast<std::size_t>(std::count(b, b + n, '\n')) + 2);
  std::size_t begin = 0;
  while (begin < n) {
    log.starts.push_back(begin);
    const void* lf = std::memchr(b + begin, '\n', n - begin);
    // A last line without a line feed ends as if one followed it.
    begin = (lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - b) : n) + 1;
  }
  if (!log.starts.empty()) log.starts.push_back(begin);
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
    if (!read_whole_file(path, log)) return false;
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
