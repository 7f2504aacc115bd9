#include "console.h"

namespace oslink {

// Terminals here take the file names' bytes as they are.
std::string console_text(std::string_view text) { return std::string(text); }

}  // namespace oslink
