// Memory for the few large arrays of a run (the log, its line table, the word table):
// whole pages straight from the system.
#pragma once

#include <cstddef>

namespace oslink {

// `bytes` of fresh memory, zeroed, aligned for any type; where the system offers them
// in large pages, in large pages (far fewer page faults and address translations for
// an array of many megabytes). nullptr when the system gives none.
void* map_memory(std::size_t bytes);

// Gives back what map_memory(bytes) gave.
void unmap_memory(void* memory, std::size_t bytes);

}  // namespace oslink
