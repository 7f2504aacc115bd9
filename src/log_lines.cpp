#include "log_lines.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <stdexcept>

#include "oslink/regular_file.h"

namespace zubrika {

namespace {

struct file_closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

bool read_whole_file(const std::string& path, std::string& bytes) {
  // The name's bytes go to the platform as they are, like to fopen: a name from the
  // directory listing or the command line opens as it was given.
  if (!oslink::is_regular_file(path)) return false;
  std::unique_ptr<std::FILE, file_closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  // Read straight into a buffer of the file's size (no copying, no growing),
  // then on until the end, should the file have grown meanwhile or its size be
  // unknown.
  long size = std::fseek(file.get(), 0, SEEK_END) == 0 ? std::ftell(file.get()) : -1;
  std::rewind(file.get());
  bytes.resize(size > 0 ? static_cast<std::size_t>(size) + 1 : std::size_t{1} << 16);
  std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
  while (got == bytes.size()) {
    bytes.resize(bytes.size() * 2);
    got += std::fread(bytes.data() + got, 1, bytes.size() - got, file.get());
  }
  bytes.resize(got);
  return !std::ferror(file.get());
}

}  // namespace

log_lines split_lines(std::string bytes) {
  log_lines log;
  log.bytes = std::move(bytes);
  const std::string& b = log.bytes;
  log.spans.reserve(static_cast<std::size_t>(std::count(b.begin(), b.end(), '\n')) + 1);
  std::size_t begin = 0;
  while (begin < b.size()) {
    std::size_t end = b.find('\n', begin);
    std::size_t next = end == std::string::npos ? b.size() : end + 1;
    if (end == std::string::npos)
      end = b.size();
    else if (end > begin && b[end - 1] == '\r')
      --end;
    log.spans.push_back({begin, end - begin});
    begin = next;
  }
  return log;
}

bool load_log(const std::string& path, log_lines& log) {
  // A log larger than the memory the program may take cannot be read either.
  try {
    std::string bytes;
    if (!read_whole_file(path, bytes)) return false;
    log = split_lines(std::move(bytes));
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

std::size_t line_count(const log_lines& log) { return log.spans.size(); }

std::string_view line_at(const log_lines& log, std::size_t k) {
  if (k >= log.spans.size()) return {};
  return std::string_view(log.bytes).substr(log.spans[k].begin, log.spans[k].length);
}

void blank_line(log_lines& log, std::size_t k) {
  const log_lines::span& s = log.spans[k];
  for (std::size_t i = 0; i < 3 && i < s.length; ++i) log.bytes[s.begin + i] = ' ';
}

marker_range scan_block(const log_lines& log, std::string_view marker) {
  marker_range range;
  for (std::size_t k = 1; k < line_count(log); ++k) {
    // Only a start at column 0 to 4 counts, so the line's first columns suffice.
    std::size_t at = line_at(log, k).substr(0, 4 + marker.size()).find(marker);
    if (at == std::string_view::npos || at > 4) continue;
    if (range.first == 0) range.first = k;
    range.last = k;
  }
  return range;
}

std::size_t space_column(std::string_view line) { return line.find(' '); }

bool is_qso_line(std::string_view line) {
  std::size_t s = space_column(line);
  return s != no_space && s >= 6 && s <= 19;
}

std::string_view call_field(std::string_view line) {
  return line.substr(2, space_column(line) - 2);
}

std::string_view call_key(std::string_view line) { return line.substr(2, space_column(line) - 1); }

bool matches_key(std::string_view line, std::string_view key) {
  if (line.size() < 2) return false;
  return line.substr(2, key.size()) == key;
}

std::string_view match_token(std::string_view line) {
  if (line.size() < 2) return {};
  std::size_t blank = line.find(' ', 2);
  if (blank == std::string_view::npos) return {};
  return line.substr(2, blank - 1);
}

}  // namespace zubrika
