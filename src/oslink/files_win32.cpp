#include "files.h"

#include <cassert>
#include <vector>

#include "windows_api.h"

namespace oslink {

namespace {

// The attributes of an entry that holds a file's data: neither a folder nor a
// device. Every check for a regular file here, by handle or by name, asks this.
bool holds_file_data(DWORD attributes) {
  return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

}  // namespace

bool is_regular(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
         holds_file_data(info.dwFileAttributes);
}

bool is_regular_file(const std::string& path) {
  // Opened for query only; a directory does not open this way, a device or a pipe
  // does but is no disk file. Another program may rename over it or remove it
  // meanwhile (another run replacing the settings file).
  HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool regular = is_regular(file);
  CloseHandle(file);
  return regular;
}

bool is_read_only(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool may_not_write(const std::string& path) { return is_read_only(path); }

file_reader::file_reader(const std::string& path, final_link) {
  // Others may go on reading, writing, renaming and deleting the file meanwhile.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Anything else (no access, a folder, another program holding the file open
    // without sharing it) stands there but cannot be read.
    switch (GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
      case ERROR_INVALID_NAME:
        failure_ = open_failure::missing;
        break;
      case ERROR_NOT_ENOUGH_MEMORY:
      case ERROR_OUTOFMEMORY:
        failure_ = open_failure::no_memory;
        break;
      default:
        break;
    }
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  LARGE_INTEGER size;
  if (!is_regular(file) || !GetFileSizeEx(file, &size) || size.QuadPart < 0) return;
  size_ = left_ = static_cast<std::uint64_t>(size.QuadPart);
  open_ = true;
  failure_ = open_failure::none;
}

file_reader::~file_reader() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::int64_t file_reader::read_from_system(char* into, std::size_t count) {
  assert(open_);
  // ReadFile takes 32-bit counts.
  DWORD chunk = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
  DWORD got = 0;
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), into, chunk, &got, nullptr)) return -1;
  return got;
}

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

// Windows has no sticky folders: a file in a folder is replaced only by those the
// folder's access list lets do so.
bool is_planted(const std::string&) { return false; }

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
  return holds_file_data(attributes) ? entry_kind::regular_file : entry_kind::other;
}

std::string path_beside(const std::string& path, std::string_view name) {
  return path.substr(0, name_start(path)).append(name);
}

std::string_view file_name_of(const std::string& path) {
  return std::string_view(path).substr(name_start(path));
}

namespace {

bool write_all(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    DWORD put = 0;
    if (!WriteFile(file, bytes.data(), chunk, &put, nullptr) || put == 0) return false;
    bytes.remove_prefix(put);
  }
  return true;
}

// The attributes a replaced file keeps. Read-only is not among them: the file is
// still to be written, and a read-only file is not replaced in the first place.
constexpr DWORD kept_attributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The full path of `path`; empty when the system cannot tell it.
std::string full_path(const std::string& path) {
  std::string full(MAX_PATH, '\0');
  for (;;) {
    DWORD length =
        GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), &full[0], nullptr);
    if (length == 0) return std::string();
    if (length < full.size()) {
      full.resize(length);
      return full;
    }
    full.resize(length);
  }
}

}  // namespace

new_file_result write_new_file(const std::string& path, std::string_view bytes,
                               const std::string& like) {
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  if (!like.empty()) {
    // A file that another run is replacing this instant may be gone for it: the new
    // file starts plain, and the replacement hands on what the file has by then.
    DWORD old = GetFileAttributesA(like.c_str());
    if (old != INVALID_FILE_ATTRIBUTES && (old & kept_attributes) != 0) {
      attributes = old & kept_attributes;
    }
  }
  // CREATE_NEW fails on any entry of that name, a link included, and opens nothing.
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    switch (GetLastError()) {
      case ERROR_FILE_EXISTS:
      case ERROR_ALREADY_EXISTS:
        return new_file_result::name_taken;
      case ERROR_ACCESS_DENIED:
        return new_file_result::refused;
      default:
        return new_file_result::not_created;
    }
  }
  bool written = write_all(file, bytes) && FlushFileBuffers(file);
  written = CloseHandle(file) && written;
  if (written) return new_file_result::written;
  DeleteFileA(path.c_str());
  return new_file_result::not_written;
}

new_file_result replace_with_new_file(const std::string&, std::string_view bytes,
                                      const std::string& like, const std::string& target,
                                      const std::function<std::string()>& next_name, int tries) {
  // Windows makes no file without a name: a named one from the start.
  std::string name;
  new_file_result made = new_file_result::name_taken;
  for (int tried = 0; tried < tries && made == new_file_result::name_taken; ++tried) {
    name = next_name();
    made = write_new_file(name, bytes, like);
  }
  if (made != new_file_result::written || rename_over(name, target)) return made;
  DeleteFileA(name.c_str());
  return new_file_result::not_renamed;
}

bool write_in_place(const std::string& path, std::string_view bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written =
      is_regular(file) && write_all(file, bytes) && SetEndOfFile(file) && FlushFileBuffers(file);
  return CloseHandle(file) && written;
}

namespace {

// Errors of a replacement that met another one of the same file in flight: the name
// briefly open, being removed, or gone between the look and the move.
bool meets_another_replacement(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
         error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT ||
         error == ERROR_FILE_NOT_FOUND || error == ERROR_ALREADY_EXISTS ||
         error == ERROR_FILE_EXISTS;
}

// How often, and how long apart, such a replacement is tried again: a second at most.
constexpr int replacement_tries = 50;
constexpr DWORD replacement_pause_ms = 20;

}  // namespace

bool rename_over(const std::string& from, const std::string& to) {
  // An existing file hands its security descriptor, attributes and streams to the
  // file that replaces it; one that cannot hand them on is not replaced. The names go
  // in full: Wine's ReplaceFile takes no relative ones. Runs at the same moment in
  // one folder replace the same page: one that finds the name taken, open or gone
  // meanwhile looks again, for a second at most.
  const std::string full_from = full_path(from), full_to = full_path(to);
  if (full_from.empty() || full_to.empty()) return false;
  for (int tries = 0; tries < replacement_tries; ++tries) {
    bool done = GetFileAttributesA(full_to.c_str()) != INVALID_FILE_ATTRIBUTES
                    ? ReplaceFileA(full_to.c_str(), full_from.c_str(), nullptr, 0, nullptr, nullptr)
                    : MoveFileExA(full_from.c_str(), full_to.c_str(), MOVEFILE_WRITE_THROUGH);
    if (done) return true;
    if (!meets_another_replacement(GetLastError())) return false;
    Sleep(replacement_pause_ms);
  }
  return false;
}

bool remove_file(const std::string& path) { return DeleteFileA(path.c_str()); }

bool remove_if_stale(const std::string& path, std::int64_t age_seconds) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
  // A temporary is never a link: a reparse point by that name is left alone.
  if (!holds_file_data(data.dwFileAttributes) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return false;
  }
  FILETIME now_time;
  GetSystemTimeAsFileTime(&now_time);
  auto ticks = [](const FILETIME& t) {  // 100-nanosecond ticks
    return (static_cast<std::int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  const std::int64_t age = ticks(now_time) - ticks(data.ftLastWriteTime);
  return age > age_seconds * 10000000 && DeleteFileA(path.c_str());
}

}  // namespace oslink
