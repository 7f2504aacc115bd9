#include <errno.h>
#include <spawn.h>
#include <sys/wait.h>

#include "open_page.h"

extern char** environ;

namespace oslink {

void open_page(const char* file_name) {
#if defined(__APPLE__)
  const char* opener = "open";
#else
  const char* opener = "xdg-open";
#endif
  // Started directly, without a shell: the file name is one argument, never parsed.
  char* argv[] = {const_cast<char*>(opener), const_cast<char*>(file_name), nullptr};
  pid_t child;
  if (posix_spawnp(&child, opener, nullptr, nullptr, argv, environ) != 0) return;
  int status;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace oslink
