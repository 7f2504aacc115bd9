/*
 * Replaces terminal controls in outside text with '?', in place; both string-returning functions
 * end in show_controls, which consults utf8_control_length only where texts are UTF-8.
 */
#include "shown_text.h"

#include <cassert>

#include "oslink/console.h"

namespace zubrika {

std::size_t utf8_control_length(std::string_view rest) {
  // A sequence cut short by the text's end gives 0, so its bytes stay as they are.
  if (rest.size() >= 2 && rest[0] == '\xC2') {
    const auto second = static_cast<unsigned char>(rest[1]);
    if (second >= 0x80 && second <= 0x9F) return 2;
  }
  if (rest.size() >= 3 && rest[0] == '\xE2') {
    const auto second = static_cast<unsigned char>(rest[1]);
    const auto third = static_cast<unsigned char>(rest[2]);
    if (second == 0x80 && third >= 0xAA && third <= 0xAE) return 3;  // LRE RLE PDF LRO RLO
    if (second == 0x81 && third >= 0xA6 && third <= 0xA9) return 3;  // LRI RLI FSI PDI
  }
  return 0;
}

void show_controls(std::string& text, std::size_t from, bool keep_line_feeds) {
  assert(from <= text.size());
  // Windows texts are in the ANSI code page, where these bytes are letters.
  const bool utf8 = oslink::texts_are_utf8();
  std::size_t to = from;
  for (std::size_t i = from; i < text.size();) {
    const char c = text[i];
    std::size_t length = 1;
    bool control = is_control_byte(c) && !(keep_line_feeds && c == '\n');
    if (utf8 && may_begin_utf8_control(c)) {
      const std::size_t found = utf8_control_length(std::string_view(text).substr(i));
      control = found > 0;
      if (control) length = found;
    }
    // Writing never overtakes reading, since each step stores one byte and consumes one to three:
    // 61 C2 85 62 becomes "a?b", with `to` at 3 and `i` at 4.
    text[to++] = control ? '?' : c;
    i += length;
  }
  text.resize(to);
}

std::string shown_text(std::string_view text) {
  std::string shown(text);
  show_controls(shown, 0, false);
  return shown;
}

std::string shown_file_name(std::string_view name) {
  // Converted first, so that the controls are sought in the bytes the console gets.
  return shown_text(oslink::console_text(name));
}

}  // namespace zubrika
