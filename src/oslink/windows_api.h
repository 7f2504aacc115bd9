// The Windows API, without its min and max macros and its rarely used parts, and the
// checks on open handles that the Windows sources share.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace oslink {

// The test of a regular file on Windows by its handle: the open `file` is a disk file
// that is no directory (and has no device's attribute, as the test by name asks).
// Devices ("NUL", "CON") and pipes open like files but are none; a directory opens
// only with FILE_FLAG_BACKUP_SEMANTICS. Defined in files_win32.cpp.
bool is_regular(HANDLE file);

}  // namespace oslink
