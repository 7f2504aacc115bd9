#include "write_failures.h"

namespace oslink {

// A refused write ends no process on Windows: the failed call reports it.
void keep_running_on_write_failures() {}

}  // namespace oslink
