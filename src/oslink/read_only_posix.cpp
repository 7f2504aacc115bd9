#include <sys/stat.h>

#include "read_only.h"

namespace oslink {

bool is_read_only(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace oslink
