#include "oslink/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_dir.h"

namespace zubrika {
namespace {

namespace fs = std::filesystem;

// A file is read-only when no write bit is left; any one of them makes it writable.
TEST(ReadOnly, WriteBits) {
  const struct {
    fs::perms write_bits;
    bool read_only;
  } rows[] = {
      {fs::perms::none, true},
      {fs::perms::owner_write, false},
#ifndef _WIN32
      // Windows has one read-only attribute, not a bit for each class of users.
      {fs::perms::group_write, false},
      {fs::perms::others_write, false},
#endif
  };
  const fs::perms all_write_bits =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  temp_dir dir;
  dir.write("ZUBRIKA.INI", "Power:QRO\n");
  const std::string path = dir.file("ZUBRIKA.INI");
  for (const auto& row : rows) {
    fs::permissions(path, all_write_bits, fs::perm_options::remove);
    fs::permissions(path, row.write_bits, fs::perm_options::add);
    EXPECT_EQ(oslink::is_read_only(path), row.read_only) << static_cast<int>(row.write_bits);
  }
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_FALSE(oslink::is_read_only(dir.file("missing.INI")));
}

#ifndef _WIN32

// A link answers for the file it leads to.
TEST(ReadOnly, LinksAreFollowed) {
  temp_dir dir;
  dir.write("ZUBRIKA.INI", "Power:QRO\n");
  fs::create_symlink("ZUBRIKA.INI", dir.path() / "link.INI");
  fs::permissions(dir.file("ZUBRIKA.INI"),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_TRUE(oslink::is_read_only(dir.file("link.INI")));
  fs::permissions(dir.file("ZUBRIKA.INI"), fs::perms::owner_write, fs::perm_options::add);
}

#endif  // _WIN32

}  // namespace
}  // namespace zubrika
