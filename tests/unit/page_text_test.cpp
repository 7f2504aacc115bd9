#include "page_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zubrika {
namespace {

TEST(PageText, Characters) {
  struct row {
    std::string text;
    const char* page;
  };
  const row rows[] = {
      {"OM3ABC", "OM3ABC"},
      {"", ""},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"a&b \"c\" 'd'", "a&amp;b &quot;c&quot; &#39;d&#39;"},
      {"&amp;", "&amp;amp;"},  // an entity in a log is text
      {"Poprad \xc3\xa9", "Poprad &#233;"},
      {"\xc4\x8d\xc5\xa1\xc5\xbe\xc4\xbe", "&#269;&#353;&#382;&#318;"},
      {"\xe2\x82\xac", "&#8364;"},
      {"\xf0\x9f\x93\xbb", "&#128251;"},  // beyond the basic plane: one reference
      // Controls as the console shows them: C0, DEL, C1, the bidirectional ones.
      {std::string("a\tb\r\n\x1b[2J\x7f", 10), "a?b???[2J?"},
      {std::string("x\0y", 3), "x?y"},
      {"\xc2\x80\xc2\x9f\xc2\xa0", "??&#160;"},
      {"A\xe2\x80\xaeZYX\xe2\x80\xac", "A?ZYX?"},
      {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xad\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9",
       "???????"},
      {"\xe2\x80\xa9\xe2\x81\xaa", "&#8233;&#8298;"},  // beside them: characters as others
      // Bytes that are no part of valid UTF-8: each U+FFFD on its own.
      {"\xe9.ALL", "&#65533;.ALL"},
      {"\x80", "&#65533;"},
      {"\xc3", "&#65533;"},    // cut at the end
      {"\xc3(", "&#65533;("},  // cut by the next character
      {"\xe2\x82", "&#65533;&#65533;"},
      {"\xc0\xaf", "&#65533;&#65533;"},                          // overlong "/"
      {"\xe0\x80\xbc", "&#65533;&#65533;&#65533;"},              // overlong "<"
      {"\xed\xa0\x80", "&#65533;&#65533;&#65533;"},              // a surrogate
      {"\xf4\x90\x80\x80", "&#65533;&#65533;&#65533;&#65533;"},  // beyond U+10FFFF
      {"\xff\xfe", "&#65533;&#65533;"},
  };
  for (const row& r : rows) {
    EXPECT_EQ(page_text(r.text), r.page) << r.text;
    std::string appended = "x";
    add_page_text(appended, r.text);
    EXPECT_EQ(appended, std::string("x") + r.page) << r.text;
  }
}

// Whatever the bytes, the page's text is ASCII without a byte of markup of its own.
TEST(PageText, EveryByteGivesAscii) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; b += 7) {
      const std::string text = {static_cast<char>(a), static_cast<char>(b), '\xbf'};
      const std::string page = page_text(text);
      for (char c : page) {
        ASSERT_TRUE(c >= 0x20 && c < 0x7f) << a << " " << b;
        ASSERT_TRUE(c != '<' && c != '>' && c != '"' && c != '\'') << a << " " << b;
      }
    }
  }
}

}  // namespace
}  // namespace zubrika
