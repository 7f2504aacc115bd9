// A lock that runs of the program take in turn on a folder, dropped by the system
// when a run ends, however it ends: no lock file is left behind.
#pragma once

#include <cstdint>
#include <string>

namespace oslink {

// Held from construction, when it was had within the wait, to destruction. POSIX:
// flock on the folder itself; Windows: a named mutex whose name comes from the
// folder's full path.
class folder_lock {
 public:
  // Waits up to `wait_ms` milliseconds for the lock on `folder`.
  folder_lock(const std::string& folder, int wait_ms);
  ~folder_lock();
  folder_lock(const folder_lock&) = delete;
  folder_lock& operator=(const folder_lock&) = delete;

  // The lock was had: no other run holds it until this one is destroyed.
  bool held() const { return handle_ != no_handle; }

  // Not held because another program held the lock for the whole wait (not because
  // the folder could not be opened or the system refused a lock).
  bool busy() const { return busy_; }

 private:
  static constexpr std::intptr_t no_handle = -1;
  std::intptr_t handle_ = no_handle;  // a file descriptor, or a mutex's handle
  bool busy_ = false;
};

}  // namespace oslink
