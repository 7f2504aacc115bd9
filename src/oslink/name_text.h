// File names as text: the bytes a name has on the system, as UTF-8 for a page that
// declares it.
#pragma once

#include <string>
#include <string_view>

namespace oslink {

// `name` (as given on the command line or listed from a folder) in UTF-8. On Windows a
// name's bytes are in the ANSI code page and are converted; elsewhere they are taken
// as they are (a byte that is no part of valid UTF-8 is the page's to show).
std::string file_name_utf8(std::string_view name);

// Defined in the Windows build only: `name` in the ANSI code page `ansi_page`, in
// UTF-8 (ASCII as it is); a name that cannot be converted is returned unchanged.
std::string file_name_utf8_from(std::string_view name, unsigned ansi_page);

}  // namespace oslink
