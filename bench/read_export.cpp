// zubrika_read_export FILE [--listing]: the Cabrillo reader alone on a file, timed.
// Prints the reader's time, what it found, and the process's peak memory before
// and after it (the file's bytes are loaded first, so the difference is the
// reader's own).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "cabrillo_log.h"
#include "keyed_hash.h"

namespace {

long peak_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--listing") != 0)) {
    std::fprintf(stderr, "usage: zubrika_read_export FILE [--listing]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "zubrika_read_export: cannot open %s\n", argv[1]);
    return 1;
  }
  // Read at its size in one go, so that the peak before the reader is the file's.
  in.seekg(0, std::ios::end);
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  if (!in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()))) {
    std::fprintf(stderr, "zubrika_read_export: cannot read %s\n", argv[1]);
    return 1;
  }
  const long before = peak_kib();

  using namespace zubrika;
  stage_log log(run_hash_key());
  stage_listing listing;
  const auto start = std::chrono::steady_clock::now();
  read_cabrillo_log(bytes, log, argc == 3 ? &listing : nullptr);
  const auto end = std::chrono::steady_clock::now();

  std::size_t points = 0, repeats = 0;
  for (const stage_entry& e : log.entries) {
    points += e.fate == contact_fate::point;
    repeats += e.fate == contact_fate::repeat;
  }
  std::printf("file %zu bytes, %zu entries, %zu points, %zu repeats, %zu calls\n", bytes.size(),
              log.entries.size(), points, repeats, log.calls.size());
  std::printf("reader %.1f ms; peak memory %ld KiB with the file loaded, %ld KiB after\n",
              std::chrono::duration<double, std::milli>(end - start).count(), before, peak_kib());
  return 0;
}
