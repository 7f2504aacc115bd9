#include "line_words.h"

#include <algorithm>

#include "keyed_hash.h"

namespace zubrika {

std::string_view word_of(std::string_view line) {
  std::string_view token = call_key(line);
  return token.substr(0, token.empty() ? 0 : token.size() - 1);
}

line_words number_words(const log_lines& log) {
  line_words words(run_hash_key());
  const std::size_t lines = line_count(log);
  // Room for as many different words as there can be: a line holds a word only with
  // five bytes at least (two columns, a character, the blank, the line end), so a
  // log of short or empty lines reserves far less than one word a line. A log of
  // contacts has far fewer lines than that, and keeps room for one word a line.
  words.numbers.expect(std::min(lines, log.size / 5 + 1));
  words.of_line.resize(lines, 0);
  words.is_qso.resize(lines, false);
  words.numbers.add_each(
      lines,
      [&](std::size_t k) {
        const std::string_view line = line_at(log, k);
        // One look for the first blank serves both rules: from column 2 on it
        // also ends the word; before column 2 the word's blank is looked for again.
        const std::size_t blank = space_column(line);
        words.is_qso[k] = is_qso_space_column(blank);
        return blank == no_space ? std::string_view()
               : blank >= 2      ? line.substr(2, blank - 2)
                                 : word_of(line);
      },
      words.of_line.data());
  return words;
}

}  // namespace zubrika
