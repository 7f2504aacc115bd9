/*
 * Ignores two signals, so that the refused write returns an error instead.
 */
#include <signal.h>

#include "write_failures.h"

namespace oslink {

void keep_running_on_write_failures() {
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace oslink
