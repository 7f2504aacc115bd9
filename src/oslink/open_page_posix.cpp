#include <errno.h>
#include <signal.h>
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
  // The opener starts with the usual signal behaviour (see write_failures.h).
  posix_spawnattr_t attributes;
  sigset_t usual;
  sigemptyset(&usual);
  sigaddset(&usual, SIGPIPE);
  sigaddset(&usual, SIGXFSZ);
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigdefault(&attributes, &usual);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t child;
  int failed = posix_spawnp(&child, opener, nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  if (failed != 0) return;
  int status;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace oslink
