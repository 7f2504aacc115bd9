#include "line_words.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    std::string_view token = call_key(line);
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

// Words are taken some lines ahead of their turn: every log length, shorter and
// longer than that distance, gets each line's own number, the first coming of
// each word numbered in order.
TEST(NumberWords, EveryLengthEveryLineItsOwnNumber) {
  const std::string calls[] = {"OK1KZ", "OM5MF", "DL1NRF", "HA5SGK", "OK2HFB", "OL7ZZ", "9A2GDB"};
  for (std::size_t length = 0; length <= 70; ++length) {
    std::vector<std::string> lines;
    std::vector<std::uint32_t> expected;
    std::vector<std::string> seen;
    for (std::size_t k = 0; k < length; ++k) {
      const std::string& call = calls[(k * k + 3 * k) % 7];
      lines.push_back(k % 5 == 4 ? "05" + call : qso("05", call));  // every fifth: no word
      std::uint32_t number = 0;
      if (k % 5 != 4) {
        auto at = std::find(seen.begin(), seen.end(), call);
        if (at == seen.end()) at = seen.insert(seen.end(), call);
        number = static_cast<std::uint32_t>(at - seen.begin() + 1);
      }
      expected.push_back(number);
    }
    const line_words words = number_words(make_log(lines));
    EXPECT_EQ(std::vector<std::uint32_t>(words.of_line.begin(), words.of_line.end()), expected)
        << length << " lines";
    EXPECT_EQ(words.count(), seen.size()) << length << " lines";
  }
}

}  // namespace
}  // namespace zubrika
