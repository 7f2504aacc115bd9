#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cassert>
#include <chrono>

#include "lock.h"

namespace oslink {

folder_lock::folder_lock(const std::string& folder, int wait_ms) {
  assert(wait_ms >= 0);
  // Not inherited by the page's opener, which may outlive the run by far.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      handle_ = fd;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      busy_ = true;
      break;
    }
    // Another run holds it for a few milliseconds (a read and a rewrite of a small
    // file): a short nap between tries, no signal or thread to break a blocking wait.
    const timespec nap = {0, 5 * 1000 * 1000};
    nanosleep(&nap, nullptr);
  }
  close(fd);
}

folder_lock::~folder_lock() {
  if (held()) close(static_cast<int>(handle_));  // closing the folder drops the lock
}

}  // namespace oslink
