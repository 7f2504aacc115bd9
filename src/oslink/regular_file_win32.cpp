#include "regular_file.h"

#include "windows_api.h"

namespace oslink {

bool is_regular_file(const std::string& path) {
  // Opened for query only; a directory does not open this way, a device or a pipe
  // does but is no disk file. Another program may rename over it or remove it
  // meanwhile (another run replacing the settings file).
  HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  bool regular = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
                 (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  CloseHandle(file);
  return regular;
}

}  // namespace oslink
