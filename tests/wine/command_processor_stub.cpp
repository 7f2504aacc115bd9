// Stands in for the command processor in the Windows test runs. The runtime's
// `system` starts it as "<it> /c COMMAND"; it appends COMMAND as one line to
// "xdg-open.calls" in the working directory, as the page-opener stand-in of the
// other platforms does, and starts nothing. Anything else it is given is recorded
// whole, so that a wrong call shows.
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  int first = argc > 1 && std::strcmp(argv[1], "/c") == 0 ? 2 : 1;
  std::string line;
  for (int i = first; i < argc; ++i) {
    if (i > first) line += ' ';
    line += argv[i];
  }
  line += '\n';
  std::FILE* calls = std::fopen("xdg-open.calls", "ab");
  if (!calls) return 1;
  bool written = std::fwrite(line.data(), 1, line.size(), calls) == line.size();
  return std::fclose(calls) == 0 && written ? 0 : 1;
}
