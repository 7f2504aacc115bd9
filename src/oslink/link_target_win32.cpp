#include <vector>

#include "link_target.h"
#include "windows_api.h"

namespace oslink {

namespace {

std::string::size_type name_start(const std::string& path) {
  std::string::size_type separator = path.find_last_of("/\\:");
  return separator == std::string::npos ? 0 : separator + 1;
}

// GetFinalPathNameByHandleA answers "\\?\C:\folder\file"; the short form works with
// every call that takes a name.
std::string without_long_path_prefix(const std::string& path) {
  const std::string prefix = "\\\\?\\";
  bool drive = path.size() > prefix.size() + 2 && path.compare(0, prefix.size(), prefix) == 0 &&
               path[prefix.size() + 1] == ':' && path[prefix.size() + 2] == '\\';
  if (drive && path.size() - prefix.size() < MAX_PATH) return path.substr(prefix.size());
  return path;
}

}  // namespace

link_end follow_trusted_links(const std::string& path) { return {link_target(path), false}; }

std::optional<std::string> link_target(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
    return path;
  }
  // Opening follows the whole chain; the system names the file it ends in. A link
  // whose target is missing does not open, and is left alone.
  HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::vector<char> buffer(MAX_PATH + 1);
  DWORD length = GetFinalPathNameByHandleA(file, buffer.data(), static_cast<DWORD>(buffer.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length >= buffer.size()) {
    buffer.resize(length + 1);
    length = GetFinalPathNameByHandleA(file, buffer.data(), static_cast<DWORD>(buffer.size()),
                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  }
  CloseHandle(file);
  if (length == 0 || length >= buffer.size()) return std::nullopt;
  return without_long_path_prefix(std::string(buffer.data(), length));
}

entry_kind entry_at(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return missing ? entry_kind::none : entry_kind::other;
  }
  // A reparse point that link_target left in place is no link (a file kept in the
  // cloud, for instance) and holds data like any file.
  const DWORD not_a_file = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
  return (attributes & not_a_file) == 0 ? entry_kind::regular_file : entry_kind::other;
}

std::string path_beside(const std::string& path, std::string_view name) {
  return path.substr(0, name_start(path)).append(name);
}

std::string_view file_name_of(const std::string& path) {
  return std::string_view(path).substr(name_start(path));
}

}  // namespace oslink
