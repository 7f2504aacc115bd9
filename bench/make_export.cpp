// zubrika_make_export CONTACTS: writes the bench log's first CONTACTS contacts as a
// Cabrillo export to standard output.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "generated_exports.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zubrika_make_export CONTACTS\n");
    return 2;
  }
  std::string log = zubrika::bench::cabrillo_export(std::strtoull(argv[1], nullptr, 10));
  return std::fwrite(log.data(), 1, log.size(), stdout) == log.size() ? 0 : 1;
}
