// zubrika_read_adif FILE [--listing]: the ADIF reader alone on a file, for its time
// and peak memory (/usr/bin/time): the file loaded whole, then read as a run reads it
// (or with the listing, as --details asks for it). Prints what it found and the time
// the reading took, the loading left out.
#include <chrono>
#include <cstdio>
#include <string>

#include "adif_log.h"
#include "keyed_hash.h"

int main(int argc, char** argv) {
  const bool listed = argc == 3;
  if (argc != 2 && !(argc == 3 && std::string(argv[2]) == "--listing")) {
    std::fprintf(stderr, "usage: zubrika_read_adif FILE [--listing]\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "rb");
  if (file == nullptr) {
    std::fprintf(stderr, "zubrika_read_adif: cannot open %s\n", argv[1]);
    return 1;
  }
  std::fseek(file, 0, SEEK_END);
  std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
  std::fseek(file, 0, SEEK_SET);
  const bool read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  std::fclose(file);
  if (!read) {
    std::fprintf(stderr, "zubrika_read_adif: cannot read %s\n", argv[1]);
    return 1;
  }
  zubrika::stage_log log(zubrika::run_hash_key());
  zubrika::stage_listing listing;
  const auto start = std::chrono::steady_clock::now();
  zubrika::read_adif_log(bytes, log, listed ? &listing : nullptr);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::size_t points = 0, repeats = 0;
  for (const zubrika::stage_entry& e : log.entries) {
    points += e.fate == zubrika::contact_fate::point;
    repeats += e.fate == zubrika::contact_fate::repeat;
  }
  std::printf(
      "%zu records, %zu points, %zu repeats, %zu calls, own call %s, %s/%s; read in %.3f s\n",
      log.entries.size(), points, repeats, log.calls.size(), log.own_call.c_str(),
      log.month.c_str(), log.year.c_str(), took.count());
  return 0;
}
