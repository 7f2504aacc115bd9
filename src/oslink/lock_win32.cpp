#include <cassert>
#include <cstdint>
#include <cstdio>
#include <string>

#include "lock.h"
#include "windows_api.h"

namespace oslink {

namespace {

// The folder's full path in capitals, without a separator at its end: one name for
// one folder however a run came to it ("." or a path, "C:\Logs" or "c:\logs\").
std::string full_folder_path(const std::string& folder) {
  DWORD size = GetFullPathNameA(folder.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::string();
  std::string full(size, '\0');
  DWORD got = GetFullPathNameA(folder.c_str(), size, full.data(), nullptr);
  if (got == 0 || got >= size) return std::string();
  full.resize(got);
  while (full.size() > 3 && (full.back() == '\\' || full.back() == '/')) full.pop_back();
  for (char& c : full) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '/') c = '\\';
  }
  return full;
}

// A mutex name may hold no '\' after its namespace and is limited in length: the
// path goes in as its 64-bit FNV-1a hash.
std::string mutex_name(const std::string& full_path) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : full_path) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("Local\\zubrika-") + hex;
}

}  // namespace

folder_lock::folder_lock(const std::string& folder, int wait_ms) {
  assert(wait_ms >= 0);
  const std::string full = full_folder_path(folder);
  if (full.empty()) return;
  HANDLE mutex = CreateMutexA(nullptr, FALSE, mutex_name(full).c_str());
  if (mutex == nullptr) return;
  // An abandoned mutex (a run that ended without releasing it) is had all the same.
  DWORD waited = WaitForSingleObject(mutex, static_cast<DWORD>(wait_ms));
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
    handle_ = reinterpret_cast<std::intptr_t>(mutex);
  } else {
    busy_ = waited == WAIT_TIMEOUT;
    CloseHandle(mutex);
  }
}

folder_lock::~folder_lock() {
  if (!held()) return;
  HANDLE mutex = reinterpret_cast<HANDLE>(handle_);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

}  // namespace oslink
