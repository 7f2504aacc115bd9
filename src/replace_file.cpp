#include "replace_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace zubrika {

namespace fs = std::filesystem;

bool replace_file(const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".new";
  std::error_code ec;
  // A leftover of an interrupted run (or a link placed there) is removed first,
  // so the page is never written through a link.
  if (!fs::is_directory(fs::symlink_status(fs::path(temp), ec))) fs::remove(fs::path(temp), ec);

  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = std::fflush(file) == 0 && written;
  written = std::fclose(file) == 0 && written;

  if (written) {
    fs::file_status old = fs::status(fs::path(path), ec);
    if (!ec && fs::is_regular_file(old)) {
      fs::permissions(fs::path(temp), old.permissions(), ec);
      ec.clear();
    }
    fs::rename(fs::path(temp), fs::path(path), ec);
    if (!ec) return true;
  }
  fs::remove(fs::path(temp), ec);
  return false;
}

}  // namespace zubrika
