/*
 * Checks that a file's last write time is read as the system keeps it and that two such times are
 * put in the right order. The tests create files in a temp_dir, set their times where the time
 * matters, read them with last_write_time and hand the results to compare_file_time, which gives
 * -1, 0 or 1. On Windows the times are also set as raw ticks, once to read the same number back
 * and once to see which file choose_newest_log picks.
 */
#include "oslink/file_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "exact_write_time.h"
#include "newest_log.h"
#include "temp_dir.h"

#ifdef _WIN32
#include "oslink/windows_api.h"
#endif

namespace zubrika {
namespace {

namespace fs = std::filesystem;

TEST(FileTime, OnlyRegularFilesHaveOne) {
  temp_dir dir;
  dir.write("a.ALL", "log");
  fs::create_directory(dir.path() / "dir.ALL");
#ifdef _WIN32
  const std::string device = "NUL";
#else
  const std::string device = "/dev/null";
#endif
  // The first call below has to succeed; after a refusal only the result is checked, not what this
  // then holds.
  oslink::file_time time;
  EXPECT_TRUE(oslink::last_write_time(dir.file("a.ALL"), time));
  // The directory and the null device exist and still have to be refused like the missing path, so
  // being there is not enough.
  for (const std::string& path : {dir.file("dir.ALL"), dir.file("gone.ALL"), device}) {
    EXPECT_FALSE(oslink::last_write_time(path, time)) << path;
  }
}

TEST(FileTime, OrderFollowsTheWriteTimes) {
  temp_dir dir;
  dir.write("old.ALL", "log");
  dir.write("new.ALL", "log");
  dir.write("same.ALL", "log");
  // All three set the same way: a file system may keep finer times than it is given.
  const fs::file_time_type base = fs::last_write_time(dir.path() / "old.ALL");
  fs::last_write_time(dir.path() / "old.ALL", base);
  fs::last_write_time(dir.path() / "new.ALL", base + std::chrono::seconds(1));
  fs::last_write_time(dir.path() / "same.ALL", base);

  oslink::file_time old_time, new_time, same_time;
  ASSERT_TRUE(oslink::last_write_time(dir.file("old.ALL"), old_time));
  ASSERT_TRUE(oslink::last_write_time(dir.file("new.ALL"), new_time));
  ASSERT_TRUE(oslink::last_write_time(dir.file("same.ALL"), same_time));
  EXPECT_EQ(oslink::compare_file_time(old_time, new_time), -1);
  EXPECT_EQ(oslink::compare_file_time(new_time, old_time), 1);
  EXPECT_EQ(oslink::compare_file_time(old_time, same_time), 0);
}

// Times that differ only below one second, and times on both sides of a second's
// boundary: the fraction counts, and never outweighs a whole second.
TEST(FileTime, FractionsOfASecondCount) {
  struct row {
    std::int64_t first_ns, second_ns;  // after a_contest_second
    int order;
  };
  // The offsets are multiples of 100 ns, the FILETIME tick, so neighbours such as 999999900 and
  // 1000000000 stay distinct on Windows too.
  const row rows[] = {
      {100, 200, -1},
      {200, 100, 1},
      {500000000, 500000000, 0},
      {999999900, 1000000000, -1},
      {1000000000, 999999900, 1},
      {0, 999999900, -1},
      {999999900, 999999900, 0},
  };
  for (const row& r : rows) {
    temp_dir dir;
    dir.write("first.ALL", "log");
    dir.write("second.ALL", "log");
    // Seconds and fraction are set apart: 1000000000 becomes one second more with a fraction of 0,
    // while 999999900 stays within the first second.
    set_exact_write_time(dir.file("first.ALL"), a_contest_second + r.first_ns / 1000000000,
                         r.first_ns % 1000000000);
    set_exact_write_time(dir.file("second.ALL"), a_contest_second + r.second_ns / 1000000000,
                         r.second_ns % 1000000000);
    oslink::file_time first, second;
    ASSERT_TRUE(oslink::last_write_time(dir.file("first.ALL"), first));
    ASSERT_TRUE(oslink::last_write_time(dir.file("second.ALL"), second));
    EXPECT_EQ(oslink::compare_file_time(first, second), r.order)
        << r.first_ns << " " << r.second_ns;
  }
}

#ifdef _WIN32

// FILETIME ticks: 100 ns since 1601-01-01 UTC.
constexpr std::uint64_t ticks_2008_05_11_20h = 128550096000000000u;

void set_write_time(const std::string& path, std::uint64_t ticks) {
  set_write_time_ticks(path, ticks);
}

TEST(FileTimeWindows, ReadsTheExactWriteTime) {
  temp_dir dir;
  dir.write("a.ALL", "log");
  set_write_time(dir.file("a.ALL"), ticks_2008_05_11_20h);
  oslink::file_time time;
  ASSERT_TRUE(oslink::last_write_time(dir.file("a.ALL"), time));
  EXPECT_EQ(static_cast<std::uint64_t>(time.ticks), ticks_2008_05_11_20h);
}

// Times that differ in only one of the two 32-bit halves, the lower half with its
// top bit set or clear.
TEST(FileTimeWindows, DiscoveryWithExplicitTimes) {
  struct row {
    std::uint64_t first, second;
    const char* newest;
  };
  // Clears the lower half. Adding 0x100000000 then raises the upper half by one, which is one tick
  // later than high | 0xFFFFFFFF.
  const std::uint64_t high = ticks_2008_05_11_20h & ~std::uint64_t{0xFFFFFFFF};
  // Read as a signed 32-bit number, 0x80000000 would come before 0x7FFFFFFF; the first two rows
  // catch that.
  const row rows[] = {
      {high | 0x7FFFFFFF, high | 0x80000000, "second.ALL"},
      {high | 0x80000000, high | 0x7FFFFFFF, "first.ALL"},
      {high + 0x100000000, high | 0xFFFFFFFF, "first.ALL"},
      {high | 0xFFFFFFFF, high + 0x100000000, "second.ALL"},
      {high | 0x80000000, high | 0x80000000, "first.ALL"},  // a tie: the one listed first
  };
  for (const row& r : rows) {
    temp_dir dir;
    dir.write("first.ALL", "log");
    dir.write("second.ALL", "log");
    set_write_time(dir.file("first.ALL"), r.first);
    set_write_time(dir.file("second.ALL"), r.second);
    // The names passed below are relative, so the current directory has to be the one that holds
    // the files.
    working_directory here(dir.path());
    EXPECT_EQ(choose_newest_log({"first.ALL", "second.ALL"}), r.newest)
        << std::hex << r.first << " " << r.second;
  }
}

#endif  // _WIN32

}  // namespace
}  // namespace zubrika
