#include "oslink/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "log_file.h"
#include "settings.h"
#include "temp_dir.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace zubrika {
namespace {

namespace fs = std::filesystem;

void append(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// What a writer adds after the open is not read: a log that keeps growing ends.
TEST(ReadFile, UpToTheSizeAtOpen) {
  temp_dir dir;
  const std::string path = dir.file("GROWING.ALL");
  dir.write("GROWING.ALL", "line 1\nline 2\n");
  for (oslink::final_link link : {oslink::final_link::follow, oslink::final_link::refuse}) {
    oslink::file_reader file(path, link);
    ASSERT_TRUE(file.is_open());
    ASSERT_EQ(file.size_at_open(), 14u);
    append(path, "line 3\n");  // a writer between the open and the read
    std::vector<char> into(64);
    EXPECT_EQ(oslink::read_up_to(file, into.data(), 4), 4);
    append(path, "line 4\n");  // and between two reads
    std::int64_t got = oslink::read_up_to(file, into.data() + 4, into.size() - 4);
    EXPECT_EQ(std::string(into.data(), static_cast<std::size_t>(got) + 4), "line 1\nline 2\n");
    EXPECT_EQ(file.read(into.data(), into.size()), 0);
    dir.write("GROWING.ALL", "line 1\nline 2\n");
  }
}

// A file that shrinks after the open ends where its bytes end.
TEST(ReadFile, ShrunkAfterOpen) {
  temp_dir dir;
  dir.write("SHRINKING.ALL", "line 1\nline 2\n");
  oslink::file_reader file(dir.file("SHRINKING.ALL"), oslink::final_link::follow);
  ASSERT_TRUE(file.is_open());
  fs::resize_file(dir.path() / "SHRINKING.ALL", 7);
  std::vector<char> into(64);
  EXPECT_EQ(oslink::read_up_to(file, into.data(), into.size()), 7);
}

TEST(ReadFile, OnlyRegularFiles) {
  temp_dir dir;
  fs::create_directory(dir.path() / "folder");
  EXPECT_FALSE(oslink::file_reader(dir.file("folder"), oslink::final_link::follow).is_open());
  EXPECT_FALSE(oslink::file_reader(dir.file("missing"), oslink::final_link::follow).is_open());
}

#ifndef _WIN32
TEST(ReadFile, ALinkAtTheNameIsRefusedOnlyWhenAsked) {
  temp_dir dir;
  dir.write("real", "bytes");
  fs::create_symlink("real", dir.path() / "link");
  EXPECT_TRUE(oslink::file_reader(dir.file("link"), oslink::final_link::follow).is_open());
  EXPECT_FALSE(oslink::file_reader(dir.file("link"), oslink::final_link::refuse).is_open());
}
#endif

#if defined(__linux__)
// /proc/self/maps tells a size of 0 and is read to its end. Thousands of mappings
// that cannot merge (every other page left out) make it far longer than 128 KiB, so
// that a read that stopped after its first buffer would miss most of them.
TEST(ReadFile, SizeZeroIsReadToTheEnd) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const int regions = 3000;
  char* area = static_cast<char*>(
      mmap(nullptr, page * 2 * regions, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(area, MAP_FAILED);
  for (int k = 0; k < regions; ++k) {
    ASSERT_EQ(mprotect(area + page * 2 * k, page, PROT_READ), 0);
  }
  loaded_log log;
  ASSERT_TRUE(load_log("/proc/self/maps", log));
  settings s = read_settings("/proc/self/maps");
  const std::string_view bytes = log.text();
  EXPECT_GT(bytes.size(), std::size_t{128} << 10);
  EXPECT_GT(s.later_lines.size(), static_cast<std::size_t>(regions));
  for (int k = 0; k < regions; k += 97) {
    char start[32];
    std::snprintf(
        start, sizeof start, "%lx-",
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(area + page * 2 * k)));
    EXPECT_NE(bytes.find(start), std::string_view::npos) << k;
  }
  munmap(area, page * 2 * regions);
}
#endif

}  // namespace
}  // namespace zubrika
