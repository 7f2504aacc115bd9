// Writing a file of the working directory whole or not at all.
#pragma once

#include <string>
#include <string_view>

namespace zubrika {

// Writes `bytes` (as they are, binary) to a temporary file beside `path` and
// renames it over `path`. On any failure the temporary file is removed, `path`
// is left as it was, and the result is false.
bool replace_file(const std::string& path, std::string_view bytes);

}  // namespace zubrika
