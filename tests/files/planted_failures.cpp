// Failures of the system planted into the program, loaded with LD_PRELOAD by
// planted_failures.sh. A disk that takes no new file: every open that would create a
// file (O_CREAT, O_TMPFILE) fails with the error named by ZUBRIKA_FAIL_CREATE (ENOSPC,
// EDQUOT or EACCES); with EOPNOTSUPP only an unnamed file (O_TMPFILE) is refused, as by a
// file system without them, and named ones are made. A file system that takes no attribute of the
// user's on a new file: with ZUBRIKA_FAIL_SETXATTR set, fsetxattr fails (ENOTSUP). A
// system short of memory: with ZUBRIKA_FAIL_OPEN_NOMEM naming a file, every open of a file
// of that name (the last part of its path) fails with ENOMEM.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/types.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

extern "C" {

namespace {

int planted_error(const char* path, int flags) {
  const char* no_memory = getenv("ZUBRIKA_FAIL_OPEN_NOMEM");
  if (no_memory != nullptr) {
    const char* slash = strrchr(path, '/');
    if (strcmp(slash != nullptr ? slash + 1 : path, no_memory) == 0) return ENOMEM;
  }
  const char* name = getenv("ZUBRIKA_FAIL_CREATE");
  if (name == nullptr || ((flags & O_CREAT) == 0 && (flags & O_TMPFILE) != O_TMPFILE)) return 0;
  if (strcmp(name, "ENOSPC") == 0) return ENOSPC;
  if (strcmp(name, "EDQUOT") == 0) return EDQUOT;
  if (strcmp(name, "EACCES") == 0) return EACCES;
  if (strcmp(name, "EOPNOTSUPP") == 0) return (flags & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP : 0;
  return 0;
}

mode_t mode_argument(int flags, va_list arguments) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
             ? static_cast<mode_t>(va_arg(arguments, int))
             : 0;
}

// Defines the C library's `name`, whose parameters are `parameters` (ending in
// "int flags, ..."): it fails with the planted error, or hands the call on with
// `arguments` (the mode among them) to the library's own function.
#define PLANTED(name, parameters, arguments)                                               \
  int name parameters {                                                                    \
    static decltype(&::name) real;                                                         \
    va_list more;                                                                          \
    va_start(more, flags);                                                                 \
    mode_t mode = mode_argument(flags, more);                                              \
    va_end(more);                                                                          \
    int error = planted_error(path, flags);                                                \
    if (error != 0) {                                                                      \
      errno = error;                                                                       \
      return -1;                                                                           \
    }                                                                                      \
    if (real == nullptr) real = reinterpret_cast<decltype(real)>(dlsym(RTLD_NEXT, #name)); \
    return real arguments;                                                                 \
  }

}  // namespace

PLANTED(open, (const char* path, int flags, ...), (path, flags, mode))
PLANTED(open64, (const char* path, int flags, ...), (path, flags, mode))
PLANTED(openat, (int folder, const char* path, int flags, ...), (folder, path, flags, mode))
PLANTED(openat64, (int folder, const char* path, int flags, ...), (folder, path, flags, mode))

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
  static int (*real)(int, const char*, const void*, size_t, int);
  if (std::getenv("ZUBRIKA_FAIL_SETXATTR") != nullptr) {
    errno = ENOTSUP;
    return -1;
  }
  if (real == nullptr) {
    real = reinterpret_cast<int (*)(int, const char*, const void*, size_t, int)>(
        dlsym(RTLD_NEXT, "fsetxattr"));
  }
  return real(fd, name, value, size, flags);
}

}  // extern "C"
