#include "replace_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>

#include "size_limit.h"
#endif

namespace zubrika {
namespace {

namespace fs = std::filesystem;

// Every entry below `dir` (folders, files, links), as paths relative to it.
std::set<std::string> entries(const temp_dir& dir) {
  std::set<std::string> found;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir.path())) {
    found.insert(e.path().lexically_relative(dir.path()).generic_string());
  }
  return found;
}

// Hands out the tags 1, 2, 3, ... so that a test knows the temporary names in advance.
unsigned last_counted_tag = 0;
unsigned counted_tags() { return ++last_counted_tag; }

TEST(ReplaceFile, TemporaryName) {
  EXPECT_EQ(temporary_name("TAVU_hlas.htm", 0x1a2b3c4d), ".TAVU_hlas.htm.~zubrika-1a2b3c4d");
  EXPECT_EQ(temporary_name("ZUBRIKA.INI", 7), ".ZUBRIKA.INI.~zubrika-00000007");
  EXPECT_NE(temporary_name("ZUBRIKA.INI", random_tag()), temporary_name("ZUBRIKA.INI", 0));
}

// What stands in the folder beforehand; each is left exactly as it was, apart from
// the file that is replaced.
TEST(ReplaceFile, NothingButTheFileChanges) {
  struct row {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
    std::vector<std::string> folders;
  };
  const std::vector<row> rows = {
      {"no file yet", {}, {}},
      {"an old file", {{"page", "old page"}}, {}},
      {"the user's own files at the names of old temporaries",
       {{"page", "old page"}, {"page.new", "mine"}, {".page.new", "mine too"}},
       {}},
      {"a folder at the name of an old temporary", {{"page.new/keep", "mine"}}, {"page.new"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    temp_dir dir;
    for (const std::string& folder : r.folders) fs::create_directory(dir.path() / folder);
    for (const auto& [name, bytes] : r.files) dir.write(name, bytes);
    std::set<std::string> before = entries(dir);
    before.insert("page");

    EXPECT_EQ(replace_file(dir.file("page"), "new page"), replace_result::replaced);
    EXPECT_EQ(dir.read("page"), "new page");
    EXPECT_EQ(entries(dir), before);  // no temporary file left behind
    for (const auto& [name, bytes] : r.files) {
      EXPECT_EQ(dir.read(name), name == "page" ? "new page" : bytes) << name;
    }
  }
}

TEST(ReplaceFile, AFolderAtTheNameIsLeftAlone) {
  temp_dir dir;
  fs::create_directory(dir.path() / "page");
  for (when_no_new_file fallback : {when_no_new_file::leave_it, when_no_new_file::write_in_place}) {
    EXPECT_EQ(replace_file(dir.file("page"), "new page", fallback), replace_result::not_written);
    EXPECT_EQ(entries(dir), std::set<std::string>{"page"});
  }
}

// Whatever stands at a temporary name is the user's, or a run's of this moment, not a
// leftover to clear away: the next name is tried, and when every name is taken the
// old file stays as it is (never written in place: the folder does take new files).
TEST(ReplaceFile, TakenTemporaryNamesAreSkipped) {
  for (int taken : {1, temporary_name_tries - 1, temporary_name_tries}) {
    for (when_no_new_file fallback :
         {when_no_new_file::leave_it, when_no_new_file::write_in_place}) {
      SCOPED_TRACE(std::to_string(taken) + " taken, fallback " +
                   std::to_string(static_cast<int>(fallback)));
      temp_dir dir;
      dir.write("page", "old page, a long one");
      last_counted_tag = 0;
      for (unsigned tag = 1; tag <= static_cast<unsigned>(taken); ++tag) {
        dir.write(temporary_name("page", tag), "mine");
      }
      std::set<std::string> before = entries(dir);

      bool saved = taken < temporary_name_tries;
      EXPECT_EQ(replace_file(dir.file("page"), "new page", fallback, counted_tags),
                saved ? replace_result::replaced : replace_result::not_written);
      EXPECT_EQ(dir.read("page"), saved ? "new page" : "old page, a long one");
      EXPECT_EQ(entries(dir), before);
      for (unsigned tag = 1; tag <= static_cast<unsigned>(taken); ++tag) {
        EXPECT_EQ(dir.read(temporary_name("page", tag)), "mine");
      }
    }
  }
}

#ifndef _WIN32

// The file that the links lead to is replaced beside itself; the links stay.
TEST(ReplaceFile, ThroughLinks) {
  temp_dir dir;
  working_directory here(dir.path());
  fs::create_directories("shared/pages");
  dir.write("shared/ZUBRIKA.INI", "Power:QRO\r\nRuns:4\r\n");
  fs::create_symlink("shared/ZUBRIKA.INI", "ZUBRIKA.INI");
  fs::create_symlink("shared/pages/current.htm", "TAVU_hlas.htm");
  fs::create_symlink("../../shared/page.htm", "shared/pages/current.htm");  // dangling
  std::set<std::string> before = entries(dir);
  before.insert("shared/page.htm");

  EXPECT_EQ(replace_file("ZUBRIKA.INI", "Power:QRO\r\nRuns:5\r\n"), replace_result::replaced);
  EXPECT_EQ(replace_file("TAVU_hlas.htm", "new page", when_no_new_file::write_in_place),
            replace_result::replaced);
  EXPECT_EQ(fs::read_symlink("ZUBRIKA.INI"), "shared/ZUBRIKA.INI");
  EXPECT_EQ(fs::read_symlink("TAVU_hlas.htm"), "shared/pages/current.htm");
  EXPECT_EQ(fs::read_symlink("shared/pages/current.htm"), "../../shared/page.htm");
  EXPECT_EQ(dir.read("shared/ZUBRIKA.INI"), "Power:QRO\r\nRuns:5\r\n");
  EXPECT_EQ(dir.read("shared/page.htm"), "new page");
  EXPECT_EQ(entries(dir), before);
}

TEST(ReplaceFile, LinksToNoFileAreLeftAlone) {
  temp_dir dir;
  working_directory here(dir.path());
  ASSERT_EQ(mkfifo("pipe", 0644), 0);
  fs::create_symlink("pipe", "to_pipe");
  fs::create_symlink(".", "to_folder");
  fs::create_symlink("loop", "loop");
  std::set<std::string> before = entries(dir);
  for (const char* link : {"to_pipe", "to_folder", "loop"}) {
    EXPECT_EQ(replace_file(link, "new page", when_no_new_file::write_in_place),
              replace_result::not_written)
        << link;
  }
  EXPECT_EQ(entries(dir), before);
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status("pipe")));
}

TEST(ReplaceFile, PermissionBitsKept) {
  temp_dir dir;
  for (fs::perms bits : {fs::perms::owner_read | fs::perms::owner_write,
                         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read | fs::perms::group_write}) {
    dir.write("ZUBRIKA.INI", "old");
    fs::permissions(dir.path() / "ZUBRIKA.INI", bits);
    EXPECT_EQ(replace_file(dir.file("ZUBRIKA.INI"), "new"), replace_result::replaced);
    EXPECT_EQ(dir.read("ZUBRIKA.INI"), "new");
    EXPECT_EQ(fs::status(dir.path() / "ZUBRIKA.INI").permissions(), bits);
  }
}

// A name that fits while the temporary name beside it does not (a component is at
// most 255 bytes): no temporary file can be named there, whoever runs the test. The
// folder's permissions do not refuse it, so the old page is not written in place.
TEST(ReplaceFile, TemporaryNameTooLong) {
  const std::string name = std::string(240, 'p') + ".htm";
  for (when_no_new_file fallback : {when_no_new_file::leave_it, when_no_new_file::write_in_place}) {
    temp_dir dir;
    dir.write(name, "old page, longer than the new one");
    EXPECT_EQ(replace_file(dir.file(name), "new page", fallback), replace_result::not_written);
    EXPECT_EQ(dir.read(name), "old page, longer than the new one");
    EXPECT_EQ(entries(dir), std::set<std::string>{name});
    EXPECT_EQ(replace_file(dir.file("q" + name), "new page", fallback),
              replace_result::not_written);
    EXPECT_EQ(entries(dir), std::set<std::string>{name});
  }
}

// The disk takes no more byte, or only a few: the temporary file cannot be filled,
// and the old file stays whole; it is not written in place instead.
TEST(ReplaceFile, DiskFull) {
  for (rlim_t room : {0, 4}) {
    temp_dir dir;
    dir.write("page", "old page, a longer one");
    {
      file_size_limit limit(room);
      EXPECT_EQ(replace_file(dir.file("page"), "NEW PAGE", when_no_new_file::write_in_place),
                replace_result::not_written);
    }
    EXPECT_EQ(dir.read("page"), "old page, a longer one") << room;
    EXPECT_EQ(entries(dir), std::set<std::string>{"page"});
  }
}

#endif  // _WIN32

}  // namespace
}  // namespace zubrika
