// The memory kept aside so that a run whose memory runs out can still say so and end.
#pragma once

namespace zubrika {

// Keeps a block of memory aside (once; later calls keep the one held) and has every
// failed allocation give it back to the system right before std::bad_alloc is
// thrown: the C++ runtime's own room for that exception is taken at start-up, and a
// memory limit that leaves none would otherwise end the program in an abort. False
// when not even the block can be had: nothing beyond the out-of-memory ending can
// then be promised. Never throws.
bool hold_memory_reserve() noexcept;

// Ends a step for which the system gives no memory, as a failed `new` does: throws
// std::bad_alloc once there is room for it. When there is not even that, writes the
// out-of-memory line to standard error and ends the process with exit status 1.
[[noreturn]] void memory_ran_out();

}  // namespace zubrika
