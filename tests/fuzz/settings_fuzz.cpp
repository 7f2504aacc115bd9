// Fuzz target: the settings file, read from disk, its counter advanced and the
// file rewritten, for any bytes. At most two lines are written, line 1 comes
// back byte for byte, the power class survives the rewrite, and a file that is
// not rewritten keeps every byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "log_lines.h"
#include "settings.h"

namespace {

using namespace zubrika;
namespace fs = std::filesystem;

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One private folder for the whole fuzzing session, removed at the end.
struct scratch_folder {
  scratch_folder() {
    std::random_device seed;
    path = fs::temp_directory_path() /
           ("zubrika-settings-fuzz-" + std::to_string(seed()) + std::to_string(seed()));
    fs::create_directories(path);
  }
  ~scratch_folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const scratch_folder folder;
  const std::string path = (folder.path / settings_file_name).string();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

  settings s = read_settings(path);
  const settings as_read = s;
  require(s.lines[0] == line_at(split_lines(text), 0), "line 1 as in the file");
  require(s.lines[1] == line_at(split_lines(text), 1), "line 2 as in the file");

  const std::string run_counter = advance_run_counter(s, path);
  const std::string after = read_file(path);
  if (run_counter.find("999") != std::string::npos) {
    require(after == text, "a file that is not rewritten keeps every byte");
    require(s.lines[1] == as_read.lines[1] || as_read.lines[1].find(':') <= 19,
            "a line without a counter field stays");
    return 0;
  }

  require(after == settings_file_text(s), "the file holds the two lines");
  log_lines written = split_lines(after);
  require(line_count(written) <= 2, "at most two lines written");
  require(line_at(written, 0) == as_read.lines[0], "line 1 unchanged");
  require(read_settings(path).is_qrp == as_read.is_qrp, "the power class survives");

  // Line 2: everything up to the colon and after the counter field stays.
  const std::string& old_line = as_read.lines[1];
  std::size_t colon = old_line.find(':');
  require(colon != std::string::npos && colon <= 19, "a counted line has its colon early");
  std::size_t field = std::min<std::size_t>(3, old_line.size() - colon - 1);
  require(line_at(written, 1) ==
              old_line.substr(0, colon + 1) + run_counter + old_line.substr(colon + 1 + field),
          "line 2: the counter field replaced, the rest kept");
  require(run_counter == std::to_string(leading_number(old_line.substr(colon + 1, 3)) + 1),
          "the new count is the old one plus one");
  return 0;
}
