#include "keyed_hash.h"

#include <random>

namespace zubrika {

// Out of line, so that the tables' code stays as it was measured: a call here.
std::uint64_t sip_hash_1_3(std::string_view text, const hash_key& key) {
  return sip_hash<1, 3>(text, key);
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
