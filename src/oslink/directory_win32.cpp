#include "directory.h"

#include <new>

#include "search_pattern.h"
#include "windows_api.h"

namespace oslink {

directory::directory(const std::string& path) {
  // A path that cannot be examined, or one without a single attribute bit, is not searched.
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || attributes == 0) {
    at_end = true;
    return;
  }
  WIN32_FIND_DATAA found;
  search_handle = FindFirstFileA(search_pattern(path).c_str(), &found);
  if (search_handle == INVALID_HANDLE_VALUE) {
    // No memory for the listing is no empty folder: the run says so.
    DWORD error = GetLastError();
    if (error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY) throw std::bad_alloc();
    at_end = true;
    return;
  }
  current_name = found.cFileName;
}

directory::~directory() {
  if (search_handle != INVALID_HANDLE_VALUE) FindClose(search_handle);
}

std::string directory::next() {
  std::string result = current_name;
  WIN32_FIND_DATAA found;
  if (FindNextFileA(search_handle, &found))
    current_name = found.cFileName;
  else
    at_end = true;
  return result;
}

directory::operator void*() const { return at_end ? nullptr : const_cast<directory*>(this); }

}  // namespace oslink
