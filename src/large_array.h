// Arrays that grow with the log: from a megabyte on, their memory comes straight
// from the system in whole (where it can, large) pages; smaller ones as usual.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "memory_reserve.h"
#include "oslink/memory.h"

namespace zubrika {

// Below this size an array lives on the ordinary heap.
inline constexpr std::size_t large_array_bytes = std::size_t{1} << 20;

inline void* allocate_large(std::size_t bytes) {
  if (bytes < large_array_bytes) return ::operator new(bytes);
  void* memory = oslink::map_memory(bytes);
  if (memory == nullptr) memory_ran_out();
  return memory;
}

inline void free_large(void* memory, std::size_t bytes) {
  if (bytes < large_array_bytes) {
    ::operator delete(memory);
  } else {
    oslink::unmap_memory(memory, bytes);
  }
}

template <class T>
struct large_allocator {
  using value_type = T;
  large_allocator() = default;
  template <class U>
  large_allocator(const large_allocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) memory_ran_out();
    return static_cast<T*>(allocate_large(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) { free_large(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const large_allocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const large_allocator<U>&) const {
    return false;
  }
};

template <class T>
using large_vector = std::vector<T, large_allocator<T>>;

// A block of bytes left as the system gives it (no filling), for the log's bytes.
struct large_bytes_release {
  std::size_t size = 0;
  void operator()(char* bytes) const { free_large(bytes, size); }
};
using large_bytes = std::unique_ptr<char[], large_bytes_release>;

inline large_bytes allocate_bytes(std::size_t size) {
  return large_bytes(static_cast<char*>(allocate_large(size)), large_bytes_release{size});
}

}  // namespace zubrika
