#include "newest_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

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
      {"OM3ABC.All", false},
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
  oslink::directory listing(dir.path().string());
  std::vector<std::string> names = collect_candidate_logs(listing);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.all", "b.ALL"}));
}

}  // namespace
}  // namespace zubrika
