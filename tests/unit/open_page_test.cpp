#include "oslink/page.h"

#include <gtest/gtest.h>

// On Windows the shell hands the page to the handler of .htm files; the end-to-end
// cases under Wine record that call, and show the page's path when there is none.
#ifndef _WIN32

#include <signal.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "oslink/console.h"
#include "temp_dir.h"

namespace zubrika {
namespace {

// Stands in for the system's page opener: after a pause it records its arguments
// and the signals it was started ignoring (the SigIgn line of its status), then
// moves the record into place in one step.
const char* const stub_opener =
    "#!/bin/sh\n"
    "sleep 1\n"
    "{ printf '%s\\n' \"$*\"; grep '^SigIgn:' /proc/$$/status; } > opened.tmp\n"
    "mv opened.tmp opened\n";

// The signals ignored by the process whose status file this is, as a bit set
// (bit n - 1 for signal n).
std::uint64_t ignored_signals(const std::string& status) {
  std::istringstream lines(status);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("SigIgn:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
  }
  ADD_FAILURE() << "no SigIgn line in: " << status;
  return 0;
}

bool ignores(std::uint64_t set, int signal_number) { return (set >> (signal_number - 1)) & 1; }

// The page opened from a folder that holds the stand-in first on PATH, by a
// process that ignores SIGPIPE and SIGXFSZ as the program does from its start.
class OpenPage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(stubs.path() / "bin");
    for (const char* name : {"xdg-open", "open"}) {
      const std::filesystem::path stub = stubs.path() / "bin" / name;
      stubs.write("bin/" + std::string(name), stub_opener);
      std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    }
    const char* path = std::getenv("PATH");
    old_path = path ? path : "";
    setenv("PATH", ((stubs.path() / "bin").string() + ":" + old_path).c_str(), 1);
    sigaction(SIGPIPE, nullptr, &old_pipe);
    sigaction(SIGXFSZ, nullptr, &old_file_size);
    oslink::keep_running_on_write_failures();
  }
  void TearDown() override {
    sigaction(SIGPIPE, &old_pipe, nullptr);
    sigaction(SIGXFSZ, &old_file_size, nullptr);
    setenv("PATH", old_path.c_str(), 1);
  }

  temp_dir stubs;
  temp_dir folder;  // the working directory with the page

 private:
  std::string old_path;
  struct sigaction old_pipe {};
  struct sigaction old_file_size {};
};

TEST_F(OpenPage, ReturnsOnlyWhenTheOpenerHasEnded) {
  working_directory here(folder.path());
  oslink::open_page("TAVU_hlas.htm");
  ASSERT_TRUE(std::filesystem::exists(folder.path() / "opened"));
  const std::string record = folder.read("opened");
  EXPECT_EQ(record.substr(0, record.find('\n')), "TAVU_hlas.htm");
}

// The paths that the console names when the page could not be opened and when the
// working directory cannot be listed.
TEST(PagePath, WorkingDirectoryAndName) {
  temp_dir folder;
  {
    working_directory here(folder.path());
    EXPECT_EQ(oslink::page_path("TAVU_hlas.htm"),
              std::filesystem::current_path().string() + "/TAVU_hlas.htm");
    EXPECT_EQ(oslink::working_directory_name(), std::filesystem::current_path().string());
  }
  {
    working_directory root("/");  // a directory that ends in the separator already
    EXPECT_EQ(oslink::page_path("TAVU_hlas.htm"), "/TAVU_hlas.htm");
    EXPECT_EQ(oslink::working_directory_name(), "/");
  }
  {
    // A working directory that is gone cannot be named: the name alone.
    temp_dir gone;
    working_directory here(gone.path());
    std::filesystem::remove(gone.path());
    EXPECT_EQ(oslink::page_path("TAVU_hlas.htm"), "TAVU_hlas.htm");
    EXPECT_EQ(oslink::working_directory_name(), "");
  }
}

#ifdef __linux__
TEST_F(OpenPage, TheOpenerStartsWithTheUsualSignalHandling) {
  std::ifstream own("/proc/self/status");
  const std::uint64_t ignored_here =
      ignored_signals(std::string(std::istreambuf_iterator<char>(own), {}));
  ASSERT_TRUE(ignores(ignored_here, SIGPIPE));
  ASSERT_TRUE(ignores(ignored_here, SIGXFSZ));

  working_directory here(folder.path());
  oslink::open_page("TAVU_hlas.htm");
  ASSERT_TRUE(std::filesystem::exists(folder.path() / "opened"));
  const std::uint64_t ignored_there = ignored_signals(folder.read("opened"));
  EXPECT_FALSE(ignores(ignored_there, SIGPIPE));
  EXPECT_FALSE(ignores(ignored_there, SIGXFSZ));
}
#endif  // __linux__

}  // namespace
}  // namespace zubrika

#endif  // _WIN32
