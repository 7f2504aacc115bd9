// Opening a file to read it while other programs may replace or remove it.
#pragma once

#include <cstdio>
#include <string>

namespace oslink {

// `path` opened for reading, in binary mode, as fopen(path, "rb") opens it, except
// that on Windows the file may meanwhile be renamed over or removed (a file is
// opened there with FILE_SHARE_DELETE): a run reading the settings file never stops
// another run from replacing it. nullptr when it cannot be opened (errno ENOMEM when
// for want of memory).
std::FILE* open_for_reading(const std::string& path);

}  // namespace oslink
