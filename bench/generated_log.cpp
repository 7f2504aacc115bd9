/*
 * Writes two fixed heading lines, then one line per contact. Each contact draws twice from one
 * sequence, first for its call and then for the received serial, so adding, dropping or reordering
 * a draw changes the lines that follow.
 */
#include "generated_log.h"

#include <cstdint>
#include <cstdio>

namespace zubrika::bench {

namespace {

// A small, fixed pseudo-random sequence: the same logs on every machine.
struct sequence {
  std::uint64_t state = 0x2008051118000001ULL;
  std::uint64_t next() {
    // Unsigned wrap-around serves as the modulus 2^64; the shift below drops the low bits, whose
    // periods are short.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
  }
};

std::string call_of(std::uint64_t index) {
  static const char* const prefixes[] = {"OK1", "OK2", "OM3", "OM5", "OM8", "OL7",
                                         "DL1", "S52", "HA5", "SP9", "YU1", "9A2"};
  std::string call = prefixes[index % 12];
  // The rest of the index in base 26, at least two letters.
  for (std::uint64_t rest = index / 12; rest != 0 || call.size() < 5; rest /= 26) {
    // The lowest digit comes first: index 0 gives OK1AA, 12 gives OK1BA and 312 gives OK1AB.
    call += static_cast<char>('A' + rest % 26);
  }
  if (index % 16 == 7) call += "/P";
  if (index % 64 == 9) call += "/MM";
  return call;
}

}  // namespace

std::string generated_log(std::size_t lines) {
  std::string log = "SD contest log   TAVU 2008-05   CW+SSB\r\nOM3ABC     QRO   JN88NE\r\n";
  const std::size_t contacts = lines > 2 ? lines - 2 : 0;
  // The added 1 keeps the modulo in the loop from dividing by zero when there is one contact.
  const std::uint64_t pool = contacts / 2 + 1;
  sequence random;
  char line[80];
  for (std::size_t i = 0; i < contacts; ++i) {
    const char* mode = i < contacts / 2 ? "05" : "15";
    std::string call = call_of(random.next() % pool);
    int minute = static_cast<int>(i % 60);
    int length = std::snprintf(line, sizeof line, "%s%-14s05081118%02d 599 %03d 599 %03d\r\n", mode,
                               call.c_str(), minute, static_cast<int>(i % 1000),
                               static_cast<int>(random.next() % 1000));
    log.append(line, static_cast<std::size_t>(length));
  }
  return log;
}

}  // namespace zubrika::bench
