#include "chosen_logs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "newest_log.h"
#include "screens.h"
#include "temp_dir.h"

namespace zubrika {
namespace {

namespace fs = std::filesystem;

// A folder of two logs, the newer one "new.ALL", a folder and a name that is no log.
class ChosenLogs : public ::testing::Test {
 protected:
  void SetUp() override {
    make("old.ALL", 60);
    make("new.ALL", 5);
    make("notes.txt", 1);
    fs::create_directory(dir.path() / "dir.ALL");  // the newest, but no regular file
  }
  void make(const std::string& name, int minutes_ago) {
    dir.write(name, "log");
    fs::last_write_time(dir.path() / name,
                        fs::file_time_type::clock::now() - std::chrono::minutes(minutes_ago));
  }
  chosen_logs choose(const std::vector<const char*>& argv) {
    const command_line line = parse_command_line(static_cast<int>(argv.size()), argv.data());
    EXPECT_FALSE(line.refused) << argv.back();
    working_directory here(dir.path());
    return choose_logs(line, list_folder("."));
  }
  temp_dir dir;
};

TEST_F(ChosenLogs, EveryModeFromOneListing) {
  struct row {
    std::vector<const char*> argv;
    bool scanned;
    std::vector<std::string> paths;  // sorted when scanned for every log
  };
  const row rows[] = {
      {{"zubrika"}, true, {"new.ALL"}},
      {{"zubrika", "QRP"}, true, {"new.ALL"}},
      {{"zubrika", "a.ALL", "b.all"}, false, {"b.all"}},  // the last one named
      // The program's own name names the dialogue's log, never a mode's.
      {{"/x/y.ALL/zubrika"}, false, {"/x/y.ALL/zubrika"}},
      {{"/x/y.ALL/zubrika", "z.ALL"}, false, {"z.ALL"}},
      {{"/x/y.ALL/zubrika", "--details"}, true, {"new.ALL"}},
      {{"/x/y.ALL/zubrika", "--overview"}, true, {"new.ALL", "old.ALL"}},
      {{"zubrika", "--details"}, true, {"new.ALL"}},
      {{"zubrika", "--details", "b.ALL", "a.ALL"}, false, {"a.ALL"}},
      {{"zubrika", "--overview"}, true, {"new.ALL", "old.ALL"}},  // regular files only
      {{"zubrika", "--overview", "--csv"}, true, {"new.ALL", "old.ALL"}},
      {{"zubrika", "--overview", "b.ALL", "gone.ALL", "b.ALL"},
       false,
       {"b.ALL", "gone.ALL", "b.ALL"}},  // as given
  };
  for (const row& r : rows) {
    chosen_logs chosen = choose(r.argv);
    if (chosen.scanned) std::sort(chosen.paths.begin(), chosen.paths.end());
    EXPECT_EQ(chosen.scanned, r.scanned) << r.argv.back();
    EXPECT_EQ(chosen.paths, r.paths) << r.argv.back();
  }
}

TEST(ChosenLogsOfAnEmptyFolder, NoneForAnyMode) {
  temp_dir dir;
  dir.write("x.ALL.bak", "log");
  working_directory here(dir.path());
  for (const std::vector<const char*>& argv : std::vector<std::vector<const char*>>{
           {"zubrika"}, {"zubrika", "--details"}, {"zubrika", "--overview"}}) {
    const command_line line = parse_command_line(static_cast<int>(argv.size()), argv.data());
    const chosen_logs chosen = choose_logs(line, list_folder("."));
    EXPECT_TRUE(chosen.scanned) << argv.back();
    EXPECT_TRUE(chosen.paths.empty()) << argv.back();
  }
}

// A listing that failed gives a scan nothing to choose from (a part of the folder would
// choose wrong); named logs do not rest on it.
TEST(ChosenLogsOfAFailedListing, NoneScannedNamedAsGiven) {
  const folder_listing failed{{".", "..", "x.ALL"}, true};
  struct row {
    std::vector<const char*> argv;
    bool unlisted;
    std::vector<std::string> paths;
  };
  const row rows[] = {
      {{"zubrika"}, true, {}},
      {{"zubrika", "--details"}, true, {}},
      {{"zubrika", "--overview", "--csv"}, true, {}},
      {{"zubrika", "a.ALL"}, false, {"a.ALL"}},
      {{"zubrika", "--overview", "a.ALL"}, false, {"a.ALL"}},
  };
  for (const row& r : rows) {
    const command_line line = parse_command_line(static_cast<int>(r.argv.size()), r.argv.data());
    const chosen_logs chosen = choose_logs(line, failed);
    EXPECT_EQ(chosen.scanned, r.unlisted) << r.argv.back();
    EXPECT_EQ(chosen.folder_unlisted, r.unlisted) << r.argv.back();
    EXPECT_EQ(chosen.paths, r.paths) << r.argv.back();
  }
}

// Standard input and output as files of a temporary folder.
struct console_files {
  console_files() {
    dir.write("stdin", "\n");
    in = std::fopen(dir.file("stdin").c_str(), "rb");
    out = std::fopen(dir.file("stdout").c_str(), "wb");
  }
  ~console_files() {
    std::fclose(in);
    std::fclose(out);
  }
  console_files(const console_files&) = delete;
  console_files& operator=(const console_files&) = delete;
  temp_dir dir;
  std::FILE* in = nullptr;
  std::FILE* out = nullptr;
};

// The texts of the dialogue (with the pause and the prompt to end) and of --details
// (without), for no log found or none listed, a log that is missing (with the logs of
// the folder it points into), one that cannot be read and one that loads.
TEST(ShowAndLoad, TextsOfTheDialogueAndOfDetails) {
  temp_dir dir;
  dir.write("good.ALL", "x\r\nOM3ABC\r\n");
  fs::create_directory(dir.path() / "bad.ALL");
  fs::create_directory(dir.path() / "sub");
  dir.write("sub/b.ALL", "log");
  dir.write("sub/a.cbr", "log");
  fs::create_directory(dir.path() / "empty");
  working_directory here(dir.path());
  const std::string folder = fs::current_path().string();
  enum class ending { none, missing_log, unlisted, unreadable, missing_named };
  struct row {
    chosen_logs logs;
    ending end;
    std::vector<std::string> folder_logs;  // of a missing named log
  };
  const row rows[] = {
      {{true, {}}, ending::missing_log, {}},
      {{true, {}, true}, ending::unlisted, {}},
      {{false, {"bad.ALL"}}, ending::unreadable, {}},
      {{false, {"gone.ALL"}}, ending::missing_named, {"good.ALL"}},
      {{false, {"sub/gone.ALL"}}, ending::missing_named, {"a.cbr", "b.ALL"}},
      {{false, {"empty/gone.ALL"}}, ending::missing_named, {}},
      {{false, {"gone/gone.ALL"}}, ending::missing_named, {}},
      // Taken from the listing, gone since: the folder's logs were there to choose from.
      {{true, {"gone.ALL"}}, ending::unreadable, {}},
      {{true, {"good.ALL"}}, ending::none, {}},
      {{false, {"good.ALL"}}, ending::none, {}},
  };
  for (const row& r : rows) {
    for (const bool waits : {true, false}) {
      const std::string where =
          (r.logs.paths.empty() ? "none" : r.logs.paths[0]) + (waits ? " waiting" : " not waiting");
      std::string expected;
      if (r.end == ending::missing_log) print_missing_log(expected, waits);
      if (r.end == ending::unlisted) print_unlisted_folder(expected, folder, waits);
      if (!r.logs.paths.empty()) {
        print_chosen_log(expected, r.logs.scanned, r.logs.paths[0], "QRP", waits);
      }
      if (r.end == ending::unreadable) print_unreadable_log(expected, r.logs.paths[0], waits);
      if (r.end == ending::missing_named) {
        print_missing_named_log(expected, r.logs.paths[0], r.folder_logs, waits);
      }
      const bool loaded_expected = r.end == ending::none;
      console_files files;
      loaded_log log;
      bool loaded;
      {
        console con(files.in, files.out);
        loaded = show_and_load(r.logs, true, waits, con, log);
        con.show();
      }
      std::fflush(files.out);
      EXPECT_EQ(loaded, loaded_expected) << where;
      EXPECT_EQ(files.dir.read("stdout"), expected) << where;
      if (loaded) {
        EXPECT_EQ(log.text(), "x\r\nOM3ABC\r\n") << where;
      }
    }
  }
}

}  // namespace
}  // namespace zubrika
