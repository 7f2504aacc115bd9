#include "name_text.h"

#include "console.h"
#include "windows_api.h"

namespace oslink {

std::string file_name_utf8(std::string_view name) {
  for (char c : name) {
    // The narrow names of the C runtime and of the ...A calls are in the ANSI code page.
    if (static_cast<unsigned char>(c) > 0x7F) return convert_code_page(name, GetACP(), CP_UTF8);
  }
  return std::string(name);  // ASCII is the same in every code page
}

}  // namespace oslink
