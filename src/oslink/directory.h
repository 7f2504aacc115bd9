// Lists the entries of one directory, one name at a time, in the platform's order.
#pragma once

#include <cstdint>
#include <string>

namespace oslink {

// A search handle that holds no search (all bits set).
inline void* const invalid_search_handle = reinterpret_cast<void*>(~std::uintptr_t{0});

// Every entry once ("." and ".." where the platform lists them, hidden files and
// subdirectories too), nothing read ahead. A path that is missing, empty, not a
// directory or not listable gives an empty listing; std::bad_alloc when the system
// has no memory to list it.
//
//   for (oslink::directory d("."); d;) use(d.next());
class directory {
 public:
  explicit directory(const std::string& path);
  ~directory();
  directory(const directory&) = delete;
  directory& operator=(const directory&) = delete;

  // The current entry's name; advances to the next entry. Only while not at end.
  std::string next();
  // Null once the listing is exhausted.
  operator void*() const;

 private:
  void* search_handle = invalid_search_handle;
  bool at_end = false;
  std::string current_name;
};

}  // namespace oslink
