// The settings file on disk: which files are rewritten, and how.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings.h"
#include "temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include "other_user.h"
#include "size_limit.h"
#endif

namespace zubrika {
namespace {

namespace fs = std::filesystem;

const std::string old_text = "Power:QRO\nRuns:9\n";
const std::string counted_text = "Power:QRO\r\nRuns:10\r\n";

// Only a file without any write bit counts as read-only.
TEST(SettingsFile, AnyWriteBitMeansWritable) {
  struct row {
    fs::perms bits;
    bool rewritten;
  };
  const fs::perms r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const std::vector<row> rows = {
      {r | fs::perms::owner_write, true},
#ifndef _WIN32  // Windows knows one read-only flag, not the bits of group and others
      {r | fs::perms::group_write, true},
      {r | fs::perms::others_write, true},
      {fs::perms::owner_read | fs::perms::others_write, true},
#endif
      {r, false},
  };
  for (const row& w : rows) {
    temp_dir dir;
    const std::string path = dir.file("ZUBRIKA.INI");
    dir.write("ZUBRIKA.INI", old_text);
    fs::permissions(path, w.bits);
    const fs::perms bits = fs::status(path).permissions();
    EXPECT_EQ(count_run(path), 10);
    EXPECT_EQ(dir.read("ZUBRIKA.INI"), w.rewritten ? counted_text : old_text)
        << static_cast<int>(w.bits);
    EXPECT_EQ(fs::status(path).permissions(), bits);  // kept by the rewrite
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
  }
}

#ifndef _WIN32

// A settings file shared through a link keeps counting, and the link stays.
TEST(SettingsFile, ThroughALink) {
  temp_dir dir;
  working_directory here(dir.path());
  fs::create_directory("shared");
  dir.write("shared/ZUBRIKA.INI", old_text);
  fs::create_symlink("shared/ZUBRIKA.INI", "ZUBRIKA.INI");
  EXPECT_EQ(count_run("ZUBRIKA.INI"), 10);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status("ZUBRIKA.INI")));
  EXPECT_EQ(dir.read("shared/ZUBRIKA.INI"), counted_text);
}

// A link that root made is trusted by every user: the settings file it leads to is
// read for a user who neither made the link nor owns its folder.
TEST(SettingsFile, RootsLinkIsFollowedForAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << "a link of root's run by another user needs root";
  temp_dir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  fs::create_directories(dir.path() / "shared");
  fs::create_directories(dir.path() / "settings");
  dir.write("settings/ZUBRIKA.INI", "Power:QRP\r\nRuns:4\r\n");
  fs::create_symlink("../settings/ZUBRIKA.INI", dir.path() / "shared" / "ZUBRIKA.INI");
  const std::string shared = dir.file("shared");
  ASSERT_EQ(chown(shared.c_str(), daemon_user, daemon_user), 0);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);

  effective_user as(nobody);
  const settings read = read_settings(shared + "/ZUBRIKA.INI");
  EXPECT_FALSE(read.foreign_link);
  EXPECT_TRUE(read.is_qrp);
}

// A named pipe is no settings file: nothing is read from it (it would wait for a
// writer), and nothing is written.
TEST(SettingsFile, PipeCountsAsMissing) {
  temp_dir dir;
  const std::string path = dir.file("ZUBRIKA.INI");
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  settings s = read_settings(path);
  EXPECT_FALSE(s.is_qrp);
  EXPECT_EQ(advance_run_counter(s, path), std::nullopt);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path)));
}

// The file is never overwritten in place: where no temporary file can be made beside
// it (here its name leaves no room for a longer one), or none filled, it stays.
TEST(SettingsFile, NeverWrittenInPlace) {
  temp_dir dir;
  const std::string name = std::string(245, 's') + ".INI";
  dir.write(name, old_text);
  EXPECT_EQ(count_run(dir.file(name)), 10);
  EXPECT_EQ(dir.read(name), old_text);

  dir.write("ZUBRIKA.INI", old_text);
  {
    file_size_limit limit(0);
    EXPECT_EQ(count_run(dir.file("ZUBRIKA.INI")), 10);
  }
  EXPECT_EQ(dir.read("ZUBRIKA.INI"), old_text);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

#endif  // _WIN32

}  // namespace
}  // namespace zubrika
