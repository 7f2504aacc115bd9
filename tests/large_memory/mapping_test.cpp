// What the large arrays map and unmap, seen from the system's side: this program
// defines mmap and munmap itself, so that the calls the program's code makes come
// here first; each is recorded, then passed on to the C library's own. Linux, the
// plain build (the sanitizers intercept these calls themselves).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "large_array.h"
#include "oslink/memory.h"

namespace {

struct call {
  bool map;  // mmap, else munmap
  void* at;
  std::size_t bytes;
  bool failed;
};

bool recording = false;
std::vector<call>* calls = nullptr;

using mmap_function = void* (*)(void*, std::size_t, int, int, int, off_t);
using munmap_function = int (*)(void*, std::size_t);

void record(const call& c) {
  if (!recording) return;
  recording = false;  // the vector's own memory is not recorded
  calls->push_back(c);
  recording = true;
}

}  // namespace

extern "C" void* mmap(void* at, std::size_t bytes, int protection, int flags, int fd,
                      off_t offset) {
  static const auto next = reinterpret_cast<mmap_function>(dlsym(RTLD_NEXT, "mmap"));
  void* mapped = next(at, bytes, protection, flags, fd, offset);
  record({true, mapped, bytes, mapped == MAP_FAILED});
  return mapped;
}

extern "C" int munmap(void* at, std::size_t bytes) {
  static const auto next = reinterpret_cast<munmap_function>(dlsym(RTLD_NEXT, "munmap"));
  int result = next(at, bytes);
  record({false, at, bytes, result != 0});
  return result;
}

namespace zubrika {
namespace {

constexpr std::size_t large_page = std::size_t{2} << 20;

std::size_t whole_large_pages(std::size_t bytes) {
  return (bytes + large_page - 1) / large_page * large_page;
}

// The calls made while `work` runs.
template <class Work>
std::vector<call> calls_of(Work work) {
  std::vector<call> made;
  made.reserve(16);
  calls = &made;
  recording = true;
  work();
  recording = false;
  calls = nullptr;
  return made;
}

// Whether any byte of [at, at + bytes) is still mapped: msync refuses a range with
// a page that is not.
bool all_unmapped(const char* at, std::size_t bytes) {
  for (std::size_t page = 0; page < bytes; page += 4096) {
    if (msync(const_cast<char*>(at) + page, 4096, MS_ASYNC) == 0) return false;
  }
  return true;
}

// Below the threshold the heap serves: the program's code maps nothing and unmaps
// nothing (a byte less than a megabyte, the buffer of a log a byte shorter than that).
TEST(LargeMemoryMapping, BelowTheThresholdNothingIsMapped) {
  for (std::size_t size : {std::size_t{1}, large_array_bytes / 2, large_array_bytes - 1}) {
    std::vector<call> made = calls_of([&] {
      large_bytes bytes = allocate_bytes(size);
      std::memset(bytes.get(), 'x', size);
    });
    EXPECT_TRUE(made.empty()) << size << " bytes: " << made.size() << " calls";
  }
}

// From the threshold on: one mapping of whole large pages and one more, of which
// the part before a large page boundary and the tail after the array go back at
// once; the array itself goes back whole at the end. Every call succeeds and nothing
// stays mapped.
TEST(LargeMemoryMapping, FromTheThresholdOnMappedAndUnmappedWhole) {
  for (std::size_t size : {large_array_bytes, large_array_bytes + 1, std::size_t{5} << 20}) {
    char* start = nullptr;
    std::vector<call> made = calls_of([&] {
      large_bytes bytes = allocate_bytes(size);
      start = bytes.get();
      std::memset(start, 'x', size);
    });
    const std::size_t whole = whole_large_pages(size);
    ASSERT_FALSE(made.empty()) << size;
    EXPECT_TRUE(made.front().map && !made.front().failed) << size;
    EXPECT_EQ(made.front().bytes, whole + large_page) << size;
    std::size_t mapped = 0;
    std::size_t unmapped = 0;
    bool array_unmapped = false;
    for (const call& c : made) {
      EXPECT_FALSE(c.failed) << size << (c.map ? " mmap " : " munmap ") << c.bytes;
      (c.map ? mapped : unmapped) += c.bytes;
      if (!c.map && c.at == start) array_unmapped = c.bytes == whole;
    }
    EXPECT_EQ(unmapped, mapped) << size;
    EXPECT_TRUE(array_unmapped) << size;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(start) % large_page, 0u) << size;
  }
}

// The tail after the array is given back as soon as the array is made: at least its
// first page, whatever the head before the boundary was.
TEST(LargeMemoryMapping, TheTailAfterTheArrayIsNotKept) {
  for (std::size_t size : {large_array_bytes, std::size_t{5} << 20}) {
    auto* start = static_cast<char*>(oslink::map_memory(size));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(all_unmapped(start + whole_large_pages(size), 4096)) << size;
    oslink::unmap_memory(start, size);
    EXPECT_TRUE(all_unmapped(start, whole_large_pages(size))) << size;
  }
}

}  // namespace
}  // namespace zubrika
