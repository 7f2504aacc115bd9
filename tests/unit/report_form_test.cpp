/*
 * Checks the HTML report page rendered from a tally, first byte for byte against a stored page,
 * then by line layout, category select, escaping, form action and an empty letters field.
 * full_tally gives the sample values, result_of turns them into the renderer's input, and
 * page_lines cuts the page so that tests can pick a row by its zero-based index. The last test
 * saves the page in a temporary working directory and looks at what is left on disk.
 */
#include "report_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "temp_dir.h"

namespace zubrika {
namespace {

// GoldenPage compares a render of these values with a stored file, so a change here can call for a
// new file too.
tally full_tally() {
  tally t;
  t.own_call = "OM3ABC/P";
  t.month = "05";
  t.year = "08";
  t.category = 4;
  t.cw_points = 10;
  t.cw_dupes = 2;
  t.ssb_points = 6;
  t.ssb_dupes = 1;
  t.bonus_points = 3;
  t.multiplier_count = 23;
  t.missing_letters = "A, C, Q";
  return t;
}

// Cuts at CRLF only, so a lone line feed stays inside its line. The text after the last CRLF is
// kept as a line: 80 line ends give 81 entries, and an empty page gives one.
std::vector<std::string> page_lines(const std::string& page) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = page.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(page.substr(at, end - at));
  }
  lines.push_back(page.substr(at));
  return lines;
}

TEST(ReportForm, GoldenPage) {
  // Binary mode keeps the CRLF pairs as stored; text mode on Windows would turn them into single
  // line feeds.
  std::ifstream in(ZUBRIKA_TEST_DATA "/unit/golden/report_form.htm", std::ios::binary);
  std::string golden((std::istreambuf_iterator<char>(in)), {});
  // A file that cannot be opened reads as empty, so the test stops here instead of reporting a
  // difference in the page.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(render_report_form(result_of(full_tally()), "tavu.example.org"), golden);
}

TEST(ReportForm, Shape) {
  std::string page = render_report_form(result_of(full_tally()), "localhost");
  std::vector<std::string> lines = page_lines(page);
  ASSERT_EQ(lines.size(), 81u);
  EXPECT_EQ(lines[33], "");           // line 34
  EXPECT_EQ(lines[40].size(), 289u);  // line 41, the select
  EXPECT_EQ(lines[80].size(), 415u);  // line 81, no line end
  EXPECT_EQ(page.substr(page.size() - 7), "</html>");
  EXPECT_EQ(page.find('\n'), page.find("\r\n") + 1);
  std::size_t lf = 0;
  for (char c : page) lf += c == '\n';
  // The 81 lines above prove 80 CRLF pairs, so exactly 80 line feeds means that none stands alone.
  EXPECT_EQ(lf, 80u);
}

TEST(ReportForm, CategorySelect) {
  // Category n from 1 to 6 puts option n-1 first and leaves the others ascending: 4 gives 3, then
  // 0,1,2,4,5. The values 0 and 7 lie outside that range and give the order of category 1.
  const std::pair<int, const char*> rows[] = {
      {1, "0,1,2,3,4,5"}, {2, "1,0,2,3,4,5"}, {3, "2,0,1,3,4,5"}, {4, "3,0,1,2,4,5"},
      {5, "4,0,1,2,3,5"}, {6, "5,0,1,2,3,4"}, {0, "0,1,2,3,4,5"}, {7, "0,1,2,3,4,5"},
  };
  for (const auto& [category, order] : rows) {
    std::string line = category_select_line(category);
    EXPECT_EQ(line.size(), 289u) << category;
    std::string values;
    // The searched text is 7 characters long, so the option's single digit stands at + 7 and the
    // next search starts there.
    for (std::size_t at = 0; (at = line.find("value=\"", at)) != std::string::npos; at += 7) {
      if (!values.empty()) values += ",";
      values += line[at + 7];
    }
    EXPECT_EQ(values, order) << category;
    std::string selected = std::string("<option value=\"") + order[0] + "\" selected=\"selected\">";
    // The opening select tag takes 43 characters, so the selected option must follow it directly.
    EXPECT_EQ(line.find(selected), 43u) << category;
  }
  EXPECT_EQ(category_select_line(1),
            "<select name=\"kategoria\" onclick=\"zmen();\"><option value=\"0\" "
            "selected=\"selected\">QRO/CW+SSB</option><option value=\"1\">QRO/CW</option><option "
            "value=\"2\">QRO/SSB</option><option value=\"3\">QRP/CW+SSB</option><option "
            "value=\"4\">QRP/CW</option><option value=\"5\">QRP/SSB</option></select></legend>");
}

TEST(ReportForm, InsertedTextsAreEscaped) {
  EXPECT_EQ(escape_html("a&b<c>d\"e'f/g"), "a&amp;b&lt;c&gt;d&quot;e&#39;f/g");
  tally t = full_tally();
  t.own_call = "O\"><script>alert(1)</script>&";
  t.month = "<b";
  t.year = "'>";
  t.missing_letters = "\"";
  std::vector<std::string> lines = page_lines(render_report_form(result_of(t), "h\"o<st"));
  ASSERT_EQ(lines.size(), 81u);
  EXPECT_EQ(lines[19],
            "            <td><input type=\"text\" name=\"znacka\" "
            "value=\"O&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;&amp;\"></td>");
  EXPECT_EQ(lines[24],
            "              <input type=\"text\" name=\"etapa\" value=\"&lt;b.20&#39;&gt;\">");
  EXPECT_EQ(lines[68],
            "            <td><input type=\"text\" name=\"pismena\" value=\"&quot;\"></td>");
  EXPECT_EQ(lines[10].substr(0, 36), "<form action=\"http://h&quot;o&lt;st/");
}

TEST(ReportForm, ActionFollowsTheServer) {
  const std::pair<const char*, const char*> rows[] = {
      {"localhost", "http://localhost"},
      {"tavu.example.org:8080", "http://tavu.example.org:8080"},
      {"http://tavu.example.org", "http://tavu.example.org"},
      {"https://tavu.example.org", "https://tavu.example.org"},
      {"https://[2001:db8::1]:8443", "https://[2001:db8::1]:8443"},
  };
  for (const auto& [server, origin] : rows) {
    std::vector<std::string> lines =
        page_lines(render_report_form(result_of(full_tally()), server));
    ASSERT_EQ(lines.size(), 81u);
    EXPECT_EQ(lines[10], std::string("<form action=\"") + origin +
                             "/tavu/index.php?referid=1&amp;op=send_form&amp;\" method=\"post\" "
                             "name=\"formular\"><input name=\"objid\" value=\"\" type=\"hidden\">")
        << server;
  }
}

TEST(ReportForm, EmptyMissingLetters) {
  tally t = full_tally();
  t.missing_letters.clear();
  std::vector<std::string> lines = page_lines(render_report_form(result_of(t), "localhost"));
  EXPECT_EQ(lines[68], "            <td><input type=\"text\" name=\"pismena\" value=\"\"></td>");
}

TEST(ReportForm, WrittenWholeOrNotAtAll) {
  temp_dir dir;
  // Declared after dir, so it is destroyed before dir is.
  working_directory here(dir.path());
  dir.write("TAVU_hlas.htm", "old page");
  EXPECT_EQ(write_report_form(result_of(full_tally()), "localhost"), replace_result::replaced);
  EXPECT_EQ(dir.read("TAVU_hlas.htm"), render_report_form(result_of(full_tally()), "localhost"));

  // The page saved above must go first, because a directory cannot be created under the name of an
  // existing file.
  std::filesystem::remove(dir.path() / "TAVU_hlas.htm");
  std::filesystem::create_directory(dir.path() / "TAVU_hlas.htm");  // cannot be replaced
  EXPECT_EQ(write_report_form(result_of(full_tally()), "localhost"), replace_result::not_written);
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "TAVU_hlas.htm"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "TAVU_hlas.htm.new"));
}

}  // namespace
}  // namespace zubrika
