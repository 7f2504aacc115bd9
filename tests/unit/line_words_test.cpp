#include "line_words.h"

#include <gtest/gtest.h>

#include "test_log.h"

namespace zubrika {
namespace {

TEST(WordOf, Table) {
  const std::pair<const char*, const char*> rows[] = {
      {"05OK1KZ     05081118", "OK1KZ"},
      {"x OK1KZ 0508 blank in column 1", "OK1KZ"},
      {"0508 OK1KZ", "08"},
      {"05OK1KZ", ""},   // no blank after column 2
      {"05 OK1KZ", ""},  // a blank in column 2
      {"0 x", ""},
      {"", ""},
  };
  for (const auto& [line, word] : rows) {
    EXPECT_EQ(word_of(line), word) << line;
    std::string_view token = match_token(line);
    EXPECT_EQ(token.empty() ? std::string_view() : token.substr(0, token.size() - 1), word) << line;
  }
}

TEST(NumberWords, SameWordSameNumber) {
  log_lines log = make_log({"hdr", "OM3ABC x", qso("05", "OK1KZ"), "x OK1KZ rest",
                            qso("05", "OM5MF"), "05OK1KZ", qso("15", "OK1KZ")});
  line_words words = number_words(log);
  const std::vector<std::uint32_t> numbers = {0, 1, 2, 2, 3, 0, 2};
  const std::vector<bool> contacts = {false, true, true, false, true, false, true};
  EXPECT_EQ(std::vector<std::uint32_t>(words.of_line.begin(), words.of_line.end()), numbers);
  EXPECT_EQ(words.is_qso, contacts);
  EXPECT_EQ(words.count(), 3u);
  EXPECT_EQ(words.numbers.number("OM5MF"), 3u);
  EXPECT_EQ(words.numbers.number("OM5M"), 0u);
}

}  // namespace
}  // namespace zubrika
