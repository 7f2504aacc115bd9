#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "page.h"

extern char** environ;

namespace oslink {

bool open_page(const char* file_name) {
#if defined(__APPLE__)
  const char* opener = "open";
#else
  const char* opener = "xdg-open";
#endif
  // Started directly, without a shell: the file name is one argument, never parsed.
  char* argv[] = {const_cast<char*>(opener), const_cast<char*>(file_name), nullptr};
  // The opener starts with the usual signal behaviour (see keep_running_on_write_failures).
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
  if (failed != 0) return false;
  int status;
  pid_t ended;
  while ((ended = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
  }
  return ended == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string working_directory_name() {
  // The directory's length has no fixed bound: the buffer grows until it fits.
  std::string directory(256, '\0');
  while (getcwd(&directory[0], directory.size()) == nullptr) {
    if (errno != ERANGE) return std::string();
    directory.resize(directory.size() * 2);
  }
  directory.resize(std::strlen(directory.c_str()));
  return directory;
}

std::string page_path(const char* file_name) {
  std::string directory = working_directory_name();
  if (directory.empty()) return file_name;
  if (directory.back() != '/') directory += '/';
  return directory + file_name;
}

}  // namespace oslink
