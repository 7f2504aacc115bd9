#include "oslink/files.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "log_file.h"
#include "oslink/directory.h"
#include "temp_dir.h"

#ifdef _WIN32
#include "oslink/windows_api.h"
#endif

namespace zubrika {
namespace {

TEST(RegularFile, OnlyRegularFiles) {
  temp_dir dir;
  dir.write("a.ALL", "log");
  std::filesystem::create_directory(dir.path() / "dir.ALL");
#ifdef _WIN32
  const std::string device = "NUL";
#else
  const std::string device = "/dev/null";
#endif
  EXPECT_TRUE(oslink::is_regular_file(dir.file("a.ALL")));
  for (const std::string& path :
       {dir.file("dir.ALL"), dir.file("gone.ALL"), std::string(), device}) {
    EXPECT_FALSE(oslink::is_regular_file(path)) << path;
  }
}

#ifdef _WIN32

// A log whose name has a letter beyond ASCII, in the bytes of the system's ANSI code
// page: the name that the listing hands out is the name that loads.
TEST(RegularFileWindows, NameInTheAnsiCodePageLoads) {
  char letter[8] = {};
  BOOL substituted = FALSE;
  int length =
      WideCharToMultiByte(CP_ACP, 0, L"\u0161", 1, letter, sizeof letter, nullptr, &substituted);
  ASSERT_TRUE(length > 0 && !substituted) << "the ANSI code page has no small s with caron";
  const std::string name = "OM3" + std::string(letter, static_cast<std::size_t>(length)) + ".ALL";

  temp_dir dir;
  working_directory here(dir.path());
  std::FILE* file = std::fopen(name.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("first\r\nsecond\r\n", file);
  std::fclose(file);

  std::string listed;
  for (oslink::directory d("."); d;) {
    std::string entry = d.next();
    if (entry.size() > 4 && entry.compare(entry.size() - 4, 4, ".ALL") == 0) listed = entry;
  }
  EXPECT_EQ(listed, name);
  EXPECT_TRUE(oslink::is_regular_file(name));
  loaded_log log;
  ASSERT_TRUE(load_log(name, log));
  EXPECT_EQ(log.text(), "first\r\nsecond\r\n");
}

#endif  // _WIN32

}  // namespace
}  // namespace zubrika
