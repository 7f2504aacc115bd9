#include "page_text.h"

#include <cstdint>

namespace zubrika {

namespace {

constexpr char32_t replacement_character = 0xFFFD;

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The character that starts at `text[i]` and the bytes it takes; a byte that starts
// no valid sequence (a stray continuation, an overlong form, a surrogate, beyond
// U+10FFFF, a cut sequence) is U+FFFD on its own, so the next byte starts afresh.
char32_t next_character(std::string_view text, std::size_t i, std::size_t& length) {
  const auto c = static_cast<unsigned char>(text[i]);
  length = 1;
  if (c < 0x80) return c;
  std::size_t more;
  char32_t code;
  char32_t smallest;
  if (c >= 0xC2 && c <= 0xDF) {
    more = 1;
    code = c & 0x1F;
    smallest = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    more = 2;
    code = c & 0x0F;
    smallest = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    more = 3;
    code = c & 0x07;
    smallest = 0x10000;
  } else {
    return replacement_character;
  }
  if (text.size() - i - 1 < more) return replacement_character;
  for (std::size_t k = 1; k <= more; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if (!is_continuation(next)) return replacement_character;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return replacement_character;
  }
  length = more + 1;
  return code;
}

// The characters a terminal or a browser's layout would take as an instruction.
bool is_control_character(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

void add_page_text(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t length;
    const char32_t c = next_character(text, i, length);
    i += length;
    if (is_control_character(c)) {
      out += '?';
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (c == '\'') {
      out += "&#39;";
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out.append("&#").append(std::to_string(static_cast<std::uint32_t>(c))).append(";");
    }
  }
}

std::string page_text(std::string_view text) {
  std::string out;
  add_page_text(out, text);
  return out;
}

}  // namespace zubrika
