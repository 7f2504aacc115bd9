#include <errno.h>
#include <fcntl.h>
#include <io.h>

#include <cstdint>

#include "shared_read.h"
#include "windows_api.h"

namespace oslink {

std::FILE* open_for_reading(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    errno = error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY ? ENOMEM : ENOENT;
    return nullptr;
  }
  // The handle becomes a C runtime descriptor, then a stream; each owns what it was
  // made from, so closing the stream closes all three.
  const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd == -1) {
    CloseHandle(file);
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "rb");
  if (stream == nullptr) _close(fd);
  return stream;
}

}  // namespace oslink
