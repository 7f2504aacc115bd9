// zubrika_make_adif RECORDS: writes the bench log's contacts as an ADIF export of
// RECORDS records to standard output.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "generated_adif.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zubrika_make_adif RECORDS\n");
    return 2;
  }
  std::string log = zubrika::bench::generated_adif(std::strtoull(argv[1], nullptr, 10));
  return std::fwrite(log.data(), 1, log.size(), stdout) == log.size() ? 0 : 1;
}
