#include "name_text.h"

#include "console.h"
#include "windows_api.h"

namespace oslink {

std::string file_name_utf8_from(std::string_view name, unsigned ansi_page) {
  for (char c : name) {
    if (static_cast<unsigned char>(c) > 0x7F) return convert_code_page(name, ansi_page, CP_UTF8);
  }
  return std::string(name);  // ASCII is the same in every code page
}

// The narrow names of the C runtime and of the ...A calls are in the ANSI code page.
std::string file_name_utf8(std::string_view name) { return file_name_utf8_from(name, GetACP()); }

}  // namespace oslink
