// Texts from outside the program (calls, stages, file names) as the overview page
// writes them: in ASCII alone, so that no redirection or code page can spoil the
// page, and as text that no browser takes for markup or for a control.
#pragma once

#include <string>
#include <string_view>

namespace zubrika {

// Appends `text`, read as UTF-8, to `out` in ASCII:
// - "&", "<", ">", '"' and "'" as "&amp;", "&lt;", "&gt;", "&quot;" and "&#39;";
// - every control character (below 0x20, 0x7F, the C1 controls U+0080-U+009F) and
//   every bidirectional control (U+202A-U+202E, U+2066-U+2069) as "?", as the
//   console shows them;
// - every other character beyond ASCII as a numeric character reference ("&#269;");
// - every byte that is no part of a valid UTF-8 sequence as U+FFFD ("&#65533;").
void add_page_text(std::string& out, std::string_view text);

// The same, as a text of its own.
std::string page_text(std::string_view text);

}  // namespace zubrika
