/* Preloaded into the program by alloc_steps.sh: fails one allocation, the n-th
 * counted once the program has opened its settings file ZUBRIKA.INI (what comes
 * before is the start of the C and C++ runtimes, not the program's run).
 *
 *   ZUBRIKA_FAIL_AT      n: the n-th counted allocation fails (ENOMEM); 0: none fails
 *   ZUBRIKA_FAIL_WHAT    "all": malloc, calloc, realloc, the aligned ones and mmap
 *                        count; "mmap": only mmap, the whole pages of large arrays
 *   ZUBRIKA_ALLOC_COUNT  a file that receives the number counted, at exit
 *
 * Memory comes from glibc's own allocator (__libc_malloc and its kin), mmap from
 * the system call itself. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* memory, size_t size);
extern void* __libc_memalign(size_t alignment, size_t size);

static long fail_at;
static int mmap_only;
static const char* count_file;
static int armed;
static long counted;

__attribute__((constructor)) static void read_settings(void) {
  const char* at = getenv("ZUBRIKA_FAIL_AT");
  const char* what = getenv("ZUBRIKA_FAIL_WHAT");
  fail_at = at ? atol(at) : 0;
  mmap_only = what && strcmp(what, "mmap") == 0;
  count_file = getenv("ZUBRIKA_ALLOC_COUNT");
}

__attribute__((destructor)) static void write_count(void) {
  if (!count_file) return;
  int fd = syscall(SYS_openat, AT_FDCWD, count_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  char text[32];
  int size = snprintf(text, sizeof text, "%ld\n", counted);
  if (write(fd, text, (size_t)size) < 0) {
  }
  close(fd);
}

/* True when this allocation is the one to fail. */
static int fails(int is_mmap) {
  if (!armed || (mmap_only && !is_mmap)) return 0;
  ++counted;
  if (fail_at == 0 || counted != fail_at) return 0;
  errno = ENOMEM;
  return 1;
}

static void arm_at(const char* path) {
  if (!path || armed) return;
  const char* slash = strrchr(path, '/');
  if (strcmp(slash ? slash + 1 : path, "ZUBRIKA.INI") == 0) armed = 1;
}

void* malloc(size_t size) { return fails(0) ? NULL : __libc_malloc(size); }
void* calloc(size_t count, size_t size) { return fails(0) ? NULL : __libc_calloc(count, size); }
void* realloc(void* memory, size_t size) {
  return fails(0) ? NULL : __libc_realloc(memory, size);
}
void* memalign(size_t alignment, size_t size) {
  return fails(0) ? NULL : __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** memory, size_t alignment, size_t size) {
  void* got = memalign(alignment, size);
  if (!got) return ENOMEM;
  *memory = got;
  return 0;
}

void* mmap(void* address, size_t size, int protection, int flags, int fd, off_t offset) {
  if (fails(1)) return MAP_FAILED;
  return (void*)syscall(SYS_mmap, address, size, protection, flags, fd, offset);
}
void* mmap64(void* address, size_t size, int protection, int flags, int fd, off_t offset) {
  return mmap(address, size, protection, flags, fd, offset);
}

/* The trigger: the settings file opened, by whichever call the program uses. */
typedef FILE* (*fopen_call)(const char*, const char*);
typedef int (*open_call)(const char*, int, ...);
typedef int (*openat_call)(int, const char*, int, ...);

#define FORWARD_FOPEN(name)                                        \
  FILE* name(const char* path, const char* mode) {                 \
    static fopen_call real;                                        \
    if (!real) real = (fopen_call)dlsym(RTLD_NEXT, #name);         \
    FILE* file = real(path, mode);                                 \
    arm_at(path);                                                  \
    return file;                                                   \
  }
FORWARD_FOPEN(fopen)
FORWARD_FOPEN(fopen64)

static mode_t mode_of(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(arguments, mode_t) : 0;
}

#define FORWARD_OPEN(name)                                         \
  int name(const char* path, int flags, ...) {                     \
    static open_call real;                                         \
    if (!real) real = (open_call)dlsym(RTLD_NEXT, #name);          \
    va_list arguments;                                             \
    va_start(arguments, flags);                                    \
    mode_t mode = mode_of(flags, arguments);                       \
    va_end(arguments);                                             \
    int fd = real(path, flags, mode);                              \
    arm_at(path);                                                  \
    return fd;                                                     \
  }
FORWARD_OPEN(open)
FORWARD_OPEN(open64)

#define FORWARD_OPENAT(name)                                       \
  int name(int folder, const char* path, int flags, ...) {         \
    static openat_call real;                                       \
    if (!real) real = (openat_call)dlsym(RTLD_NEXT, #name);        \
    va_list arguments;                                             \
    va_start(arguments, flags);                                    \
    mode_t mode = mode_of(flags, arguments);                       \
    va_end(arguments);                                             \
    int fd = real(folder, path, flags, mode);                      \
    arm_at(path);                                                  \
    return fd;                                                     \
  }
FORWARD_OPENAT(openat)
FORWARD_OPENAT(openat64)
