#include "name_text.h"

namespace oslink {

// POSIX names are bytes; the systems in use write them in UTF-8.
std::string file_name_utf8(std::string_view name) { return std::string(name); }

}  // namespace oslink
