// Last-write times of files, for finding the newest log.
#pragma once

#include <cstdint>
#include <string>

namespace oslink {

// A last-write time in the platform's own ticks; only the order of two times counts.
struct file_time {
  std::int64_t ticks = 0;
};

// The last-write time of a regular file (links followed). False for a missing
// file, a directory or anything else that is not a regular file.
bool last_write_time(const std::string& path, file_time& time);

// -1 when a is earlier than b, 0 when equal, 1 when later.
int compare_file_time(const file_time& a, const file_time& b);

}  // namespace oslink
