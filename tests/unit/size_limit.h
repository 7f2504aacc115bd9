// A file-size limit of 0 for the duration of a test, as on a disk that takes no more byte.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace zubrika {

// The limit and the signal it raises are given back when the object ends.
class no_byte_can_be_written {
 public:
  no_byte_can_be_written() {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);  // a refused write fails, the test goes on
    rlimit none = old_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~no_byte_can_be_written() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }
  no_byte_can_be_written(const no_byte_can_be_written&) = delete;
  no_byte_can_be_written& operator=(const no_byte_can_be_written&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

}  // namespace zubrika
