// Texts from outside the program (file names, calls, settings, arguments) as the
// console may show them: no byte in them can move the cursor, retitle the window or
// ring the bell.
#pragma once

#include <string>
#include <string_view>

namespace zubrika {

// True for a byte a terminal takes as a control: below 0x20, and 0x7F (DEL).
constexpr bool is_control_byte(char c) {
  return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F;
}

// `text` with every control byte replaced by '?'; every other byte as it is.
std::string shown_text(std::string_view text);

// A file name or path as the console shows it: converted for the console, then as
// shown_text.
std::string shown_file_name(std::string_view name);

}  // namespace zubrika
