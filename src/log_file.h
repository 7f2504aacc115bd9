// A log file's bytes, read whole into memory for its format's reader.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "large_array.h"

namespace zubrika {

struct loaded_log {
  large_bytes bytes;
  std::size_t size = 0;

  std::string_view text() const { return std::string_view(bytes.get(), size); }
};

// Reads the log named by `path`. False when it cannot be opened and read as a
// regular file, a read fails, or no memory is left for its bytes.
bool load_log(const std::string& path, loaded_log& log);

// The first `count` bytes of the log named by `path` (fewer when it is shorter), for a
// look at its format. False when it cannot be opened and read as a regular file.
bool load_log_start(const std::string& path, std::size_t count, std::string& bytes);

}  // namespace zubrika
