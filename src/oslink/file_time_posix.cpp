/*
 * Reads a regular file's modification time through stat, links followed, and packs it into one
 * signed nanosecond count that compares as a plain integer.
 */
#include <sys/stat.h>

#include "file_time.h"

namespace oslink {

bool last_write_time(const std::string& path, file_time& time) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
#if defined(__APPLE__)
  const timespec& written = st.st_mtimespec;
#else
  const timespec& written = st.st_mtim;
#endif
  // 2 s and 5 ns become 2000000005.
  time.ticks = static_cast<std::int64_t>(written.tv_sec) * 1000000000 + written.tv_nsec;
  return true;
}

int compare_file_time(const file_time& a, const file_time& b) {
  return a.ticks < b.ticks ? -1 : a.ticks > b.ticks ? 1 : 0;
}

}  // namespace oslink
