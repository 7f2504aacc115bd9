// Letters a-z and A-Z, byte by byte and without a locale: the case-blind comparisons of
// the logs' tags and names, and the small letters an SD call may hold.
#pragma once

#include <cstddef>
#include <string_view>

namespace zubrika {

// `c` with a-z written as A-Z; every other byte as it is.
constexpr char capital(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// `text` equals `other` when letters a-z count as A-Z in both.
constexpr bool equals_in_any_case(std::string_view text, std::string_view other) {
  if (text.size() != other.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (capital(text[i]) != capital(other[i])) return false;
  }
  return true;
}

// `text` holds a letter a-z.
constexpr bool has_small_letter(std::string_view text) {
  for (char c : text) {
    if (c >= 'a' && c <= 'z') return true;
  }
  return false;
}

// The contest a log names, when it is not TAVU (written anywhere in it, in any letter
// case): a log of another contest is worth a word. Empty for TAVU and for none.
inline std::string_view other_contest(std::string_view name) {
  constexpr std::string_view ours = "TAVU";
  for (std::size_t at = 0; at + ours.size() <= name.size(); ++at) {
    if (equals_in_any_case(name.substr(at, ours.size()), ours)) return {};
  }
  return name;
}

}  // namespace zubrika
