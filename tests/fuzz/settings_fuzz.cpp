// Fuzz target: the settings file, read from disk, its counter advanced and the
// file rewritten, for any bytes. The lines are those of a plain reading of the
// file; the rewrite keeps line 1 and every line after the second byte for byte,
// each ending CR LF; the power class survives it; a file that is not rewritten
// keeps every byte; a UTF-16 file is not read at all; the report server is the
// first server line (blanks and tabs, then "server:" in any letter case) with a
// text, trimmed; a server line is neither the power line nor the counter line; a
// line 2 that is a power line ("power" in any letter case before its first colon,
// blanks and tabs around it) is never counted; QRP written on line 1 without the mark
// is seen; and a valid server yields a form action of "http(s)://" and the escaped
// host, without any rest from "/tavu/index.php" on.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "report_form.h"
#include "report_server.h"
#include "settings.h"

namespace {

using namespace zubrika;
namespace fs = std::filesystem;
using namespace zubrika::fuzz;

// The file's lines, read byte by byte: LF ends a line; one CR before it, or one CR
// at the very end of the file, is no part of the line.
std::vector<std::string> plain_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += text[i];
    }
  }
  if (!text.empty() && text.back() != '\n') {
    if (line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string line_or_empty(const std::vector<std::string>& lines, std::size_t k) {
  return k < lines.size() ? lines[k] : std::string();
}

bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }

bool is_utf16(const std::string& text) {
  return text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0;
}

// The lines as the rules test them: a UTF-8 byte-order mark is no part of line 1.
std::vector<std::string> tested_lines(std::vector<std::string> lines) {
  if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);
  return lines;
}

// The text after a server line's colon, or nothing for another line.
std::optional<std::string> plain_server_rest(const std::string& line) {
  std::size_t start = 0;
  while (start < line.size() && is_blank_or_tab(line[start])) ++start;
  const std::string label = "server:";
  if (line.size() - start < label.size()) return std::nullopt;
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(line[start + i])) != label[i]) return std::nullopt;
  }
  return line.substr(start + label.size());
}

std::optional<std::string> plain_server(const std::vector<std::string>& lines) {
  for (const std::string& line : tested_lines(lines)) {
    std::optional<std::string> text = plain_server_rest(line);
    if (!text) continue;
    while (!text->empty() && is_blank_or_tab(text->back())) text->pop_back();
    std::size_t first = 0;
    while (first < text->size() && is_blank_or_tab((*text)[first])) ++first;
    if (first < text->size()) return text->substr(first);
  }
  return std::nullopt;
}

bool plain_is_power_line(const std::string& line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos) return false;
  std::string label = line.substr(0, colon);
  while (!label.empty() && is_blank_or_tab(label.back())) label.pop_back();
  while (!label.empty() && is_blank_or_tab(label.front())) label.erase(0, 1);
  for (char& c : label) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return label == "power";
}

// Line 1, no server line, holds "QRP" in some letter case, but ":QRP" does not begin
// at position 19 or earlier.
bool plain_qrp_without_mark(const std::vector<std::string>& lines) {
  std::string power = line_or_empty(tested_lines(lines), 0);
  const std::size_t mark = power.find(":QRP");
  if (plain_server_rest(power) || (mark != std::string::npos && mark <= 19)) return false;
  for (char& c : power) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return power.find("QRP") != std::string::npos;
}

bool plain_is_qrp(const std::vector<std::string>& lines) {
  const std::string power = line_or_empty(tested_lines(lines), 0);
  const std::size_t qrp = power.find(":QRP");
  return !plain_server_rest(power) && qrp != std::string::npos && qrp <= 19;
}

void check_server(const settings& s, const std::vector<std::string>& lines) {
  require(s.server == plain_server(lines),
          "the server is the first server line with a text, trimmed");
  if (!s.server || !is_valid_report_server(*s.server)) return;
  const std::string& server = *s.server;
  std::string unslashed = server;  // one final "/" is dropped
  if (unslashed.back() == '/') unslashed.pop_back();
  std::string scheme = unslashed.substr(0, 8);  // in any letter case
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool https = scheme.rfind("https://", 0) == 0;
  const bool http = scheme.rfind("http://", 0) == 0;
  std::string host = unslashed.substr(https ? 8 : http ? 7 : 0);
  host = host.substr(0, host.find("/tavu/index.php"));  // an address copied from the page
  require(host.find_first_of(" \t\r\n\"'<>&/?#@%") == std::string::npos,
          "a valid server's host holds no blank, no path and nothing to escape");
  const std::string page = render_report_form(result_of(tally{}), server);
  const std::string action = "<form action=\"" + std::string(https ? "https://" : "http://") +
                             escape_html(host) +
                             "/tavu/index.php?referid=1&amp;op=send_form&amp;\"";
  require(page.find(action) == page.find("<form "),
          "the action is http(s):// and the escaped host");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static const scratch_folder folder("settings");
  const std::string path = (folder.path / settings_file_name).string();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

  settings s = read_settings(path);
  if (is_utf16(text)) {
    require(s.utf16 && !s.is_qrp && !s.server, "a UTF-16 file is not read");
    require(!advance_run_counter(s, path), "a UTF-16 file is not counted");
    require(read_file(path) == text, "a UTF-16 file is never rewritten");
    return 0;
  }
  require(!s.utf16, "only FF FE or FE FF makes a file UTF-16");
  const std::vector<std::string> lines = plain_lines(text);
  const settings as_read = s;
  require(s.is_qrp == plain_is_qrp(lines), "QRP: \":QRP\" early in line 1, no server line");
  require(s.qrp_without_mark == plain_qrp_without_mark(lines),
          "QRP without the mark: \"QRP\" in any letter case, no early \":QRP\", no server line");
  require(s.power_line_second == plain_is_power_line(line_or_empty(lines, 1)),
          "line 2 is a power line: \"power\" before its first colon");
  require(s.lines[0] == line_or_empty(lines, 0), "line 1 as in the file");
  require(s.lines[1] == line_or_empty(lines, 1), "line 2 as in the file");
  require(s.later_lines == std::vector<std::string>(
                               lines.begin() + std::min<std::size_t>(2, lines.size()), lines.end()),
          "the later lines as in the file");
  check_server(s, lines);

  const run_count count = advance_run_counter(s, path);
  const std::string after = read_file(path);
  if (!count) {
    require(after == text, "a file that is not rewritten keeps every byte");
    require(s.lines[1] == as_read.lines[1] || as_read.lines[1].find(':') <= 19,
            "a line without a counter field stays");
    return 0;
  }
  require(!plain_server_rest(as_read.lines[1]), "a server line is never counted");
  require(!plain_is_power_line(as_read.lines[1]), "a power line is never counted");

  const std::vector<std::string> written = plain_lines(after);
  require(after.size() >= 2 && after.compare(after.size() - 2, 2, "\r\n") == 0,
          "the file ends with CR LF");
  require(written.size() == 2 + as_read.later_lines.size(), "every line written back");
  std::string expected = written[0] + "\r\n" + written[1] + "\r\n";
  for (const std::string& line : as_read.later_lines) expected += line + "\r\n";
  require(after == expected, "each line ends in CR LF, the later lines byte for byte");
  require(written[0] == as_read.lines[0], "line 1 unchanged");
  const settings reread = read_settings(path);
  require(reread.is_qrp == as_read.is_qrp, "the power class survives");
  require(reread.server == as_read.server, "the server survives");

  // Line 2: everything up to the colon and after the counter field stays.
  const std::string& old_line = as_read.lines[1];
  std::size_t colon = old_line.find(':');
  require(colon != std::string::npos && colon <= 19, "a counted line has its colon early");
  std::size_t field = std::min<std::size_t>(3, old_line.size() - colon - 1);
  const std::string new_count = std::to_string(*count);
  require(
      written[1] == old_line.substr(0, colon + 1) + new_count + old_line.substr(colon + 1 + field),
      "line 2: the counter field replaced, the rest kept");
  require(*count == leading_number(old_line.substr(colon + 1, 3)) + 1,
          "the new count is the old one plus one");
  require(*count != 999, "a count of 999 is never stored");
  return 0;
}
