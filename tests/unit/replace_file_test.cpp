#include "replace_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "temp_dir.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "other_user.h"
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

// Only the exact names the program gives its temporary files, for that file.
TEST(ReplaceFile, TemporaryNamePattern) {
  const struct {
    const char* entry;
    bool temporary;
  } rows[] = {
      {".TAVU_hlas.htm.~zubrika-1a2b3c4d", true},
      {".TAVU_hlas.htm.~zubrika-00000000", true},
      {".TAVU_hlas.htm.~zubrika-ffffffff", true},
      {".TAVU_hlas.htm.~zubrika-1a2b3c4", false},    // 7 digits
      {".TAVU_hlas.htm.~zubrika-1a2b3c4d5", false},  // 9 digits
      {".TAVU_hlas.htm.~zubrika-1A2B3C4D", false},   // the program writes small letters
      {".TAVU_hlas.htm.~zubrika-1a2b3c4g", false},
      {"TAVU_hlas.htm.~zubrika-1a2b3c4d", false},  // no leading dot
      {"..TAVU_hlas.htm.~zubrika-1a2b3c4", false},
      {".ZUBRIKA.INI.~zubrika-1a2b3c4d", false},  // another file's
      {".TAVU_hlas.htm.~zubrik-1a2b3c4d0", false},
      {".TAVU_hlas.htm.new", false},
      {"", false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(is_temporary_name(row.entry, "TAVU_hlas.htm"), row.temporary) << row.entry;
  }
  EXPECT_TRUE(is_temporary_name(temporary_name("ZUBRIKA.INI", random_tag()), "ZUBRIKA.INI"));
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

// Old temporaries of a linked page lie beside the file the link leads to, where the
// runs made them: they are cleared there, a fresh one (a run of this moment) kept.
TEST(ReplaceFile, StaleTemporariesBesideTheLinkedFile) {
  temp_dir dir;
  working_directory here(dir.path());
  fs::create_directory("shared");
  dir.write("shared/page.htm", "old page");
  fs::create_symlink("shared/page.htm", "TAVU_hlas.htm");
  const std::string stale = "shared/" + temporary_name("page.htm", 0xa);
  const std::string fresh = "shared/" + temporary_name("page.htm", 0xb);
  dir.write(stale, "left by a killed run");
  dir.write(fresh, "a run of this moment");
  fs::last_write_time(dir.path() / stale, fs::file_time_type::clock::now() - std::chrono::hours(2));

  EXPECT_EQ(replace_file("TAVU_hlas.htm", "new page"), replace_result::replaced);
  EXPECT_EQ(dir.read("shared/page.htm"), "new page");
  EXPECT_FALSE(fs::exists(dir.path() / stale));
  EXPECT_EQ(dir.read(fresh), "a run of this moment");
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

// A link that another user planted, a file without write bits, another user's file
// that the running user may not write: each stays as it is, and the answer says why.
TEST(ReplaceFile, LeftAloneOnPurpose) {
  if (geteuid() != 0) GTEST_SKIP() << "files of other users need root";
  struct row {
    const char* what;
    bool foreign_link;  // "page" is a link to "victim", made by nobody
    mode_t bits;        // of the file the name leads to, owned by root
    uid_t running_user;
    replace_result answer;
  };
  const row rows[] = {
      {"another user's link", true, 0644, 0, replace_result::foreign_link},
      {"no write bit, run by root", false, 0444, 0, replace_result::not_writable},
      {"no write bit for anyone but its owner", false, 0644, nobody, replace_result::not_writable},
      {"writable by all", false, 0666, nobody, replace_result::replaced},
      {"root's own file", false, 0644, 0, replace_result::replaced},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    temp_dir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);  // anyone may make files here
    const std::string target = r.foreign_link ? "victim" : "page";
    dir.write(target, "old bytes");
    ASSERT_EQ(chmod(dir.file(target).c_str(), r.bits), 0);
    if (r.foreign_link) {
      fs::create_symlink("victim", dir.path() / "page");
      ASSERT_EQ(lchown(dir.file("page").c_str(), nobody, nobody), 0);
    }
    std::set<std::string> before = entries(dir);
    {
      effective_user as(r.running_user);
      EXPECT_EQ(replace_file(dir.file("page"), "new bytes", when_no_new_file::write_in_place),
                r.answer);
    }
    EXPECT_EQ(dir.read(target), r.answer == replace_result::replaced ? "new bytes" : "old bytes");
    EXPECT_EQ(entries(dir), before);
    if (r.foreign_link) {
      EXPECT_TRUE(fs::is_symlink(dir.path() / "page"));
    }
  }
}

// A run removes the temporary files of the file it writes that runs left behind:
// only regular files of this program's names, the running user's, written more than
// an hour ago. Anything else at such a name is another run's, another user's, or not
// a temporary file at all, and stays.
TEST(ReplaceFile, StaleTemporariesRemoved) {
  if (geteuid() != 0) GTEST_SKIP() << "files of other users need root";
  enum class kind { file, folder, link };
  struct row {
    const char* name;
    kind what;
    uid_t owner;
    int age_minutes;
    bool removed;
  };
  const row rows[] = {
      {".page.~zubrika-0000a001", kind::file, 0, 61, true},
      {".page.~zubrika-0000a002", kind::file, 0, 24 * 60, true},
      {".page.~zubrika-0000a003", kind::file, 0, 59, false},  // a run may still write it
      {".page.~zubrika-0000a004", kind::file, 0, 0, false},
      {".page.~zubrika-0000a005", kind::file, nobody, 120, false},
      {".page.~zubrika-0000a006", kind::folder, 0, 120, false},
      {".page.~zubrika-0000a007", kind::link, 0, 120, false},
      {".page.~zubrika-0000A008", kind::file, 0, 120, false},
      {".page.~zubrika-0000a09", kind::file, 0, 120, false},
      {".other.~zubrika-0000a010", kind::file, 0, 120, false},
      {"page.~zubrika-0000a011", kind::file, 0, 120, false},
  };
  temp_dir dir;
  dir.write("page", "old page");
  dir.write("target", "a link's target");
  std::set<std::string> kept = {"page", "target"};
  const time_t now = time(nullptr);
  for (const row& r : rows) {
    const fs::path path = dir.path() / r.name;
    switch (r.what) {
      case kind::file:
        dir.write(r.name, "left behind");
        break;
      case kind::folder:
        fs::create_directory(path);
        break;
      case kind::link:
        fs::create_symlink("target", path);
        break;
    }
    // The time of the entry itself, a link's too.
    timespec times[2] = {{now - r.age_minutes * 60, 0}, {now - r.age_minutes * 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    ASSERT_EQ(lchown(path.c_str(), r.owner, r.owner), 0);
    if (!r.removed) kept.insert(r.name);
  }
  EXPECT_EQ(replace_file(dir.file("page"), "new page"), replace_result::replaced);
  EXPECT_EQ(entries(dir), kept);
  EXPECT_EQ(dir.read("target"), "a link's target");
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
