#include "directory.h"

#include <cassert>
#include <new>

#include "windows_api.h"

namespace oslink {

struct directory::search {
  HANDLE handle;
};

void directory::close_search::operator()(search* open) const {
  FindClose(open->handle);
  delete open;
}

directory::directory(const std::string& path) {
  // A path that cannot be examined, or one without a single attribute bit, is not searched.
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || attributes == 0) {
    failed_ = true;
    return;
  }
  WIN32_FIND_DATAA found;
  HANDLE handle = FindFirstFileA(search_pattern(path).c_str(), &found);
  if (handle == INVALID_HANDLE_VALUE) {
    // No memory for the listing is no empty folder: the run says so.
    DWORD error = GetLastError();
    if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY) {
      // Through the new-handler, as a failed `new`: it makes room for the exception.
      if (std::new_handler make_room = std::get_new_handler()) make_room();
      throw std::bad_alloc();
    }
    // A search that finds nothing has listed the folder: it is empty (a drive's root
    // lists no "." or "..").
    failed_ = error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES;
    return;
  }
  search_.reset(new search{handle});
  current_name_ = found.cFileName;
  at_end_ = false;
}

directory::~directory() = default;

std::string directory::next() {
  assert(!at_end_);
  std::string result = current_name_;
  WIN32_FIND_DATAA found;
  if (FindNextFileA(search_->handle, &found)) {
    current_name_ = found.cFileName;
  } else {
    at_end_ = true;
    failed_ = GetLastError() != ERROR_NO_MORE_FILES;
  }
  return result;
}

}  // namespace oslink
