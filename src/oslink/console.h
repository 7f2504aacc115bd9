// The console: a text shown in the character set the console reads its output in.
#pragma once

#include <string>
#include <string_view>

namespace oslink {

// `text` as standard output should carry it. On a Windows console, a text with bytes
// beyond ASCII is converted from the ANSI code page (the file names' bytes) to the
// console's output code page; pipes, files and other systems get it unchanged.
std::string console_text(std::string_view text);

}  // namespace oslink
