/*
 * Reads a file's last-write time through a briefly opened handle and keeps the two 32-bit halves
 * of a FILETIME as one 64-bit count, split again for CompareFileTime.
 */
#include "file_time.h"

#include "windows_api.h"

namespace oslink {

namespace {

FILETIME to_filetime(const file_time& time) {
  const auto ticks = static_cast<std::uint64_t>(time.ticks);
  FILETIME result;
  // Ticks of 0x100000002 split into low 2 and high 1.
  result.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
  result.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return result;
}

}  // namespace

bool last_write_time(const std::string& path, file_time& time) {
  // Opened for query only (no read or write rights); a directory does not open this way.
  HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  FILETIME written;
  bool found = is_regular(file) && GetFileTime(file, nullptr, nullptr, &written);
  // Closed before the result is looked at, so neither outcome leaks the handle.
  CloseHandle(file);
  if (!found) return false;
  time.ticks = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(written.dwHighDateTime) << 32) | written.dwLowDateTime);
  return true;
}

int compare_file_time(const file_time& a, const file_time& b) {
  FILETIME first = to_filetime(a);
  FILETIME second = to_filetime(b);
  return static_cast<int>(CompareFileTime(&first, &second));
}

}  // namespace oslink
