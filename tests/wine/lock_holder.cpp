// Holds the program's lock on the current folder for a while, as another run of the
// program or another program would: started as "<it> SECONDS", it takes the lock,
// writes "lock_held" in the folder once it has it, and keeps it SECONDS seconds.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "oslink/lock.h"

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 15;
  oslink::folder_lock lock(".", 0);
  if (!lock.held()) return 1;
  std::FILE* held = std::fopen("lock_held", "wb");
  if (held == nullptr) return 1;
  std::fclose(held);
  Sleep(static_cast<DWORD>(seconds) * 1000);
  return 0;
}
