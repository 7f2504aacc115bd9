#include "file_lines.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "oslink/files.h"

namespace zubrika {

bool read_whole_file(oslink::file_reader& file, large_bytes& bytes, std::size_t& size) {
  assert(file.is_open());
  const std::uint64_t known = file.size_at_open();
  if (known >= std::numeric_limits<std::size_t>::max()) return false;
  if (known > 0) {
    // No copying, no growing; what a writer adds after the open is not read
    // (file_reader), so a growing file ends.
    bytes = allocate_bytes(static_cast<std::size_t>(known) + 1);
    std::int64_t got = oslink::read_up_to(file, bytes.get(), static_cast<std::size_t>(known));
    if (got < 0) return false;
    size = static_cast<std::size_t>(got);
    return true;
  }
  // The buffer grows to at most one byte past the bound: a file that fills it holds
  // more than the bound.
  std::size_t capacity = std::size_t{1} << 16;
  bytes = allocate_bytes(capacity);
  std::size_t filled = 0;
  for (;;) {
    std::int64_t got = oslink::read_up_to(file, bytes.get() + filled, capacity - filled);
    if (got < 0) return false;
    filled += static_cast<std::size_t>(got);
    // A full buffer keeps one byte free: the room after the last line.
    if (filled < capacity) break;
    if (capacity > unsized_file_bound) return false;
    const std::size_t larger_capacity =
        capacity * 2 > unsized_file_bound ? unsized_file_bound + 1 : capacity * 2;
    large_bytes larger = allocate_bytes(larger_capacity);
    std::memcpy(larger.get(), bytes.get(), filled);
    bytes = std::move(larger);
    capacity = larger_capacity;
  }
  size = filled;
  return true;
}

std::vector<std::string_view> file_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  for_each_line(bytes, [&](std::size_t begin, std::size_t next) {
    lines.push_back(line_between(bytes.data(), begin, next));
  });
  return lines;
}

}  // namespace zubrika
