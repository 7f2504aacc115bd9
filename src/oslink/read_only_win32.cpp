/*
 * Judges by the read-only attribute alone, so access lists and other programs' locks play no part
 * in the answer.
 */
#include "read_only.h"

#include "windows_api.h"

namespace oslink {

bool is_read_only(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool may_not_write(const std::string& path) { return is_read_only(path); }

}  // namespace oslink
