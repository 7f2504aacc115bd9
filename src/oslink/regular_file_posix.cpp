/*
 * Asks stat about the name without opening it, so a pipe cannot block.
 */
#include <sys/stat.h>

#include "regular_file.h"

namespace oslink {

bool is_regular_file(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace oslink
