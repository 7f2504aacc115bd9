// Texts from outside the program (file names, calls, settings, arguments) as the
// console may show them: no byte in them can move the cursor, retitle the window,
// ring the bell or turn the text around.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zubrika {

// True for a byte a terminal takes as a control: below 0x20, and 0x7F (DEL).
constexpr bool is_control_byte(char c) {
  return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F;
}

// True for a byte that begins, in UTF-8, the terminal controls beyond ASCII: 0xC2 the
// C1 controls, 0xE2 the bidirectional ones. A text without either holds none of them.
constexpr bool may_begin_utf8_control(char c) { return c == '\xC2' || c == '\xE2'; }

// The length of the UTF-8 control that `rest` begins with: 2 for a C1 control (C2 80
// to C2 9F), 3 for a bidirectional control (U+202A-U+202E, U+2066-U+2069); else 0.
std::size_t utf8_control_length(std::string_view rest);

// Rewrites `text` from `from` on as the console shows it: each control byte, and
// where texts are UTF-8 (POSIX) each UTF-8 control, as one '?'; a line feed stays
// when `keep_line_feeds`. The text never grows.
// REQUIRES: from <= text.size()
void show_controls(std::string& text, std::size_t from, bool keep_line_feeds);

// `text` with every control replaced by '?' (as show_controls); every other byte as
// it is.
std::string shown_text(std::string_view text);

// A file name or path as the console shows it: converted for the console, then as
// shown_text.
std::string shown_file_name(std::string_view name);

}  // namespace zubrika
