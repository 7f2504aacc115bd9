// Reading a regular file as it was when it was opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace oslink {

enum class final_link {
  follow,  // a link at the name leads to the file it names
  refuse,  // a link at the name is not opened (it took the place of a file just examined)
};

// One regular file open for reading. The open never waits (a pipe of that name does
// not block it), and on Windows allows others to read, write and delete the file.
class file_reader {
 public:
  // Opens `path` when it is a regular file; anything else stays closed.
  file_reader(const std::string& path, final_link link);
  ~file_reader();
  file_reader(const file_reader&) = delete;
  file_reader& operator=(const file_reader&) = delete;

  bool is_open() const { return open_; }

  // The size the open file has: 0 also for files that tell no size ahead (/proc).
  std::uint64_t size_at_open() const { return size_; }

  // Reads up to `count` bytes from where the last read ended: how many were read,
  // 0 at the end of the file, -1 when reading failed. Only while open. A file of a
  // known size ends where it ended at the open: what a writer adds meanwhile is not
  // read, so a file that keeps growing is still read to an end.
  std::int64_t read(char* into, std::size_t count) {
    if (size_ == 0) return read_from_system(into, count);
    if (count > left_) count = static_cast<std::size_t>(left_);
    if (count == 0) return 0;
    std::int64_t got = read_from_system(into, count);
    if (got > 0) left_ -= static_cast<std::uint64_t>(got);
    return got;
  }

 private:
  std::int64_t read_from_system(char* into, std::size_t count);

  std::intptr_t handle_ = -1;  // the platform's descriptor or handle
  bool open_ = false;
  std::uint64_t size_ = 0;
  std::uint64_t left_ = 0;  // of size_, not read yet
};

// Fills `into` with up to `count` bytes, reading until they are there or the file
// ends: how many were read, or -1 when reading failed.
inline std::int64_t read_up_to(file_reader& file, char* into, std::size_t count) {
  std::size_t total = 0;
  while (total < count) {
    std::int64_t got = file.read(into + total, count - total);
    if (got < 0) return -1;
    if (got == 0) break;
    total += static_cast<std::size_t>(got);
  }
  return static_cast<std::int64_t>(total);
}

}  // namespace oslink
