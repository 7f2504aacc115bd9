// A keyed hash of byte strings (SipHash). With a key drawn at random for each
// run, nobody can write a log whose calls collide in the program's hash tables,
// so every lookup stays short whatever the log holds.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zubrika {

struct hash_key {
  std::uint64_t k0 = 0;
  std::uint64_t k1 = 0;
};

// SipHash with `compression_rounds` rounds for every 8 bytes and
// `finalization_rounds` at the end. The tables hash with 1 and 3 (sip_hash_1_3);
// the published reference values are those of 2 and 4, so the tests check the
// rounds, the padding and the key's place there.
template <int compression_rounds, int finalization_rounds>
std::uint64_t sip_hash(std::string_view text, const hash_key& key);

// SipHash-1-3, the tables' hash: fast on short words, and keyed all the same.
std::uint64_t sip_hash_1_3(std::string_view text, const hash_key& key);

// The run's key: drawn once from the system's random source.
const hash_key& run_hash_key();

namespace sip {

inline std::uint64_t rotate(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

struct state {
  std::uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1;
    v1 = rotate(v1, 13);
    v1 ^= v0;
    v0 = rotate(v0, 32);
    v2 += v3;
    v3 = rotate(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotate(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotate(v1, 17);
    v1 ^= v2;
    v2 = rotate(v2, 32);
  }
  void absorb(std::uint64_t m, int rounds) {
    v3 ^= m;
    for (int i = 0; i < rounds; ++i) round();
    v0 ^= m;
  }
};

// Up to eight bytes as a little-endian number, whatever the machine's byte order.
inline std::uint64_t little_endian(const char* p, std::size_t n) {
  std::uint64_t m = 0;
  for (std::size_t i = 0; i < n; ++i)
    m |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  return m;
}

// True where the machine keeps numbers little-endian, as the hash reads its bytes;
// the compiler folds the test to a constant.
inline bool little_endian_machine() {
  const std::uint16_t one = 1;
  unsigned char first = 0;
  std::memcpy(&first, &one, 1);
  return first == 1;
}

// The bytes at `p` as one number of type T in the machine's order: a single load.
template <typename T>
T load(const char* p) {
  T m;
  std::memcpy(&m, p, sizeof m);
  return m;
}

// Eight bytes as a little-endian number, in one load: GCC does not merge the byte
// loop into a load inside the block loop (0.5 M instructions of the 1,000,000-line
// bench log, whose words are mostly shorter than 8 bytes).
inline std::uint64_t block(const char* p) {
  return little_endian_machine() ? load<std::uint64_t>(p) : little_endian(p, 8);
}

// The last 0 to 7 bytes as a little-endian number, in at most two loads that both
// stay inside the text: two of 4 (or of 2) bytes that overlap in the middle, where
// both put the same bytes on the same bits. One load of 8 bytes would run past the
// end of the text, into memory that need not be there. Calls are mostly shorter than
// 8 bytes, so nearly every byte hashed is tail: on the 1,000,000-line bench log the
// hash took 145 M instructions with the byte loop, 104 M this way (the whole run
// 1,276 M -> 1,235 M).
// REQUIRES: n < 8.
inline std::uint64_t tail(const char* p, std::size_t n) {
  assert(n < 8);
  if (!little_endian_machine()) return little_endian(p, n);
  if (n >= 4) {
    const std::uint64_t low = load<std::uint32_t>(p);
    const std::uint64_t high = load<std::uint32_t>(p + n - 4);
    return low | high << (8 * (n - 4));
  }
  if (n >= 2) {
    const std::uint64_t low = load<std::uint16_t>(p);
    const std::uint64_t high = load<std::uint16_t>(p + n - 2);
    return low | high << (8 * (n - 2));
  }
  return n == 1 ? std::uint64_t{static_cast<unsigned char>(p[0])} : 0;
}

}  // namespace sip

template <int compression_rounds, int finalization_rounds>
std::uint64_t sip_hash(std::string_view text, const hash_key& key) {
  sip::state s{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL,
               key.k0 ^ 0x6c7967656e657261ULL, key.k1 ^ 0x7465646279746573ULL};
  const std::size_t whole = text.size() / 8 * 8;
  for (std::size_t i = 0; i < whole; i += 8) {
    s.absorb(sip::block(text.data() + i), compression_rounds);
  }
  std::uint64_t last = std::uint64_t{text.size() & 0xFF} << 56;
  last |= sip::tail(text.data() + whole, text.size() - whole);
  s.absorb(last, compression_rounds);
  s.v2 ^= 0xFF;
  for (int i = 0; i < finalization_rounds; ++i) s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace zubrika
