#include "line_words.h"

namespace zubrika {

std::string_view word_of(std::string_view line) {
  std::string_view token = match_token(line);
  return token.substr(0, token.empty() ? 0 : token.size() - 1);
}

line_words number_words(const log_lines& log) {
  line_words words;
  const std::size_t lines = line_count(log);
  words.numbers.expect(lines);
  words.of_line.resize(lines, 0);
  words.is_qso.resize(lines, false);
  for (std::size_t k = 0; k < lines; ++k) {
    const std::string_view line = line_at(log, k);
    // One look for the first blank serves both rules: from column 2 on it also
    // ends the word; before column 2 the word's blank is looked for again.
    const std::size_t blank = space_column(line);
    words.is_qso[k] = is_qso_space_column(blank);
    const std::string_view word = blank == no_space ? std::string_view()
                                  : blank >= 2      ? line.substr(2, blank - 2)
                                                    : word_of(line);
    words.of_line[k] = words.numbers.add(word);
  }
  return words;
}

}  // namespace zubrika
