#include "console.h"

#include <signal.h>

namespace oslink {

// Terminals here take the file names' bytes as they are.
std::string console_text(std::string_view text) { return std::string(text); }

bool texts_are_utf8() { return true; }

// Streams here never change the bytes written.
void write_bytes_unchanged(std::FILE*) {}

void keep_running_on_write_failures() {
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace oslink
