// The counter step: the settings file as it is at that moment, under the lock on its
// folder that runs take in turn.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "oslink/lock.h"
#include "settings.h"
#include "temp_dir.h"

namespace zubrika {
namespace {

namespace fs = std::filesystem;

// Holds the lock on `folder` from another thread (a mutex is the thread's own on
// Windows) until release() or the end of the holder.
class lock_holder {
 public:
  explicit lock_holder(const std::string& folder)
      : thread_([this, folder] {
          oslink::folder_lock lock(folder, 1000);
          std::unique_lock<std::mutex> guard(mutex_);
          held_ = lock.held();
          taken_ = true;
          changed_.notify_all();
          changed_.wait(guard, [this] { return released_; });
        }) {
    std::unique_lock<std::mutex> guard(mutex_);
    changed_.wait(guard, [this] { return taken_; });
  }
  ~lock_holder() {
    release();
    thread_.join();
  }
  bool held() const { return held_; }
  void release() {
    std::lock_guard<std::mutex> guard(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool taken_ = false;
  bool held_ = false;
  bool released_ = false;
  std::thread thread_;
};

TEST(CountRun, CountsWhatTheFileHoldsNow) {
  struct row {
    const char* at_start;
    const char* at_count;  // nullptr: the file is gone by then
    run_count count;
    const char* after;  // nullptr: no file
  };
  const row rows[] = {
      // An edit made during the run survives it, and the count goes on from it.
      {"Power:QRO\r\nRuns:7\r\n", "Power:QRP\r\nRuns:40\r\nServer:tavu.example.org\r\n", 41,
       "Power:QRP\r\nRuns:41\r\nServer:tavu.example.org\r\n"},
      // Another run counted meanwhile: its count is not lost.
      {"Power:QRO\r\nRuns:7\r\n", "Power:QRO\r\nRuns:8\r\n", 9, "Power:QRO\r\nRuns:9\r\n"},
      // A counter line removed meanwhile: not counted, the file as it is.
      {"Power:QRO\r\nRuns:7\r\n", "Power:QRO\r\n", std::nullopt, "Power:QRO\r\n"},
      // The first two lines swapped meanwhile: line 2 is the power line, not counted.
      {"Power:QRO\r\nRuns:7\r\n", "Runs:7\r\nPower:QRO\r\n", std::nullopt,
       "Runs:7\r\nPower:QRO\r\n"},
      // A file gone meanwhile is not created again.
      {"Power:QRO\r\nRuns:7\r\n", nullptr, std::nullopt, nullptr},
      // A file made meanwhile is counted.
      {nullptr, "Power:QRO\r\nRuns:0\r\n", 1, "Power:QRO\r\nRuns:1\r\n"},
  };
  for (const row& r : rows) {
    temp_dir dir;
    const std::string path = dir.file(settings_file_name);
    if (r.at_start) dir.write(settings_file_name, r.at_start);
    if (r.at_count) {
      dir.write(settings_file_name, r.at_count);
    } else {
      fs::remove(path);
    }
    EXPECT_EQ(count_run(path), r.count) << r.at_start;
    if (r.after) {
      EXPECT_EQ(dir.read(settings_file_name), r.after) << r.at_start;
    } else {
      EXPECT_FALSE(fs::exists(path)) << r.at_start;
    }
  }
}

TEST(CountRun, NotCountedWhileAnotherRunHoldsTheLock) {
  temp_dir dir;
  const std::string path = dir.file(settings_file_name);
  dir.write(settings_file_name, "Power:QRO\r\nRuns:9\r\n");
  lock_holder other(dir.path().string());
  ASSERT_TRUE(other.held());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(count_run(path, 300), std::nullopt);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(290));
  EXPECT_EQ(dir.read(settings_file_name), "Power:QRO\r\nRuns:9\r\n");
  other.release();
}

// The first reading waits briefly for another run's counter step, then reads anyway.
TEST(CountRun, TheFirstReadingWaitsBrieflyThenReads) {
  temp_dir dir;
  const std::string path = dir.file(settings_file_name);
  dir.write(settings_file_name, "Power:QRP\r\nRuns:9\r\n");
  lock_holder other(dir.path().string());
  ASSERT_TRUE(other.held());
  const auto start = std::chrono::steady_clock::now();
  const settings s = read_settings_in_turn(path, 200);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(190));
  EXPECT_TRUE(s.is_qrp);
  EXPECT_EQ(s.lines[1], "Runs:9");
}

TEST(CountRun, CountedOnceTheLockIsGivenBackWithinTheWait) {
  temp_dir dir;
  const std::string path = dir.file(settings_file_name);
  dir.write(settings_file_name, "Power:QRO\r\nRuns:9\r\n");
  lock_holder other(dir.path().string());
  ASSERT_TRUE(other.held());
  std::thread release_soon([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    other.release();
  });
  EXPECT_EQ(count_run(path, 5000), 10);
  release_soon.join();
  EXPECT_EQ(dir.read(settings_file_name), "Power:QRO\r\nRuns:10\r\n");
}

#ifndef _WIN32
// The lock is on the folder at the end of the file's links, where the file is replaced.
TEST(CountRun, TheLockIsOnTheFolderTheLinkLeadsTo) {
  temp_dir dir;
  fs::create_directory(dir.path() / "real");
  dir.write("real/ZUBRIKA.INI", "Power:QRO\r\nRuns:9\r\n");
  fs::create_symlink("real/ZUBRIKA.INI", dir.path() / settings_file_name);
  const std::string path = dir.file(settings_file_name);
  {
    lock_holder other((dir.path() / "real").string());
    ASSERT_TRUE(other.held());
    EXPECT_EQ(count_run(path, 200), std::nullopt);
  }
  {
    lock_holder other(dir.path().string());  // the folder of the link itself
    ASSERT_TRUE(other.held());
    EXPECT_EQ(count_run(path, 200), 10);
  }
  EXPECT_EQ(dir.read("real/ZUBRIKA.INI"), "Power:QRO\r\nRuns:10\r\n");
}
#endif

}  // namespace
}  // namespace zubrika
