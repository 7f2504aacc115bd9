#include "oslink/directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "temp_dir.h"

#ifdef _WIN32
#include "oslink/windows_api.h"
#else
#include <sys/stat.h>

#include "other_user.h"
#endif

namespace zubrika {
namespace {

std::vector<std::string> list(const std::string& path) {
  std::vector<std::string> names;
  for (oslink::directory d(path); d;) names.push_back(d.next());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Directory, EveryEntryOnce) {
  temp_dir dir;
  dir.write("b.ALL", "x");
  dir.write(".hidden", "x");
  std::filesystem::create_directory(dir.path() / "sub");
  EXPECT_EQ(list(dir.path().string()),
            (std::vector<std::string>{".", "..", ".hidden", "b.ALL", "sub"}));
}

TEST(Directory, PathWithTrailingSeparator) {
  temp_dir dir;
  dir.write("a", "x");
  EXPECT_EQ(list(dir.path().string() + "/"), (std::vector<std::string>{".", "..", "a"}));
}

TEST(Directory, NothingToList) {
  temp_dir dir;
  dir.write("file", "x");
  for (const std::string& path : {dir.file("missing"), std::string(), dir.file("file"),
                                  dir.file("missing") + "/", dir.file("file") + "/"}) {
    oslink::directory d(path);
    EXPECT_FALSE(d) << path;
    EXPECT_TRUE(d.failed()) << path;  // no folder was listed
  }
}

// A folder that was listed whole has not failed, however few entries it has.
TEST(Directory, ListedWholeHasNotFailed) {
  temp_dir dir;
  dir.write("a", "x");
  std::filesystem::create_directory(dir.path() / "empty");
  for (const std::string& path :
       {dir.path().string(), dir.file("empty"), dir.file("empty") + "/"}) {
    oslink::directory d(path);
    while (d) d.next();
    EXPECT_FALSE(d.failed()) << path;
  }
}

TEST(Directory, FalseRightAfterTheLastEntry) {
  temp_dir dir;
  std::size_t handed_out = 0;
  oslink::directory d(dir.path().string());
  while (d) {
    d.next();
    ++handed_out;
  }
  EXPECT_EQ(handed_out, 2u);  // "." and ".."
}

#ifndef _WIN32

// A folder its user may enter but not read: its files open by name, yet it lists
// nothing, and that is a failure, not an empty folder.
TEST(Directory, FolderWithoutReadPermissionFails) {
  temp_dir dir;
  const std::string locked = dir.file("locked");
  std::filesystem::create_directory(locked);
  dir.write("locked/x.ALL", "x");
  ASSERT_EQ(chmod(locked.c_str(), 0311), 0);
  {
    effective_user as(nobody);
    oslink::directory d(locked);
    EXPECT_FALSE(d);
    EXPECT_TRUE(d.failed());
  }
  ASSERT_EQ(chmod(locked.c_str(), 0755), 0);
}

#endif  // _WIN32

TEST(SearchPattern, Table) {
  const std::pair<std::string, std::string> rows[] = {
      {".", ".\\*"},
      {"", "*"},
      {"C:\\logs", "C:\\logs\\*"},
      {"C:\\logs\\", "C:\\logs\\*"},  // no second backslash
      {"C:\\", "C:\\*"},
      {"logs/", "logs/\\*"},  // only a backslash counts as trailing
  };
  for (const auto& [path, pattern] : rows) EXPECT_EQ(oslink::search_pattern(path), pattern) << path;
}

#ifdef _WIN32

// The search pattern appends a backslash unless the path already ends in one.
TEST(DirectoryWindows, ThreeFilesWhateverTheSpelling) {
  temp_dir dir;
  for (const char* name : {"a.ALL", "b.txt", "c"}) dir.write(name, "x");
  std::string backslashes = dir.path().string();
  std::string slashes = backslashes;
  std::replace(slashes.begin(), slashes.end(), '\\', '/');
  const std::vector<std::string> expected{".", "..", "a.ALL", "b.txt", "c"};
  for (const std::string& path : {backslashes, backslashes + "\\", slashes, slashes + "/"}) {
    EXPECT_EQ(list(path), expected) << path;
  }
  working_directory here(dir.path());
  EXPECT_EQ(list("."), expected);
  EXPECT_EQ(list(".\\"), expected);
}

#endif  // _WIN32

}  // namespace
}  // namespace zubrika
