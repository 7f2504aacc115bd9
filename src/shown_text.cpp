#include "shown_text.h"

#include "oslink/console.h"

namespace zubrika {

std::string shown_text(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (is_control_byte(c)) c = '?';
  }
  return shown;
}

std::string shown_file_name(std::string_view name) {
  return shown_text(oslink::console_text(name));
}

}  // namespace zubrika
