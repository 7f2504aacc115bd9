// What the fuzz targets share: stopping at a broken invariant, reading a file
// whole, and a private folder for a fuzzing session.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace zubrika::fuzz {

// Stops the fuzzer at once, naming the invariant, when it does not hold.
inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

inline bool ends_with(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One private folder for the whole fuzzing session, named after the target and
// removed at the end (after leaving it, where a run made it the working directory).
struct scratch_folder {
  explicit scratch_folder(std::string_view target) {
    std::random_device seed;
    path =
        std::filesystem::temp_directory_path() / ("zubrika-" + std::string(target) + "-fuzz-" +
                                                  std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path);
  }
  ~scratch_folder() {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(path, ec);
  }
  scratch_folder(const scratch_folder&) = delete;
  scratch_folder& operator=(const scratch_folder&) = delete;

  // Removes everything inside the folder.
  void empty() const {
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      std::filesystem::remove_all(entry);
    }
  }

  std::filesystem::path path;
};

}  // namespace zubrika::fuzz
