#include "shown_text.h"

namespace zubrika {

std::string shown_text(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (is_control_byte(c)) c = '?';
  }
  return shown;
}

}  // namespace zubrika
