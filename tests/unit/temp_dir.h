// A fresh temporary directory for a test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace zubrika {

class temp_dir {
 public:
  temp_dir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("zubrika-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~temp_dir() {
    // The error_code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy's destructor would remove the directory while the other object still uses it.
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

  void write(const std::string& name, const std::string& bytes) const {
    // Replaces an existing file. Binary mode leaves CR and LF as given, and the temporary stream
    // closes at the end of the statement, so a following read sees all the bytes.
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    // A file that cannot be opened gives an empty string, the same as an empty file.
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

// Runs the test body inside a directory and returns to the old one afterwards.
class working_directory {
 public:
  // The current directory belongs to the whole process, so old_ is taken before the change.
  explicit working_directory(const std::filesystem::path& dir)
      : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~working_directory() { std::filesystem::current_path(old_); }
  working_directory(const working_directory&) = delete;
  working_directory& operator=(const working_directory&) = delete;

 private:
  std::filesystem::path old_;
};

}  // namespace zubrika
