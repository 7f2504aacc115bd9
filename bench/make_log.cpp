// zubrika_make_log LINES: writes a generated log of LINES lines to standard output.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "generated_log.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zubrika_make_log LINES\n");
    return 2;
  }
  std::string log = zubrika::bench::generated_log(std::strtoull(argv[1], nullptr, 10));
  return std::fwrite(log.data(), 1, log.size(), stdout) == log.size() ? 0 : 1;
}
