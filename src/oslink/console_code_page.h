// Windows code pages: a text converted from one to another (Windows builds only).
#pragma once

#include <string>
#include <string_view>

namespace oslink {

// `text` in code page `from`, written in code page `to`. Characters that `to` lacks
// become its default character; a text that cannot be converted is returned unchanged.
std::string convert_code_page(std::string_view text, unsigned from, unsigned to);

// What console_text shows, given where standard output goes and the two code pages:
// a text with bytes beyond ASCII on a console is converted, anything else unchanged.
std::string console_text_for(std::string_view text, bool output_is_console, unsigned ansi_page,
                             unsigned console_page);

}  // namespace oslink
