#include <sys/mman.h>

#include <cstdint>

#include "memory.h"

namespace oslink {

namespace {

// The size of a large page on the systems that have them (x86-64 and arm64 Linux).
constexpr std::size_t large_page = std::size_t{2} << 20;

std::size_t whole_large_pages(std::size_t bytes) {
  return (bytes + large_page - 1) / large_page * large_page;
}

}  // namespace

void* map_memory(std::size_t bytes) {
  if (bytes == 0 || bytes > SIZE_MAX - 2 * large_page) return nullptr;
  const std::size_t size = whole_large_pages(bytes);
  // One large page more than asked for, so that a start on a large page boundary
  // can be cut out of it; the rest goes back at once.
  void* mapped =
      mmap(nullptr, size + large_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  char* const first = static_cast<char*>(mapped);
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(first);
  char* const start = first + (large_page - at % large_page) % large_page;
  if (start != first) munmap(first, static_cast<std::size_t>(start - first));
  char* const end = start + size;
  if (end != first + size + large_page) {
    munmap(end, static_cast<std::size_t>(first + size + large_page - end));
  }
#ifdef MADV_HUGEPAGE
  // Only a wish: a system without large pages to give keeps small ones.
  madvise(start, size, MADV_HUGEPAGE);
#endif
  return start;
}

void unmap_memory(void* memory, std::size_t bytes) {
  if (memory != nullptr) munmap(memory, whole_large_pages(bytes));
}

}  // namespace oslink
