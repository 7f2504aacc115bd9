#include "oslink/directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "temp_dir.h"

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
  for (const std::string& path : {dir.file("missing"), std::string(), dir.file("file")}) {
    oslink::directory d(path);
    EXPECT_EQ(static_cast<void*>(d), nullptr) << path;
  }
}

TEST(Directory, ConversionIsNullRightAfterTheLastEntry) {
  temp_dir dir;
  std::size_t handed_out = 0;
  oslink::directory d(dir.path().string());
  while (d) {
    d.next();
    ++handed_out;
  }
  EXPECT_EQ(handed_out, 2u);  // "." and ".."
}

}  // namespace
}  // namespace zubrika
