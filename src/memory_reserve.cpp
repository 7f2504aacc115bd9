#include "memory_reserve.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string_view>

#include "exit_status.h"
#include "screens.h"

namespace zubrika {

namespace {

// Room for the exception and for the few bytes of the ending (the stream buffers
// the C library allocates at the first write, the Enter pause's read): a few pages,
// small beside any limit under which the program can start at all.
constexpr std::size_t reserve_bytes = 64 * 1024;
// Enough for one exception object with the runtime's header: what a throw needs
// once the reserve is spent by an earlier failure that the run got over.
constexpr std::size_t exception_bytes = 1024;

void* reserve = nullptr;

}  // namespace

bool hold_memory_reserve() noexcept {
  // The block is never written: only its address range is kept from the rest.
  if (reserve == nullptr) reserve = std::malloc(reserve_bytes);
  std::set_new_handler(memory_ran_out);
  return reserve != nullptr;
}

void memory_ran_out() {
  if (reserve == nullptr) reserve = std::malloc(exception_bytes);
  if (reserve == nullptr) {
    // Without room for the exception, throwing would abort: the run ends here.
    // What was written already is kept; stderr is unbuffered and needs no memory.
    std::fflush(stdout);
    const std::string_view line = out_of_memory_ending(false);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::_Exit(exit_code(exit_status::not_evaluated));
  }
  std::free(reserve);
  reserve = nullptr;
  throw std::bad_alloc();
}

}  // namespace zubrika
