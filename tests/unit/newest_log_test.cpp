#include "newest_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "exact_write_time.h"
#include "oslink/directory.h"
#include "temp_dir.h"

namespace zubrika {
namespace {

namespace fs = std::filesystem;

TEST(LogName, Table) {
  const std::pair<std::string, bool> rows[] = {
      {"OM3ABC.ALL", true},
      {"om3abc.all", true},
      {".ALL", true},
      {"OM3ABC.ALLX", true},  // nothing after the four characters is examined
      {"OM3ABC.All", true},   // any letter case
      {"Mixed.All", true},
      {"x.aLl", true},
      {"x.All.bak", false},
      {"a.All_b.all", false},
      {"x.Al", false},
      {"xAll", false},
      {"x.All~", true},
      {"OM3ABC.ALL.bak", false},
      {"OM3ABC.ALL.all", false},
      {"a.ALL_b.all", false},  // both, the last dot after the first one
      {"a.all_b.ALL", false},  // and the other way round
      {"a.ALL.ALL", false},    // one of them twice: its first occurrence is not the last dot
      {"X.ALL~", true},        // an editor's backup name
      {"X.all~", true},
      {"OM3ABC.TXT", false},
      {".", false},
      {"..", false},
      {std::string(29, 'x') + ".ALL", true},
      {std::string(40, 'x') + ".ALL", true},  // no limit before the dot
      {"x.y.ALL", true},
  };
  for (const auto& [name, passes] : rows) EXPECT_EQ(is_log_name(name), passes) << name;
}

class NewestLog : public ::testing::Test {
 protected:
  void make(const std::string& name, int minutes_ago) {
    dir.write(name, "log");
    fs::last_write_time(dir.path() / name,
                        fs::file_time_type::clock::now() - std::chrono::minutes(minutes_ago));
  }
  std::optional<std::string> choose(const std::vector<std::string>& names) {
    working_directory here(dir.path());
    return choose_newest_log(names);
  }
  temp_dir dir;
};

TEST_F(NewestLog, LatestWinsWhateverTheOrder) {
  make("old.ALL", 60);
  make("new.ALL", 5);
  EXPECT_EQ(choose({"old.ALL", "new.ALL"}), "new.ALL");
  EXPECT_EQ(choose({"new.ALL", "old.ALL"}), "new.ALL");
}

TEST_F(NewestLog, EqualTimesGoToTheFirstListed) {
  make("a.ALL", 10);
  make("b.ALL", 10);
  fs::last_write_time(dir.path() / "b.ALL", fs::last_write_time(dir.path() / "a.ALL"));
  EXPECT_EQ(choose({"b.ALL", "a.ALL"}), "b.ALL");
  EXPECT_EQ(choose({"a.ALL", "b.ALL"}), "a.ALL");
}

TEST_F(NewestLog, OnlyRegularFiles) {
  make("old.ALL", 60);
  fs::create_directory(dir.path() / "dir.ALL");  // newer, but a directory
  EXPECT_EQ(choose({"dir.ALL", "old.ALL"}), "old.ALL");
  EXPECT_EQ(choose({"dir.ALL", "gone.ALL"}), std::nullopt);
  EXPECT_EQ(choose({}), std::nullopt);
}

TEST_F(NewestLog, CollectsPassingNamesInListingOrder) {
  make("b.ALL", 1);
  make("a.all", 1);
  make("c.ALL.bak", 1);
  make("d.txt", 1);
  std::vector<std::string> names = collect_candidate_logs(folder_entries(dir.path().string()));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.all", "b.ALL"}));
}

TEST_F(NewestLog, TimesThatDifferBelowASecond) {
  for (const char* name : {"old.ALL", "new.ALL"}) dir.write(name, "log");
  set_exact_write_time(dir.file("old.ALL"), a_contest_second, 999999800);
  set_exact_write_time(dir.file("new.ALL"), a_contest_second, 999999900);
  EXPECT_EQ(choose({"old.ALL", "new.ALL"}), "new.ALL");
  EXPECT_EQ(choose({"new.ALL", "old.ALL"}), "new.ALL");
}

// The names as the lister hands them out, unsorted.
std::vector<std::string> listing_order(const std::string& path) {
  std::vector<std::string> names;
  for (oslink::directory d(path); d;) names.push_back(d.next());
  return names;
}

const std::vector<std::string> tied_names = {"a.ALL", "b.ALL", "c.all", "d.ALL",
                                             "e.ALL", "f.all", "g.ALL", "h.ALL"};

bool is_tied(const std::string& name) {
  return std::find(tied_names.begin(), tied_names.end(), name) != tied_names.end();
}

// Eight logs written at the same instant and one older by 100 ns: the first of the
// eight in the folder's own listing order wins, whatever the order of their names.
TEST_F(NewestLog, EqualTimesGoToTheFirstInTheRealListing) {
  for (const std::string& name : tied_names) {
    dir.write(name, "log");
    set_exact_write_time(dir.file(name), a_contest_second, 500000100);
  }
  dir.write("older.ALL", "log");
  set_exact_write_time(dir.file("older.ALL"), a_contest_second, 500000000);
  dir.write("other.txt", "x");

  working_directory here(dir.path());
  std::vector<std::string> listed = listing_order(".");
  auto first_tied = std::find_if(listed.begin(), listed.end(), is_tied);
  ASSERT_NE(first_tied, listed.end());
  EXPECT_EQ(choose_newest_log(collect_candidate_logs(folder_entries("."))), *first_tied);
}

TEST_F(NewestLog, CandidatesKeepTheListingOrder) {
  for (const std::string& name : tied_names) dir.write(name, "log");
  dir.write("c.ALL.bak", "x");
  dir.write("d.txt", "x");
  std::vector<std::string> expected;
  for (const std::string& name : listing_order(dir.path().string())) {
    if (is_tied(name)) expected.push_back(name);
  }
  ASSERT_EQ(expected.size(), tied_names.size());
  EXPECT_EQ(collect_candidate_logs(folder_entries(dir.path().string())), expected);
}

// A listing that opens says it is whole; a path that is no folder says it failed.
TEST(ListFolder, FailsOnlyWhereNoFolderIsListed) {
  temp_dir dir;
  dir.write("a.ALL", "x");
  const folder_listing listed = list_folder(dir.path().string());
  EXPECT_FALSE(listed.failed);
  EXPECT_EQ(listed.entries.size(), 3u);  // ".", ".." and a.ALL
  for (const std::string& path : {dir.file("missing"), dir.file("a.ALL")}) {
    const folder_listing none = list_folder(path);
    EXPECT_TRUE(none.failed) << path;
    EXPECT_TRUE(none.entries.empty()) << path;
  }
}

// The logs of the folder a named log's path points into, by the scan's rules (regular
// files; .log and .txt by their Cabrillo start, read in that folder), in byte order.
TEST(LogsBeside, TheFolderTheNamePointsInto) {
  temp_dir dir;
  fs::create_directory(dir.path() / "sub");
  for (const char* name : {"b.ALL", "Mixed.All", "a.cbr", "z.adif", "x.ALL.bak", "notes.txt"}) {
    dir.write(std::string("sub/") + name, "log");
  }
  dir.write("sub/cabrillo.log", "START-OF-LOG: 3.0\r\n");
  dir.write("sub/other.log", "a program's log\r\n");
  fs::create_directory(dir.path() / "sub" / "dir.ALL");
  dir.write("here.ALL", "log");
  dir.write("here.log", "START-OF-LOG: 3.0\r\n");

  const std::vector<std::string> in_sub = {"Mixed.All", "a.cbr", "b.ALL", "cabrillo.log", "z.adif"};
  working_directory here(dir.path());
  struct row {
    std::string path;
    std::vector<std::string> logs;
  };
  const row rows[] = {
      {"sub/gone.ALL", in_sub},
      {"sub//gone.ALL", in_sub},
      {dir.file("sub") + "/gone.ALL", in_sub},
      {"gone.ALL", {"here.ALL", "here.log"}},    // the working folder
      {"./gone.ALL", {"here.ALL", "here.log"}},  // the same, named
      {"sub/dir.ALL/gone.ALL", {}},              // a folder without logs
      {"missing/gone.ALL", {}},                  // a folder that is not there
      {"here.ALL/gone.ALL", {}},                 // a file, no folder
#ifdef _WIN32
      {"sub\\gone.ALL", in_sub},
      {".\\sub\\gone.ALL", in_sub},
#endif
  };
  for (const row& r : rows) EXPECT_EQ(logs_beside(r.path), r.logs) << r.path;
}

#ifndef _WIN32
// Byte order: a byte beyond ASCII after every letter, as the names are written.
TEST(LogsBeside, ByteOrder) {
  temp_dir dir;
  for (const char* name : {"\xc3\xa9.ALL", "z.ALL", "Z.ALL", "a.ALL", "_.ALL", "0.ALL"}) {
    dir.write(name, "log");
  }
  EXPECT_EQ(
      logs_beside(dir.file("gone.ALL")),
      (std::vector<std::string>{"0.ALL", "Z.ALL", "_.ALL", "a.ALL", "z.ALL", "\xc3\xa9.ALL"}));
}
#endif  // _WIN32

}  // namespace
}  // namespace zubrika
