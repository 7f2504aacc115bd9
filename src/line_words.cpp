#include "line_words.h"

namespace zubrika {

std::string_view word_of(std::string_view line) {
  std::string_view token = match_token(line);
  return token.substr(0, token.empty() ? 0 : token.size() - 1);
}

line_words number_words(const log_lines& log) {
  line_words words;
  const std::size_t lines = line_count(log);
  words.of_line.resize(lines, 0);
  words.is_qso.resize(lines, false);
  for (std::size_t k = 0; k < lines; ++k) {
    std::string_view line = line_at(log, k);
    words.of_line[k] = words.numbers.add(word_of(line));
    words.is_qso[k] = is_qso_line(line);
  }
  return words;
}

}  // namespace zubrika
