// A keyed hash of byte strings (SipHash). With a key drawn at random for each
// run, nobody can write a log whose calls collide in the program's hash tables,
// so every lookup stays short whatever the log holds.
#pragma once

#include <cstddef>
#include <cstdint>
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

}  // namespace sip

template <int compression_rounds, int finalization_rounds>
std::uint64_t sip_hash(std::string_view text, const hash_key& key) {
  sip::state s{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL,
               key.k0 ^ 0x6c7967656e657261ULL, key.k1 ^ 0x7465646279746573ULL};
  const std::size_t whole = text.size() / 8 * 8;
  for (std::size_t i = 0; i < whole; i += 8) {
    s.absorb(sip::little_endian(text.data() + i, 8), compression_rounds);
  }
  std::uint64_t last = std::uint64_t{text.size() & 0xFF} << 56;
  last |= sip::little_endian(text.data() + whole, text.size() - whole);
  s.absorb(last, compression_rounds);
  s.v2 ^= 0xFF;
  for (int i = 0; i < finalization_rounds; ++i) s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace zubrika
