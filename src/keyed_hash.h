// A keyed hash of byte strings (SipHash). With a key drawn at random for each
// run, nobody can write a log whose calls collide in the program's hash tables,
// so every lookup stays short whatever the log holds.
#pragma once

#include <cstdint>
#include <string_view>

namespace zubrika {

struct hash_key {
  std::uint64_t k0 = 0;
  std::uint64_t k1 = 0;
};

// SipHash with 2 compression and 4 finalization rounds (the published
// reference, for the tests only: it checks the rounds against published
// values), and with 1 and 3 (faster, the tables' hash).
std::uint64_t sip_hash_2_4(std::string_view text, const hash_key& key);
std::uint64_t sip_hash_1_3(std::string_view text, const hash_key& key);

// The run's key: drawn once from the system's random source.
const hash_key& run_hash_key();

}  // namespace zubrika
