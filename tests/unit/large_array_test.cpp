#include "large_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "oslink/memory.h"

namespace zubrika {
namespace {

TEST(LargeMemory, WholeZeroedWritableAndAligned) {
  const std::size_t sizes[] = {1, 4096, large_array_bytes, (std::size_t{5} << 20) + 3};
  for (std::size_t size : sizes) {
    auto* bytes = static_cast<unsigned char*>(oslink::map_memory(size));
    ASSERT_NE(bytes, nullptr) << size;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % 64, 0u) << size;
    bool zero = true;
    for (std::size_t i = 0; i < size; i += 997) zero = zero && bytes[i] == 0;
    EXPECT_TRUE(zero && bytes[size - 1] == 0) << size;
    std::memset(bytes, 0xA5, size);
    EXPECT_EQ(bytes[size - 1], 0xA5) << size;
    oslink::unmap_memory(bytes, size);
  }
  EXPECT_EQ(oslink::map_memory(0), nullptr);
}

// Arrays keep their elements while they grow from the heap into whole pages and
// back (a copy of a small one, a move of a large one), and are given back to the
// right place: a fault here shows as a wrong value or a crash.
TEST(LargeVector, KeepsItsElementsAcrossTheSizeWhereThePagesBegin) {
  large_vector<std::uint32_t> numbers;
  const std::size_t count = 3 * large_array_bytes / sizeof(std::uint32_t);
  for (std::size_t i = 0; i < count; ++i) numbers.push_back(static_cast<std::uint32_t>(i * 7));
  bool kept = true;
  for (std::size_t i = 0; i < count; ++i) kept = kept && numbers[i] == i * 7;
  EXPECT_TRUE(kept);
  large_vector<std::uint32_t> small(numbers.begin(), numbers.begin() + 10);
  numbers.resize(10);
  numbers.shrink_to_fit();
  EXPECT_EQ(numbers, small);
}

TEST(LargeBytes, EverySizeAroundTheEdge) {
  const std::size_t sizes[] = {0, 1, large_array_bytes - 1, large_array_bytes,
                               large_array_bytes + 1};
  for (std::size_t size : sizes) {
    large_bytes bytes = allocate_bytes(size);
    ASSERT_NE(bytes.get(), nullptr) << size;
    if (size > 0) {
      std::memset(bytes.get(), 'x', size);
      EXPECT_EQ(bytes[size - 1], 'x') << size;
    }
  }
}

}  // namespace
}  // namespace zubrika
