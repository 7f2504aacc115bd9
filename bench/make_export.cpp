// zubrika_make_export FORMAT CONTACTS: writes the bench log's first CONTACTS contacts
// as an export of FORMAT (cabrillo or adif) to standard output.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "generated_exports.h"

int main(int argc, char** argv) {
  const bool cabrillo = argc == 3 && std::strcmp(argv[1], "cabrillo") == 0;
  const bool adif = argc == 3 && std::strcmp(argv[1], "adif") == 0;
  if (!cabrillo && !adif) {
    std::fprintf(stderr, "usage: zubrika_make_export cabrillo|adif CONTACTS\n");
    return 2;
  }
  const std::size_t contacts = std::strtoull(argv[2], nullptr, 10);
  const std::string log =
      cabrillo ? zubrika::bench::cabrillo_export(contacts) : zubrika::bench::adif_export(contacts);
  return std::fwrite(log.data(), 1, log.size(), stdout) == log.size() ? 0 : 1;
}
