// A file's bytes and its lines, for the log and the settings file alike: one rule for
// reading a file whole and one for where its lines begin and end.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "large_array.h"

namespace oslink {
class file_reader;
}

namespace zubrika {

// The most bytes read from a file that tells no size ahead (a /proc file, a device):
// far more than any log or settings file, and such a file may have no end
// (/proc/self/pagemap describes the whole address space).
inline constexpr std::size_t unsized_file_bound = std::size_t{64} << 20;

// Reads the open `file` to its end into `bytes`, one byte more than it holds (room
// for a line end after the last line), and sets `size` to how many it holds. A file
// of a known size goes straight into a buffer of that size; one that tells no size
// ahead (/proc) into a buffer doubled as it fills, so each byte is copied at most once
// more on average, and at most unsized_file_bound bytes of it. False when a read
// fails, the file is too large to hold, or one without a size holds more than the
// bound; std::bad_alloc when no memory is left for its bytes.
bool read_whole_file(oslink::file_reader& file, large_bytes& bytes, std::size_t& size);

// Calls each_line(begin, next) for each line of `bytes` in turn: the line begins at
// `begin`, the next one at `next`. A line feed ends a line; a last line needs none and
// ends as if one followed it (`next` is then the size plus one). No bytes, no line.
template <class EachLine>
void for_each_line(std::string_view bytes, EachLine each_line) {
  const char* const b = bytes.data();
  const std::size_t n = bytes.size();
  std::size_t begin = 0;
  while (begin < n) {
    // memchr finds the line feed a word at a time: the log's lines are split at the
    // speed of a byte count.
    const void* lf = std::memchr(b + begin, '\n', n - begin);
    std::size_t next =
        (lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - b) : n) + 1;
    each_line(begin, next);
    begin = next;
  }
}

// The line of `bytes` from `begin` up to `next` (as for_each_line gives them),
// without its end: the line feed, and a CR right before it or right before the end
// of the bytes. A CR elsewhere is part of the line.
inline std::string_view line_between(const char* bytes, std::size_t begin, std::size_t next) {
  assert(next > begin);
  std::size_t end = next - 1;  // the line feed, or the end of the bytes
  // `end > begin`: an empty line has no CR of its own to drop, and the byte before it
  // may lie before the buffer.
  if (end > begin && bytes[end - 1] == '\r') --end;
  return std::string_view(bytes + begin, end - begin);
}

// The lines of `bytes`, without their ends.
std::vector<std::string_view> file_lines(std::string_view bytes);

}  // namespace zubrika
