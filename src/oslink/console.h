// The console: texts shown in the character set the console reads, and writes that
// the system refuses.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace oslink {

// `text` as standard output should carry it. On a Windows console, a text with bytes
// beyond ASCII is converted from the ANSI code page (the file names' bytes) to the
// console's output code page; pipes, files and other systems get it unchanged.
std::string console_text(std::string_view text);

// True where file names, arguments and the terminal carry UTF-8 (POSIX), so that the
// UTF-8 encodings of controls beyond ASCII reach a terminal that obeys them; on
// Windows texts are in the ANSI code page, where those bytes are letters.
bool texts_are_utf8();

// Writes to `stream` keep their bytes: a line feed stays a line feed (Windows' text
// mode would make it CR LF), for output that sets its own line ends.
void write_bytes_unchanged(std::FILE* stream);

// Windows code pages, defined in the Windows build only: a text converted from one
// code page to another.

// `text` in code page `from`, written in code page `to`. Characters that `to` lacks
// become its default character; a text that cannot be converted is returned unchanged.
std::string convert_code_page(std::string_view text, unsigned from, unsigned to);

// What console_text shows, given where standard output goes and the two code pages:
// a text with bytes beyond ASCII on a console is converted, anything else unchanged.
std::string console_text_for(std::string_view text, bool output_is_console, unsigned ansi_page,
                             unsigned console_page);

// How the process meets a write that the system refuses.

// A write beyond the file-size allowance (as on a full disk), or into a pipe
// that nobody reads any more, fails like any other write, and the failed call
// tells the program, which then says so and ends, instead of ending the process
// by a signal. Called once, at the start.
// Programs started from this one (the page opener) get the usual behaviour.
void keep_running_on_write_failures();

}  // namespace oslink
