// Stands in for the application that opens .htm pages in the Windows test runs: the
// test prefix registers it as the handler of .htm files (wine_prefix.sh). Started as
// "<it> PATH", it appends its arguments as one line to "xdg-open.calls" in the folder
// of PATH (the page's folder), as the page-opener stand-in of the other platforms does,
// and starts nothing. The record is replaced in one step, so that a test waiting for
// it never reads half of it.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string read_all(const std::string& path) {
  std::string text;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return text;
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  std::fclose(file);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  line += '\n';
  std::string folder = argc > 1 ? argv[1] : "";
  std::size_t separator = folder.find_last_of("\\/");
  folder = separator == std::string::npos ? std::string() : folder.substr(0, separator + 1);

  const std::string record = folder + "xdg-open.calls";
  const std::string fresh = record + ".new";
  const std::string text = read_all(record) + line;
  std::FILE* file = std::fopen(fresh.c_str(), "wb");
  if (!file) return 1;
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (std::fclose(file) != 0 || !written) return 1;
  return MoveFileExA(fresh.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
