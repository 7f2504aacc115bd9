#include "line_words.h"

#include <algorithm>
#include <array>

namespace zubrika {

std::string_view word_of(std::string_view line) {
  std::string_view token = match_token(line);
  return token.substr(0, token.empty() ? 0 : token.size() - 1);
}

namespace {

// A line's word and its hash, taken ahead of the line's turn.
struct word_ahead {
  std::string_view word;
  std::uint32_t hash = 0;
};

// How many lines before its turn a line's word is taken.
constexpr std::size_t look_ahead = 16;

}  // namespace

line_words number_words(const log_lines& log) {
  line_words words;
  const std::size_t lines = line_count(log);
  // Room for as many different words as there can be: a line holds a word only with
  // five bytes at least (two columns, a character, the blank, the line end), so a
  // log of short or empty lines reserves far less than one word a line. A log of
  // contacts has far fewer lines than that, and keeps room for one word a line.
  words.numbers.expect(std::min(lines, log.size / 5 + 1));
  words.of_line.resize(lines, 0);
  words.is_qso.resize(lines, false);
  // The word table is far larger than the caches, and a lookup waits for memory
  // twice: for the slot, then for the word kept there. So each line's word is
  // taken and hashed look_ahead lines before its turn and its slot fetched, the
  // word kept there half way: by the line's turn both are at hand.
  std::array<word_ahead, look_ahead> ahead;
  auto take_word = [&](std::size_t k) {
    const std::string_view line = line_at(log, k);
    // One look for the first blank serves both rules: from column 2 on it also
    // ends the word; before column 2 the word's blank is looked for again.
    const std::size_t blank = space_column(line);
    words.is_qso[k] = is_qso_space_column(blank);
    word_ahead& w = ahead[k % look_ahead];
    w.word = blank == no_space ? std::string_view()
             : blank >= 2      ? line.substr(2, blank - 2)
                               : word_of(line);
    w.hash = word_table::hash_of(w.word);
    words.numbers.prefetch_slot(w.hash);
  };
  for (std::size_t k = 0; k < look_ahead && k < lines; ++k) take_word(k);
  for (std::size_t k = 0; k < lines; ++k) {
    if (k + look_ahead / 2 < lines) {
      words.numbers.prefetch_word(ahead[(k + look_ahead / 2) % look_ahead].hash);
    }
    const word_ahead w = ahead[k % look_ahead];
    if (k + look_ahead < lines) take_word(k + look_ahead);
    words.of_line[k] = words.numbers.add(w.word, w.hash);
  }
  return words;
}

}  // namespace zubrika
