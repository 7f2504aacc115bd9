#include <dirent.h>
#include <errno.h>

#include <new>

#include "directory.h"

namespace oslink {

namespace {

DIR* as_dir(void* handle) { return static_cast<DIR*>(handle); }

// The next entry's name, or false at the end of the listing or on an error.
bool read_entry(DIR* dir, std::string& name) {
  dirent* entry = readdir(dir);
  if (!entry) return false;
  name = entry->d_name;
  return true;
}

}  // namespace

// A missing or empty path, a regular file and anything else that cannot be listed
// all fail to open, so no separate look at the path comes first.
directory::directory(const std::string& path) {
  DIR* dir = opendir(path.c_str());
  if (!dir) {
    // No memory for the listing is no empty folder: the run says so.
    if (errno == ENOMEM) throw std::bad_alloc();
    at_end = true;
    return;
  }
  search_handle = dir;
  if (!read_entry(dir, current_name)) at_end = true;
}

directory::~directory() {
  if (search_handle != invalid_search_handle) closedir(as_dir(search_handle));
}

std::string directory::next() {
  std::string result = current_name;
  if (!read_entry(as_dir(search_handle), current_name)) at_end = true;
  return result;
}

directory::operator void*() const { return at_end ? nullptr : const_cast<directory*>(this); }

}  // namespace oslink
