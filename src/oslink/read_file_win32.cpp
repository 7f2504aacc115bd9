#include <cassert>

#include "read_file.h"
#include "windows_api.h"

namespace oslink {

file_reader::file_reader(const std::string& path, final_link) {
  // Others may go on reading, writing, renaming and deleting the file meanwhile.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  handle_ = reinterpret_cast<std::intptr_t>(file);
  BY_HANDLE_FILE_INFORMATION info;
  LARGE_INTEGER size;
  // A directory does not open this way; a device or a pipe does but is no disk file.
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !GetFileSizeEx(file, &size) ||
      size.QuadPart < 0) {
    return;
  }
  size_ = left_ = static_cast<std::uint64_t>(size.QuadPart);
  open_ = true;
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

}  // namespace oslink
