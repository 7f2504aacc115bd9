// How the process meets a write that the system refuses.
#pragma once

namespace oslink {

// A write beyond the file-size allowance (as on a full disk), or into a pipe
// that nobody reads any more, fails like any other write, and the program goes
// on, instead of ending the process by a signal. Called once, at the start.
// Programs started from this one (the page opener) get the usual behaviour.
void keep_running_on_write_failures();

}  // namespace oslink
