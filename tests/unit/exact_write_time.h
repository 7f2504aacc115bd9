// Setting a file's last-write time to the nanosecond (to 100 ns on Windows).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#ifdef _WIN32
#include "oslink/windows_api.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace zubrika {

// A whole second of 2008-05-11, 20:00 UTC, in seconds since 1970.
constexpr std::int64_t a_contest_second = 1210536000;

#ifdef _WIN32
// The file's last-write time becomes `ticks` (FILETIME: 100 ns since 1601-01-01 UTC).
inline void set_write_time_ticks(const std::string& path, std::uint64_t ticks) {
  HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  FILETIME written;
  written.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
  written.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written)) << path;
  CloseHandle(file);
}
#endif

// The file's last-write time becomes `seconds` since 1970 plus `nanoseconds`
// (below one second, a multiple of 100 so that Windows keeps it exactly).
inline void set_exact_write_time(const std::string& path, std::int64_t seconds,
                                 std::int64_t nanoseconds) {
#ifdef _WIN32
  set_write_time_ticks(path, static_cast<std::uint64_t>(seconds + 11644473600) * 10000000 +
                                 static_cast<std::uint64_t>(nanoseconds / 100));
#else
  timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;  // the last-access time stays
  times[1].tv_sec = static_cast<time_t>(seconds);
  times[1].tv_nsec = static_cast<long>(nanoseconds);
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
#endif
}

}  // namespace zubrika
