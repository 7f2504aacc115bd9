#include "keyed_hash.h"

#include <random>

namespace zubrika {

namespace {

std::uint64_t rotate(std::uint64_t x, int bits) { return (x << bits) | (x >> (64 - bits)); }

struct sip_state {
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

// Eight bytes as a little-endian number, whatever the machine's byte order.
std::uint64_t little_endian(const char* p, std::size_t n) {
  std::uint64_t m = 0;
  for (std::size_t i = 0; i < n; ++i)
    m |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  return m;
}

template <int compression_rounds, int finalization_rounds>
std::uint64_t sip(std::string_view text, const hash_key& key) {
  sip_state s{key.k0 ^ 0x736f6d6570736575ULL, key.k1 ^ 0x646f72616e646f6dULL,
              key.k0 ^ 0x6c7967656e657261ULL, key.k1 ^ 0x7465646279746573ULL};
  const std::size_t whole = text.size() / 8 * 8;
  for (std::size_t i = 0; i < whole; i += 8) {
    s.absorb(little_endian(text.data() + i, 8), compression_rounds);
  }
  std::uint64_t last = std::uint64_t{text.size() & 0xFF} << 56;
  last |= little_endian(text.data() + whole, text.size() - whole);
  s.absorb(last, compression_rounds);
  s.v2 ^= 0xFF;
  for (int i = 0; i < finalization_rounds; ++i) s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace

std::uint64_t sip_hash_2_4(std::string_view text, const hash_key& key) {
  return sip<2, 4>(text, key);
}

std::uint64_t sip_hash_1_3(std::string_view text, const hash_key& key) {
  return sip<1, 3>(text, key);
}

const hash_key& run_hash_key() {
  static const hash_key key = [] {
    std::random_device source;
    auto draw = [&source] { return std::uint64_t{source()} << 32 | source(); };
    hash_key k;
    k.k0 = draw();
    k.k1 = draw();
    return k;
  }();
  return key;
}

}  // namespace zubrika
