#include "settings.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>

#include "oslink/folder_lock.h"
#include "oslink/link_target.h"
#include "oslink/read_only.h"
#include "oslink/regular_file.h"
#include "oslink/shared_read.h"
#include "replace_file.h"

namespace zubrika {

namespace {

bool read_text_file(const std::string& path, std::string& text) {
  if (!oslink::is_regular_file(path)) return false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(oslink::open_for_reading(path),
                                                       &std::fclose);
  // A settings file that exists is not taken for a missing one for want of memory.
  if (!file && errno == ENOMEM) throw std::bad_alloc();
  if (!file) return false;
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) text.append(chunk, got);
  return !std::ferror(file.get());
}

constexpr std::string_view server_label = "Server:";

std::string trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::string();
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::vector<std::string_view> settings_file_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(0, end);
    // A CR before the LF, or the CR that ends the text, is the line's end.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(end < text.size() ? end + 1 : end);
  }
  return lines;
}

settings parse_settings(std::string_view text) {
  settings s;
  std::vector<std::string_view> lines = settings_file_lines(text);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k < s.lines.size()) {
      s.lines[k] = std::string(lines[k]);
    } else {
      s.later_lines.emplace_back(lines[k]);
    }
  }
  std::size_t qrp = s.lines[0].find(":QRP");
  s.is_qrp = qrp != std::string::npos && qrp <= 19;
  for (const std::string& line : s.later_lines) {
    if (line.compare(0, server_label.size(), server_label) == 0) {
      s.server = trimmed(std::string_view(line).substr(server_label.size()));
      break;
    }
  }
  return s;
}

settings read_settings(const std::string& path) {
  std::string text;
  if (!read_text_file(path, text)) return settings{};
  return parse_settings(text);
}

long long leading_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000000000LL; ++i) {
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

std::string advance_counter_line(std::string& counter_line) {
  std::size_t colon = counter_line.find(':');
  if (colon == std::string::npos || colon > 19) return "999";
  std::string_view field = std::string_view(counter_line).substr(colon + 1, 3);
  std::string run_counter = std::to_string(leading_number(field) + 1);
  counter_line.replace(colon + 1, field.size(), run_counter);
  return run_counter;
}

std::string settings_file_text(const settings& s) {
  std::string text = s.lines[0] + "\r\n" + s.lines[1] + "\r\n";
  for (const std::string& line : s.later_lines) text += line + "\r\n";
  return text;
}

std::string advance_run_counter(settings& s, const std::string& path) {
  std::string run_counter = advance_counter_line(s.lines[1]);
  if (run_counter.find("999") == std::string::npos && !oslink::is_read_only(path)) {
    replace_file(path, settings_file_text(s));
  }
  return run_counter;
}

namespace {

// The folder whose lock the runs take in turn: the one that holds the settings file,
// at the end of its links.
std::optional<std::string> lock_folder(const std::string& path) {
  std::optional<std::string> target = oslink::link_target(path);
  if (!target) return std::nullopt;
  return oslink::path_beside(*target, ".");
}

}  // namespace

settings read_settings_in_turn(const std::string& path, int wait_ms) {
  // Windows renames nothing over a file that is open, even for reading: a read at the
  // moment another run replaces the file would cost that run its count. So the read
  // waits for such a step to end, briefly: a run is never kept from starting.
  std::optional<std::string> folder = lock_folder(path);
  if (!folder) return read_settings(path);
  oslink::folder_lock lock(*folder, wait_ms);
  return read_settings(path);
}

std::string count_run(const std::string& path, int wait_ms) {
  std::optional<std::string> folder = lock_folder(path);
  if (!folder) return "999";
  oslink::folder_lock lock(*folder, wait_ms);
  if (!lock.held()) return "999";
  settings now = read_settings(path);
  return advance_run_counter(now, path);
}

bool is_jubilee(std::string_view run_counter) { return leading_number(run_counter) == 10; }

}  // namespace zubrika
