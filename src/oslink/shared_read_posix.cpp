#include "shared_read.h"

namespace oslink {

// An open file never stops a rename over it or its removal here.
std::FILE* open_for_reading(const std::string& path) { return std::fopen(path.c_str(), "rb"); }

}  // namespace oslink
