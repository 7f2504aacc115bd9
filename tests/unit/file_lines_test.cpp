#include "file_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_log.h"

namespace zubrika {
namespace {

// The one rule for lines, as the settings file (file_lines) and the SD log's reader
// read them.
TEST(FileLines, LineEnds) {
  struct row {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const row rows[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},          // last line without a line end
      {"a\n\nb\n", {"a", "", "b"}},  // empty line inside
      {"\na", {"", "a"}},            // an empty first line
      {"a\r\r\nb", {"a\r", "b"}},    // only the CR right before LF goes
      {"a\r\r\n", {"a\r"}},
      {"a\rb\rc", {"a\rb\rc"}},  // CR alone ends no line
      {"a\rb\r\n", {"a\rb"}},
      {"abc\r", {"abc"}},      // a CR that ends the bytes ends the line
      {"abc\r\r", {"abc\r"}},  // ... exactly one CR
      {"a\r\nb\r", {"a", "b"}},
      {"a\r\nb\r\r", {"a", "b\r"}},
      {"a\nb\r", {"a", "b"}},
      {"a\n\r", {"a", ""}},
      {"\r", {""}},
      {"\r\n\r\n", {"", ""}},
      {std::string("x\0y\n", 4), {std::string("x\0y", 3)}},
  };
  for (const row& r : rows) {
    std::vector<std::string_view> lines = file_lines(r.bytes);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), r.lines) << r.bytes;
    const auto read = read_bytes(r.bytes);
    ASSERT_EQ(read->log.entries.size(), r.lines.size()) << r.bytes;
    for (std::size_t k = 0; k < r.lines.size(); ++k) {
      // What stands from column 2 on, up to a blank, is all the reader keeps of a line.
      EXPECT_EQ(read->listing.shown_calls[k], call_columns(r.lines[k])) << r.bytes;
    }
  }
}

}  // namespace
}  // namespace zubrika
