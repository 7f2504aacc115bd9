#include "memory.h"

#include "windows_api.h"

namespace oslink {

// Large pages on Windows need a privilege that a user's account does not hold, so
// the memory comes in ordinary pages, committed at once.
void* map_memory(std::size_t bytes) {
  if (bytes == 0) return nullptr;
  return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void unmap_memory(void* memory, std::size_t) {
  if (memory != nullptr) VirtualFree(memory, 0, MEM_RELEASE);
}

}  // namespace oslink
